// Test programs run in a scratch folder of their own, headless.
#include "app/Log.h"
#include "platform/System.h"
#include "runtime/ParticleMgr.h"

#include <gtest/gtest.h>

#include <ftw.h>
#include <unistd.h>

#include <cstdio>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

// Particles outlive levels in the game; between tests they would outlive the
// animation library they point into.
class CClearParticles : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { g_particles.Clear(); }
};

} // namespace

int main(int argc, char** argv) {
    // Output survives a sanitizer abort at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new CClearParticles);
    char pattern[] = "/tmp/b2test-XXXXXX";
    const char* scratch = mkdtemp(pattern);
    if (!scratch || chdir(scratch) != 0) return 1;
    if (!PlatformInit(true)) return 1;
    g_log.Open("LogFile.log");
    const int result = RUN_ALL_TESTS();
    g_log.Close();
    PlatformShutdown();
    if (result == 0) nftw(scratch, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    return result;
}
