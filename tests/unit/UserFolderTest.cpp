// Where the player's files live, and how they are saved.
#include "core/UserFolder.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// A full disk lost the levels reached with only a line in the log, which
// players never read; and told at every save, it would be told at every level.
TEST(UserFolder, AFailedSaveWasToldOnlyInTheLog) {
    static std::vector<std::string> told;
    told.clear();
    const std::string dir = MakeScratchDir("userfolder-told");
    CUserFolder folder;
    folder.UseFolder(USER_DATA, dir);
    folder.UseFolder(USER_CONFIG, dir);
    folder.OnSaveFailed([](const char* name, const std::string& path, int error) {
        told.push_back(std::string(name) + " " + path + " " + std::to_string(error));
    });
    // A folder where the file should be: no save can replace it.
    mkdir((dir + "/Progress.txt").c_str(), 0755);
    EXPECT_FALSE(folder.Save("Progress.txt", "a", 1));
    EXPECT_FALSE(folder.Save("Progress.txt", "b", 1));
    EXPECT_TRUE(folder.Save("Options.cfg", "c", 1));
    EXPECT_EQ(told, std::vector<std::string>{"Progress.txt " + dir + "/Progress.txt " +
                                             std::to_string(EISDIR)});
    EXPECT_EQ(ReadFile(dir + "/Options.cfg"), "c");
    folder.UseFolder(USER_DATA, "");
    EXPECT_FALSE(folder.Save("Progress.txt", "d", 1)) << "a kind not saved";
    EXPECT_EQ(told.size(), 1u) << "was told when its folder could not be made";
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
    const struct {
        EUserKind kind;
        const char* variable;
        std::optional<std::string> xdgHome, home;
        std::string expected; // empty: no folder can be named
    } cases[] = {
        {USER_DATA, "XDG_DATA_HOME", root + "/xdg/deep", home, root + "/xdg/deep/burrower2"},
        {USER_DATA, "XDG_DATA_HOME", "relative/xdg", home, home + "/.local/share/burrower2"},
        {USER_DATA, "XDG_DATA_HOME", std::nullopt, home, home + "/.local/share/burrower2"},
        {USER_DATA, "XDG_DATA_HOME", std::nullopt, std::nullopt, ""},
        {USER_CONFIG, "XDG_CONFIG_HOME", root + "/config", home, root + "/config/burrower2"},
        {USER_CONFIG, "XDG_CONFIG_HOME", "relative/xdg", home, home + "/.config/burrower2"},
        {USER_CONFIG, "XDG_CONFIG_HOME", std::nullopt, home, home + "/.config/burrower2"},
        {USER_CONFIG, "XDG_CONFIG_HOME", std::nullopt, "relative/home", ""},
        {USER_STATE, "XDG_STATE_HOME", root + "/state", home, root + "/state/burrower2"},
        {USER_STATE, "XDG_STATE_HOME", "relative/xdg", home, home + "/.local/state/burrower2"},
        {USER_STATE, "XDG_STATE_HOME", std::nullopt, home, home + "/.local/state/burrower2"},
        {USER_STATE, "XDG_STATE_HOME", "", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        // Only the variable of the case's own kind counts.
        CEnvironment data("XDG_DATA_HOME", (root + "/not-data").c_str());
        CEnvironment config("XDG_CONFIG_HOME", (root + "/not-config").c_str());
        CEnvironment state("XDG_STATE_HOME", (root + "/not-state").c_str());
        CEnvironment xdg(c.variable, c.xdgHome ? c.xdgHome->c_str() : nullptr);
        CEnvironment homeVariable("HOME", c.home ? c.home->c_str() : nullptr);
        std::string folder, error;
        const bool made = MakeXdgFolder(c.kind, "burrower2", folder, error);
        EXPECT_EQ(made, !c.expected.empty()) << c.variable << ": " << error;
        if (!made) {
            EXPECT_NE(error.find(c.variable), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(folder, c.expected);
        struct stat st;
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u) << "the player's folder is private";
    }
}

TEST(UserFolder, AFileInThePlaceOfTheFolderIsToldInOneLine) {
    const std::string root = MakeScratchDir("xdg-blocked");
    WriteFile(root + "/burrower2", "not a folder");
    CEnvironment xdg("XDG_DATA_HOME", root.c_str());
    std::string folder, error;
    EXPECT_FALSE(MakeXdgFolder(USER_DATA, "burrower2", folder, error));
    EXPECT_NE(error.find(root + "/burrower2"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(UserFolder, FilesAreNamedByTheModeAndReadOnlyWhenRegular) {
    CScratchFolder data("userfolder-data");
    WriteFile("Options.cfg", "in the data folder");
    CUserFolder folder;
    EXPECT_EQ(folder.PathOf("options.CFG"), "Options.cfg") << "the data folder's own spelling";

    const std::string user = MakeScratchDir("userfolder-user");
    for (EUserKind kind : {USER_CONFIG, USER_STATE, USER_DATA}) folder.UseFolder(kind, user);
    EXPECT_EQ(folder.PathOf("Options.cfg"), user + "/Options.cfg");
    EXPECT_EQ(folder.Open("Options.cfg"), nullptr) << "the data folder's copy is not the player's";
    WriteFile(user + "/Options.cfg", "the player's");
    FILE* file = folder.Open("Options.cfg");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // Neither a FIFO (which would stall the start) nor a folder is a file.
    ASSERT_EQ(mkfifo((user + "/fifo.cfg").c_str(), 0600), 0);
    EXPECT_EQ(folder.Open("fifo.cfg"), nullptr);
    mkdir((user + "/dir.cfg").c_str(), 0700);
    EXPECT_EQ(folder.Open("dir.cfg"), nullptr);

    folder.UseNothing();
    EXPECT_FALSE(folder.CanSave());
    EXPECT_EQ(folder.PathOf("Options.cfg"), "");
    EXPECT_EQ(folder.Open("Options.cfg"), nullptr);
}

TEST(UserFolder, EachKindOfFileLivesInTheFolderOfItsKind) {
    const std::string root = MakeScratchDir("userfolder-kinds");
    const std::string config = root + "/config", state = root + "/state", data = root + "/data";
    CUserFolder folder;
    folder.UseFolder(USER_CONFIG, config);
    folder.UseFolder(USER_STATE, state);
    folder.UseFolder(USER_DATA, data);
    const struct {
        const char* name;
        std::string path;
    } files[] = {
        {"Options.cfg", config + "/Options.cfg"}, {"config.cfg", config + "/config.cfg"},
        {"LogFile.log", state + "/LogFile.log"},  {"Progress.txt", data + "/Progress.txt"},
        {"Scores.txt", data + "/Scores.txt"}, // a record the list does not know yet
    };
    for (const auto& file : files) EXPECT_EQ(folder.PathOf(file.name), file.path);

    // A log that cannot be written costs the log, not the settings.
    folder.StopSavingBeside("LogFile.log");
    EXPECT_EQ(folder.PathOf("LogFile.log"), "");
    EXPECT_EQ(folder.PathOf("Options.cfg"), config + "/Options.cfg");
    EXPECT_TRUE(folder.CanSave());
    // Where the player pointed two kinds at one folder, both are lost with it.
    folder.UseFolder(USER_DATA, config);
    folder.StopSavingBeside("config.cfg");
    EXPECT_EQ(folder.PathOf("Progress.txt"), "");
    EXPECT_EQ(folder.PathOf("Options.cfg"), "");
    EXPECT_FALSE(folder.CanSave());
}

TEST(UserFolder, OnlyTheGamesOwnUnfinishedSavesAreRemoved) {
    const std::string dir = MakeScratchDir("stale");
    const std::string elsewhere = MakeScratchDir("stale-elsewhere") + "/kept.txt";
    WriteFile(elsewhere, "a link's target");
    const struct {
        const char* name;
        char kind; // f: file, d: folder, l: symbolic link, p: FIFO
        bool removed;
    } entries[] = {
        {"Options.cfg.a1B2c3", 'f', true},   {"config.cfg.XXXXXX", 'f', true},
        {"LogFile.log.000000", 'f', true},   {"Progress.txt.zZ9yY8", 'f', true},
        {"Options.cfg", 'f', false},         {"Options.cfg.bak", 'f', false},
        {"Options.cfgX123456", 'f', false},  {"Options.cfg.a1B2c", 'f', false},
        {"Options.cfg.a1B2c3d", 'f', false}, {"Options.cfg.a-B2c3", 'f', false},
        {"options.cfg.a1B2c3", 'f', false},  {"Other.cfg.a1B2c3", 'f', false},
        {"Options.cfg.Dir123", 'd', false},  {"Options.cfg.Lnk123", 'l', false},
        {"config.cfg.Fifo12", 'p', false},
    };
    for (const auto& entry : entries) {
        const std::string path = dir + "/" + entry.name;
        int made = 0;
        if (entry.kind == 'f') WriteFile(path, "bytes");
        if (entry.kind == 'd') made = mkdir(path.c_str(), 0700);
        if (entry.kind == 'l') made = symlink(elsewhere.c_str(), path.c_str());
        if (entry.kind == 'p') made = mkfifo(path.c_str(), 0600);
        ASSERT_EQ(made, 0) << entry.name;
    }
    std::vector<std::string> removed =
        RemoveStaleTemporariesIn(dir, {"Options.cfg", "config.cfg", "LogFile.log", "Progress.txt"});
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected;
    for (const auto& entry : entries) {
        struct stat st;
        EXPECT_EQ(lstat((dir + "/" + entry.name).c_str(), &st) != 0, entry.removed) << entry.name;
        if (entry.removed) expected.push_back(dir + "/" + entry.name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    EXPECT_EQ(ReadFile(elsewhere), "a link's target");
}

TEST(UserFolder, AFileOfThePreviousVersionMovesOnlyWhereNoneIsYet) {
    const std::string root = MakeScratchDir("move");
    const struct {
        const char* what;
        const char* old; // nullptr: none; "/": a folder
        const char* there;
        EMove result;
        const char* after; // what the new place holds afterwards
    } cases[] = {
        {"moved", "old settings", nullptr, EMove::Moved, "old settings"},
        {"the new one wins", "old settings", "new settings", EMove::Nothing, "new settings"},
        {"nothing to move", nullptr, nullptr, EMove::Nothing, nullptr},
        {"a folder is no file", "/", nullptr, EMove::Nothing, nullptr},
    };
    for (const auto& c : cases) {
        const std::string from = MakeScratchDir("move-old") + "/Options.cfg";
        const std::string to = MakeScratchDir("move-new") + "/Options.cfg";
        if (c.old && std::string(c.old) == "/")
            mkdir(from.c_str(), 0700);
        else if (c.old)
            WriteFile(from, c.old);
        if (c.there) WriteFile(to, c.there);
        std::string error;
        EXPECT_EQ(MoveFileOnce(from, to, error), c.result) << c.what << ": " << error;
        struct stat st;
        EXPECT_EQ(lstat(to.c_str(), &st) == 0, c.after != nullptr) << c.what;
        if (c.after) {
            EXPECT_EQ(ReadFile(to), c.after) << c.what;
        }
        const bool oldStays = c.old && c.result != EMove::Moved;
        EXPECT_EQ(lstat(from.c_str(), &st) == 0, oldStays) << c.what;
        if (oldStays && std::string(c.old) != "/") {
            EXPECT_EQ(ReadFile(from), c.old) << c.what;
        }
    }

    // A new folder that is not there: the file stays, and why is told.
    const std::string from = root + "/Options.cfg";
    WriteFile(from, "old settings");
    std::string error;
    EXPECT_EQ(MoveFileOnce(from, root + "/missing/Options.cfg", error), EMove::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFile(from), "old settings");
}

TEST(UserFolder, AFileOfThePreviousVersionMovesToAnotherFileSystemByACopy) {
    const std::string to = MakeScratchDir("move-across") + "/config.cfg";
    char pattern[] = "/dev/shm/b2-move-XXXXXX";
    struct stat shm, here;
    if (!mkdtemp(pattern)) GTEST_SKIP() << "no /dev/shm to move from";
    const std::string oldFolder = pattern, from = oldFolder + "/config.cfg";
    if (stat(oldFolder.c_str(), &shm) != 0 || stat(to.substr(0, to.rfind('/')).c_str(), &here) ||
        shm.st_dev == here.st_dev) {
        rmdir(oldFolder.c_str());
        GTEST_SKIP() << "/dev/shm is on the same file system as the scratch folder";
    }
    WriteFile(from, Ints({1, 800, 600, 0, 0, 1, 2, 2}));
    chmod(from.c_str(), 0400);
    std::string error;
    const EMove result = MoveFileOnce(from, to, error);
    struct stat st;
    const bool oldStays = lstat(from.c_str(), &st) == 0;
    unlink(from.c_str());
    rmdir(oldFolder.c_str());
    EXPECT_EQ(result, EMove::Moved) << error;
    EXPECT_FALSE(oldStays);
    EXPECT_EQ(ReadFile(to), Ints({1, 800, 600, 0, 0, 1, 2, 2}));
    ASSERT_EQ(stat(to.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0400u) << "a file the player made read-only stays so";
    EXPECT_EQ(NamesStarting(to.substr(0, to.rfind('/')), "config.cfg"),
              std::vector<std::string>{"config.cfg"})
        << "no temporary is left beside it";
}
