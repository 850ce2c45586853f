// Data paths written with backslashes and in any letter case.
#include "core/DataPath.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// Each test runs inside a fresh folder holding two files whose names mix upper and lower case,
// since data paths are looked up from the current folder.
class DataPath : public testing::Test {
protected:
    void SetUp() override {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        // Kept before chdir, because afterwards the old folder can no longer be asked for.
        previous_ = cwd;
        const std::string dir = MakeScratchDir("datapath");
        ASSERT_EQ(chdir(dir.c_str()), 0);
        mkdir("Levels", 0755);
        mkdir("images", 0755);
        WriteFile("Levels/level01.lvl", "L1");
        WriteFile("images/Pimbo_Walk01.tga", "P");
    }
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override { ASSERT_EQ(chdir(previous_.c_str()), 0); }

    std::string previous_;
};

TEST_F(DataPath, ResolvesWithoutRegardToCase) {
    // Both kinds of slash, doubled ones and a leading dot all come out as one clean path, in the
    // spelling found on disk.
    const struct {
        const char* path;
        const char* resolved;
    } cases[] = {
        {"Levels\\level01.lvl", "Levels/level01.lvl"},
        {"levels\\LEVEL01.LVL", "Levels/level01.lvl"},
        {"IMAGES/pimbo_walk01.tga", "images/Pimbo_Walk01.tga"},
        {"levels\\\\level01.lvl", "Levels/level01.lvl"},
        {".\\Levels\\level01.lvl", "Levels/level01.lvl"},
        {"levels\\new.lvl", "Levels/new.lvl"}, // a file still to be made keeps its spelling
    };
    for (const auto& c : cases) {
        std::string resolved;
        EXPECT_TRUE(ResolveDataPath(c.path, resolved)) << c.path;
        EXPECT_EQ(resolved, c.resolved) << c.path;
    }
    FILE* file = OpenDataFile("LEVELS\\Level01.LVL", "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

TEST_F(DataPath, RefusesPathsThatLeaveTheDataFolder) {
    // Going up, starting from the root with either slash, naming a drive and an empty path are all
    // refused. The second path enters a folder first, so its two steps up still end outside.
    for (const char* path : {"..\\secret.txt", "Levels\\..\\..\\x", "/etc/passwd", "\\etc\\passwd",
                             "C:\\x.lvl", "levels/../../x", ""}) {
        std::string resolved;
        EXPECT_FALSE(ResolveDataPath(path, resolved)) << path;
        EXPECT_EQ(OpenDataFile(path, "rb"), nullptr) << path;
    }
}

// A FIFO in a data file's place used to stall the game at its open.
TEST_F(DataPath, AFifoAFolderOrADeviceIsNoDataFile) {
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(mkfifo("Levels/enemy.en", 0600), 0);
    mkdir("Levels/things.thx", 0755);
    ASSERT_EQ(symlink("/dev/zero", "Levels/level02.lvl"), 0);
    for (const char* path : {"Levels\\enemy.en", "Levels\\things.thx", "Levels\\level02.lvl"})
        EXPECT_EQ(OpenDataFile(path, "rb"), nullptr) << path;
    // An ordinary file beside them must still open.
    FILE* file = OpenDataFile("LEVELS\\level01.lvl", "rb");
    ASSERT_NE(file, nullptr);
    // Room for two bytes and the closing zero, which fread does not write.
    char text[3] = {};
    EXPECT_EQ(std::fread(text, 1, 2, file), 2u);
    EXPECT_STREQ(text, "L1");
    std::fclose(file);
}

// A level pack holding links used to have the game read files anywhere.
TEST_F(DataPath, ALinkLeadingOutsideTheDataFolderIsRefusedLikeDotDot) {
    // Built from previous_, which getcwd gives as an absolute path, so the links lead there
    // wherever they lie.
    const std::string outside = previous_ + "/outside";
    mkdir(outside.c_str(), 0755);
    WriteFile(outside + "/secret.txt", "S");
    ASSERT_EQ(symlink((outside + "/secret.txt").c_str(), "Levels/level03.lvl"), 0);
    ASSERT_EQ(symlink(outside.c_str(), "sounds"), 0);
    ASSERT_EQ(symlink("/etc", "images/etc"), 0);
    // Links that stay inside are fine.
    ASSERT_EQ(symlink("level01.lvl", "Levels/first.lvl"), 0);
    // A link to a folder, reached below as MAPS, so letter case is ignored for links too.
    ASSERT_EQ(symlink("Levels", "maps"), 0);
    // The file new.wav does not exist, so its refusal must come from the link in its folder part.
    for (const char* path :
         {"Levels\\level03.lvl", "sounds\\secret.txt", "sounds\\new.wav", "images\\etc\\passwd"}) {
        std::string resolved;
        EXPECT_FALSE(ResolveDataPath(path, resolved)) << path;
        EXPECT_EQ(OpenDataFile(path, "rb"), nullptr) << path;
    }
    for (const char* path : {"Levels\\first.lvl", "MAPS\\level01.lvl"}) {
        FILE* file = OpenDataFile(path, "rb");
        EXPECT_NE(file, nullptr) << path;
        if (file) std::fclose(file);
    }
}
