// Test programs run in a scratch folder of their own, headless.
#include "core/Log.h"
#include "platform/System.h"
#include "runtime/ParticleMgr.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <new>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return remove(path);
}

// Each test starts from a world and a particle pool as the program starts
// with: the game loads its animations once, so whatever a test leaves behind
// would point into the library the next test replaces.
class CFreshWorld : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        g_particles.Clear();
        g_world.~CWorld();
        new (&g_world) CWorld();
    }
};

} // namespace

int main(int argc, char** argv) {
    // Output survives a sanitizer abort at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new CFreshWorld);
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
