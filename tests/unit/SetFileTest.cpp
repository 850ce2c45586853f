// Reading and writing config.cfg.
#include "app/SetFile.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <initializer_list>

// Checks how settings travel between a CSetFile and a file of eight integers: a version, 1 here,
// then width, height, bpp, fullScreen, texBpp, scaleBy and compress. The tests begin with a fresh
// object, so a field that Load did not reach still shows its default. Load is given good, short,
// wrong-version and missing files, and things that are not regular files; Save is compared byte
// for byte and then made to fail half-way. The files lie in the current directory under shared
// names, so a test writes its own before loading.
TEST(SetFile, DefaultsAreAFullScreen640x480) {
    CSetFile settings;
    EXPECT_EQ(settings.width, 640);
    EXPECT_EQ(settings.height, 480);
    EXPECT_EQ(settings.bpp, 0);
    EXPECT_EQ(settings.fullScreen, 1);
    EXPECT_EQ(settings.scaleBy, 2);
    EXPECT_EQ(settings.texBpp, 1);
    EXPECT_EQ(settings.compress, 2);
}

TEST(SetFile, LoadsTheFieldsInFileOrder) {
    // texBpp comes before scaleBy in the file.
    WriteFile("config.cfg", Ints({1, 800, 600, 32, 0, 16, 3, 1}));
    CSetFile settings;
    ASSERT_TRUE(settings.Load("config.cfg"));
    EXPECT_EQ(settings.width, 800);
    EXPECT_EQ(settings.height, 600);
    EXPECT_EQ(settings.bpp, 32);
    EXPECT_EQ(settings.fullScreen, 0);
    EXPECT_EQ(settings.texBpp, 16);
    EXPECT_EQ(settings.scaleBy, 3);
    EXPECT_EQ(settings.compress, 1);
    EXPECT_EQ(settings.path, "config.cfg");
}

TEST(SetFile, RefusesAnotherVersionAsAWhole) {
    // Only the leading 2 differs from the file that loads above. The version has to be judged
    // before a field is stored, or the 800 would reach width.
    WriteFile("config.cfg", Ints({2, 800, 600, 32, 0, 16, 3, 1}));
    CSetFile settings;
    EXPECT_FALSE(settings.Load("config.cfg"));
    EXPECT_EQ(settings.width, 640);
    EXPECT_EQ(settings.fullScreen, 1);
}

TEST(SetFile, AShortFileLeavesTheRestAtTheirDefaults) {
    // Twelve bytes hold the version and two fields. Load still answers true, so true does not mean
    // that the file supplied all seven fields.
    WriteFile("config.cfg", Ints({1, 1024, 768}));
    CSetFile settings;
    ASSERT_TRUE(settings.Load("config.cfg"));
    EXPECT_EQ(settings.width, 1024);
    EXPECT_EQ(settings.height, 768);
    EXPECT_EQ(settings.bpp, 0);
    EXPECT_EQ(settings.fullScreen, 1);
    EXPECT_EQ(settings.texBpp, 1);
}

TEST(SetFile, MissingFileIsNotLoaded) {
    CSetFile settings;
    EXPECT_FALSE(settings.Load("absent.cfg"));
    EXPECT_EQ(settings.path, "");
}

// A FIFO in config.cfg's place used to stall the start for ever.
TEST(SetFile, AFifoOrAFolderInTheFilesPlaceIsNotLoaded) {
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain
    // blocking open would hang the test instead of failing it.
    ASSERT_EQ(mkfifo("fifo.cfg", 0600), 0);
    mkdir("folder.cfg", 0755);
    for (const char* name : {"fifo.cfg", "folder.cfg"}) {
        CSetFile settings;
        EXPECT_FALSE(settings.Load(name)) << name;
        EXPECT_EQ(settings.width, 640) << name;
    }
    // mkfifo fails on a name that exists, so the FIFO must go before the test can run again in the
    // same directory.
    unlink("fifo.cfg");
    rmdir("folder.cfg");
}

TEST(SetFile, SaveWritesThe32ByteLayout) {
    CSetFile settings;
    settings.width = 1280;
    settings.height = 1024;
    settings.bpp = 16;
    settings.fullScreen = 0;
    settings.texBpp = 32;
    settings.scaleBy = 5;
    settings.compress = 0;
    ASSERT_TRUE(settings.Save("saved.cfg"));
    const std::string bytes = ReadFile("saved.cfg");
    // The 32 of texBpp stands before the 5 of scaleBy. A swap in Save would show here even if Load
    // swapped them back.
    EXPECT_EQ(bytes, Ints({1, 1280, 1024, 16, 0, 32, 5, 0}));
}

TEST(SetFile, FailedSaveNoLongerEmptiesTheOldFile) {
    const std::string old = Ints({1, 1024, 768, 32, 0, 16, 3, 1});
    WriteFile("kept.cfg", old);
    CSetFile settings;
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    // Keeps the old values, as the limit holds for the whole process and not just for this save.
    const rlimit unlimited = limit;
    // Files cannot grow past 16 bytes: the save runs out of room half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    // Sixteen bytes hold four of the eight integers. With SIGXFSZ ignored, a write past the limit
    // returns an error instead of ending the process. Only the soft limit drops, so an
    // unprivileged process can raise it again.
    limit.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool saved = settings.Save("kept.cfg");
    // Lifted before the first check, since test output redirected to a file falls under the limit
    // too.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFile("kept.cfg"), old);
    std::vector<std::string> beside;
    if (DIR* dir = opendir(".")) {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name).starts_with("kept.cfg."))
                beside.push_back(entry->d_name);
        closedir(dir);
    }
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(beside.empty()) << "a temporary file was left: " << beside.front();
}
