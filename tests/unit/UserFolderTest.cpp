// Where the player's files live, and how they are saved.
#include "core/UserFolder.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>

namespace {

// Names in folder that start with prefix.
std::vector<std::string> NamesStarting(const std::string& folder, const std::string& prefix) {
    // Stays empty when the folder cannot be opened. The names come in the order readdir gives
    // them, which is not sorted.
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name).starts_with(prefix)) names.push_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

// Sets or clears an environment variable for the life of the object.
class CEnvironment {
public:
    CEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv, which may make the pointer from getenv invalid.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~CEnvironment() {
        if (had_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    // Tells a variable that was unset from one that was set to an empty text; old_ is empty in
    // both cases.
    bool had_ = false;
};

} // namespace

TEST(UserFolder, SavesReplaceTheFileWhole) {
    const std::string dir = MakeScratchDir("atomic");
    const std::string path = dir + "/Options.cfg";
    ASSERT_TRUE(WriteFileAtomically(path, "first", 5));
    // Shorter than the first text on purpose: written over the old bytes without cutting the file
    // it would read "2ndst".
    ASSERT_TRUE(WriteFileAtomically(path, "2nd", 3));
    EXPECT_EQ(ReadFile(path), "2nd");
    EXPECT_EQ(NamesStarting(dir, "Options.cfg"), std::vector<std::string>{"Options.cfg"})
        << "no temporary file is left beside it";
}

TEST(UserFolder, AFailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    const std::string dir = MakeScratchDir("atomic-full");
    const std::string path = dir + "/config.cfg";
    WriteFile(path, "old settings");
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit unlimited = limit;
    // Files cannot grow past 4 bytes: the disk is full half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process. Only the soft limit is lowered, since an ordinary process cannot raise its hard
    // limit again.
    limit.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool saved = WriteFileAtomically(path, "new settings", 12);
    // Lifted before the checks, because the test's own output may go to a file and would hit the
    // limit as well.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFile(path), "old settings");
    EXPECT_EQ(NamesStarting(dir, "config.cfg").size(), 1u);
    EXPECT_FALSE(WriteFileAtomically("", "x", 1)) << "no file name, nothing saved";
}

TEST(UserFolder, ASaveReplacesALinkAndNeverWritesThroughIt) {
    const std::string dir = MakeScratchDir("atomic-link");
    const std::string elsewhere = MakeScratchDir("atomic-elsewhere") + "/precious.txt";
    WriteFile(elsewhere, "the player's own file");
    // A save that simply opened this path would follow the link and overwrite precious.txt.
    ASSERT_EQ(symlink(elsewhere.c_str(), (dir + "/Options.cfg").c_str()), 0);
    ASSERT_TRUE(WriteFileAtomically(dir + "/Options.cfg", "opts", 4));
    EXPECT_EQ(ReadFile(elsewhere), "the player's own file");
    struct stat st;
    // lstat looks at the link itself; stat would follow it and report a regular file even if the
    // link were still there.
    ASSERT_EQ(lstat((dir + "/Options.cfg").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadFile(dir + "/Options.cfg"), "opts");
}

TEST(UserFolder, TheXdgFolderIsMadeWhereTheEnvironmentSays) {
    const std::string root = MakeScratchDir("xdg"), home = root + "/home";
    // nullopt leaves the variable unset. A relative XDG_DATA_HOME counts as unset, so the second
    // and third cases both fall back to .local/share under HOME.
    const struct {
        std::optional<std::string> dataHome, home;
        std::string expected; // empty: no folder can be named
    } cases[] = {
        {root + "/xdg/deep", home, root + "/xdg/deep/burrower2"},
        {"relative/xdg", home, home + "/.local/share/burrower2"},
        {std::nullopt, home, home + "/.local/share/burrower2"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        // Both objects end with each turn of the loop, also through the continue below, so no case
        // sees the variables of another.
        CEnvironment xdg("XDG_DATA_HOME", c.dataHome ? c.dataHome->c_str() : nullptr);
        CEnvironment homeVariable("HOME", c.home ? c.home->c_str() : nullptr);
        std::string folder, error;
        const bool made = MakeXdgDataFolder("burrower2", folder, error);
        EXPECT_EQ(made, !c.expected.empty()) << error;
        if (!made) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(folder, c.expected);
        struct stat st;
        // Neither "xdg/deep" nor "home" was made by the test, so the missing parent folders must
        // have been made too.
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u) << "the player's folder is private";
    }
}

TEST(UserFolder, AFileInThePlaceOfTheFolderIsToldInOneLine) {
    const std::string root = MakeScratchDir("xdg-blocked");
    // The parent folder exists and can be written; only the name wanted for the folder is taken.
    WriteFile(root + "/burrower2", "not a folder");
    CEnvironment xdg("XDG_DATA_HOME", root.c_str());
    std::string folder, error;
    EXPECT_FALSE(MakeXdgDataFolder("burrower2", folder, error));
    EXPECT_NE(error.find(root + "/burrower2"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(UserFolder, FilesAreNamedByTheModeAndReadOnlyWhenRegular) {
    CScratchFolder data("userfolder-data");
    WriteFile("Options.cfg", "in the data folder");
    // Before any Use call, names are looked up in the data folder without regard to case.
    CUserFolder folder;
    EXPECT_EQ(folder.PathOf("options.CFG"), "Options.cfg") << "the data folder's own spelling";

    const std::string user = MakeScratchDir("userfolder-user");
    folder.UseFolder(user);
    EXPECT_EQ(folder.PathOf("Options.cfg"), user + "/Options.cfg");
    EXPECT_EQ(folder.Open("Options.cfg"), nullptr) << "the data folder's copy is not the player's";
    WriteFile(user + "/Options.cfg", "the player's");
    FILE* file = folder.Open("Options.cfg");
    ASSERT_NE(file, nullptr);
    // The caller owns the file that Open returns and has to close it.
    std::fclose(file);
    // Neither a FIFO (which would stall the start) nor a folder is a file.
    ASSERT_EQ(mkfifo((user + "/fifo.cfg").c_str(), 0600), 0);
    EXPECT_EQ(folder.Open("fifo.cfg"), nullptr);
    mkdir((user + "/dir.cfg").c_str(), 0700);
    // On Linux fopen can open a folder for reading, so a null here needs a check of the file type.
    EXPECT_EQ(folder.Open("dir.cfg"), nullptr);

    folder.UseNothing();
    EXPECT_FALSE(folder.CanSave());
    EXPECT_EQ(folder.PathOf("Options.cfg"), "");
    // The file still exists in the user folder, but without a folder in use it is out of reach.
    EXPECT_EQ(folder.Open("Options.cfg"), nullptr);
}
