// An installed copy of the game: where it keeps the player's files.
#include "support/GameRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool Has(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

// Every file under folder, as paths relative to it.
void ListFiles(const std::string& folder, const std::string& prefix,
               std::vector<std::string>& files) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        if (lstat((folder + "/" + name).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            ListFiles(folder + "/" + name, prefix + name + "/", files);
        else
            files.push_back(prefix + name);
    }
    closedir(dir);
    std::sort(files.begin(), files.end());
}

std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    ListFiles(folder, "", files);
    return files;
}

// The player's folders of a run, and the installation it runs from.
struct SPlayer {
    std::string program, installation, home;
    std::string config, state, data; // the game's folders in each XDG base
    std::vector<std::string> environment;

    explicit SPlayer(const std::string& name) {
        program = InstalledCopy();
        installation = program.substr(0, program.rfind("/bin/"));
        home = MakeScratchDir(name + "-home");
        config = home + "/.config/burrower2";
        state = home + "/.local/state/burrower2";
        data = home + "/.local/share/burrower2";
        environment = {"HOME=" + home, "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"};
    }

    // Level 2, Escape at frame 60 (back to the menu, which saves the
    // options), then the menu until frame 150.
    SGameRun PlayLevelAndEscape() const {
        const std::string keys = home + ".keys"; // beside HOME, which holds only the game's files
        WriteFile(keys, "60 down ESCAPE\n61 up ESCAPE\n");
        return RunProgram(program,
                          {"--headless", "--fast", "--seed", "7", "--level", "Levels\\level02.lvl",
                           "--keys", keys, "--frames", "150"},
                          environment);
    }
    SGameRun Start() const {
        return RunProgram(program, {"--headless", "--fast", "--frames", "5"}, environment);
    }
};

} // namespace

// Settings and the log lay in $XDG_DATA_HOME with the records of play.
TEST(Installed, SettingsAndLogLayAmongTheRecordsOfPlay) {
    const std::string root = MakeScratchDir("xdg-bases");
    const struct {
        const char* what;
        std::vector<std::string> variables;
        std::string config, state, data; // under HOME when they start with '~'
    } cases[] = {
        {"the defaults", {}, "~/.config", "~/.local/state", "~/.local/share"},
        {"absolute XDG folders",
         {"XDG_CONFIG_HOME=" + root + "/c", "XDG_STATE_HOME=" + root + "/s",
          "XDG_DATA_HOME=" + root + "/d"},
         root + "/c",
         root + "/s",
         root + "/d"},
        {"relative ones, which do not count",
         {"XDG_CONFIG_HOME=c", "XDG_STATE_HOME=s", "XDG_DATA_HOME=d"},
         "~/.config",
         "~/.local/state",
         "~/.local/share"},
    };
    for (const auto& c : cases) {
        SPlayer player("bases");
        for (const std::string& variable : c.variables) player.environment.push_back(variable);
        const auto under = [&](const std::string& base) {
            return (base[0] == '~' ? player.home + base.substr(1) : base) + "/burrower2";
        };
        const std::string config = under(c.config), state = under(c.state), data = under(c.data);
        const std::vector<std::string> installed = FilesUnder(player.installation);
        const SGameRun run = player.PlayLevelAndEscape();
        EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.stderrText;
        EXPECT_TRUE(Has(ReadLines(state + "/LogFile.log"), "Loaded level 'Levels\\level02.lvl'"))
            << c.what;
        EXPECT_EQ(FilesUnder(state), std::vector<std::string>{"LogFile.log"}) << c.what;
        EXPECT_EQ(FilesUnder(config), std::vector<std::string>{"Options.cfg"}) << c.what;
        EXPECT_EQ(FilesUnder(data), std::vector<std::string>{"Progress.txt"}) << c.what;
        EXPECT_EQ(FilesUnder(player.installation), installed)
            << c.what << ": nothing is written into the installation";
    }
}

TEST(Installed, FilesThePreviousVersionLeftInTheDataFolderAreMovedOnce) {
    SPlayer player("moved");
    const std::string options(16, '\x01'), settings = Ints({1, 800, 600, 0, 0, 1, 2, 2});
    mkdir((player.home + "/.local").c_str(), 0700);
    mkdir((player.home + "/.local/share").c_str(), 0700);
    mkdir(player.data.c_str(), 0700);
    WriteFile(player.data + "/Options.cfg", options);
    WriteFile(player.data + "/config.cfg", settings);
    WriteFile(player.data + "/LogFile.log", " 4 Start of log file.\n 4 the old version's line\n");
    WriteFile(player.data + "/Options.cfg.Ab12Cd", "a save the old version never finished");

    const SGameRun first = player.Start();
    EXPECT_EQ(first.exitCode, 0) << first.stderrText;
    const std::vector<std::string> log = ReadLines(player.state + "/LogFile.log");
    for (const char* name : {"Options.cfg", "config.cfg"}) {
        EXPECT_TRUE(Has(log, " 4 Moved " + std::string(name) + " from '" + player.data + "/" +
                                 name + "' to '" + player.config + "/" + name + "'"))
            << name;
        EXPECT_FALSE(Exists(player.data + "/" + name)) << name;
    }
    EXPECT_TRUE(Has(log, " 4 Moved LogFile.log from '" + player.data + "/LogFile.log' to '" +
                             player.state + "/LogFile.log'"));
    EXPECT_FALSE(Has(log, "the old version's line")) << "the log is still the last run's";
    EXPECT_TRUE(Has(log, " 4 Screen= 800 x 600 x 0 Window")) << "read from its new place";
    EXPECT_EQ(ReadFile(player.config + "/Options.cfg"), options);
    EXPECT_EQ(ReadFile(player.config + "/config.cfg"), settings);
    EXPECT_EQ(FilesUnder(player.data), std::vector<std::string>{})
        << "the unfinished save went too";

    // Only once: files turning up in the old place later are not the player's settings.
    WriteFile(player.data + "/Options.cfg", "stray");
    WriteFile(player.data + "/config.cfg", "stray");
    const SGameRun second = player.Start();
    EXPECT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_FALSE(Has(ReadLines(player.state + "/LogFile.log"), "Moved "));
    EXPECT_EQ(ReadFile(player.config + "/Options.cfg"), options);
    EXPECT_EQ(ReadFile(player.config + "/config.cfg"), settings);
    EXPECT_EQ(ReadFile(player.data + "/Options.cfg"), "stray");
}

TEST(Installed, AFolderThatCannotBeMadeLosesOnlyWhatGoesThere) {
    const struct {
        const char* variable;
        const char* told;
        std::vector<std::string> saved; // under HOME, beside the file in the way
    } cases[] = {
        {"XDG_STATE_HOME",
         "; the game runs on without a log",
         {".config/burrower2/Options.cfg", ".local/share/burrower2/Progress.txt"}},
        {"XDG_CONFIG_HOME",
         "; the game runs on with the default settings and does not save them",
         {".local/share/burrower2/Progress.txt", ".local/state/burrower2/LogFile.log"}},
        {"XDG_DATA_HOME",
         "; the game runs on without remembering the levels reached or the records",
         {".config/burrower2/Options.cfg", ".local/state/burrower2/LogFile.log"}},
    };
    for (const auto& c : cases) {
        SPlayer player("blocked");
        // A file where the base folder should be: nothing can be made in it.
        const std::string blocked = player.home + "/blocked";
        WriteFile(blocked, "not a folder");
        player.environment.push_back(std::string(c.variable) + "=" + blocked);
        const SGameRun run = player.PlayLevelAndEscape();
        EXPECT_EQ(run.exitCode, 0) << c.variable << ": " << run.stderrText;
        EXPECT_NE(run.stderrText.find("burrower2: cannot create the folder '" + blocked +
                                      "/burrower2': Not a directory" + c.told + "\n"),
                  std::string::npos)
            << c.variable << ": " << run.stderrText;
        std::vector<std::string> expected = c.saved;
        expected.push_back("blocked");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesUnder(player.home), expected) << c.variable;
        EXPECT_EQ(ReadFile(blocked), "not a folder");
    }
}
