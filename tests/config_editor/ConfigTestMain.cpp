// The settings editor's test programs run in a scratch folder of their own.
#include <gtest/gtest.h>

#include <ftw.h>
#include <unistd.h>

#include <cstdio>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return remove(path);
}

} // namespace

int main(int argc, char** argv) {
    // Output survives a sanitizer abort at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    testing::InitGoogleTest(&argc, argv);
    char pattern[] = "/tmp/b2config-XXXXXX";
    const char* scratch = mkdtemp(pattern);
    if (!scratch || chdir(scratch) != 0) return 1;
    const int result = RUN_ALL_TESTS();
    if (result == 0) nftw(scratch, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    return result;
}
