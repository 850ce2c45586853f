// Test programs run in a scratch folder of their own, headless.
#include "core/Log.h"
#include "platform/System.h"
#include "support/GameGlobals.h"

#include <gtest/gtest.h>

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <new>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return remove(path);
}

// Each test starts from the globals a fresh program has: the game loads its
// data once, so whatever a test leaves behind would point into catalogues
// the next test replaces.
class CFreshGlobals : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { ResetGameGlobals(); }
};

} // namespace

int main(int argc, char** argv) {
    // Output survives a sanitizer abort at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new CFreshGlobals);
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
