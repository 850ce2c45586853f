// The settings editor as a program under a virtual X server, used with the keyboard.
#include "config_editor/FormConfig.h"

#include "ConfigFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <vector>

namespace {

// Handed to the drive script as one of the window titles to answer. It holds no single quote,
// which would end the quoting in RunConfig.
const char* const kForm = "Configuration of The Burrower 2 game";

bool Installed(const char* command) {
    return std::system((std::string("command -v ") + command + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs config in dir under Xvfb, answering each window title with its keys;
// answers the program's exit status. `environment` goes before the command
// as env(1) takes it.
int RunConfig(const std::string& dir, const std::vector<std::string>& titlesAndKeys,
              const std::string& program = B2_CONFIG_PATH, const std::string& environment = "") {
    std::string command = "cd '" + dir + "' && env " + environment +
                          " xvfb-run -a -s '-screen 0 1024x768x24' '" + B2_DRIVE_SCRIPT + "' '" +
                          program + "'";
    for (const std::string& argument : titlesAndKeys) command += " '" + argument + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ConfigProgram : public testing::Test {
protected:
    void SetUp() override {
        if (!Installed("xvfb-run") || !Installed("xdotool"))
            GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/setup.sh installs them)";
    }
    std::string dir = MakeScratchDir("program");
};

struct SKeys {
    const char* name;
    const char* keys;
    bool saves;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of SKeys.
void PrintTo(const SKeys& keys, std::ostream* out) {
    *out << keys.keys;
}

class ConfigProgramKeys : public ConfigProgram, public testing::WithParamInterface<SKeys> {};

const SKeys kKeys[] = {
    {"ReturnSavesFromTheFocusedSave", "Return", true},
    {"TabMovesToCancelAndReturnPressesIt", "Tab Return", false},
    {"EscapeCancels", "Escape", false},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, ConfigProgramKeys, testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(ConfigProgram, MissingFileIsToldThenReturnSavesTheDefaults) {
    // With no config.cfg a message window comes before the form, so its title and key must be the
    // first pair.
    EXPECT_EQ(RunConfig(dir, {kApplicationTitle, "Return", kForm, "Return"}), 0);
    EXPECT_EQ(ReadFile(dir + "/config.cfg"), Ints({1, 640, 480, 0, 1, 1, 2, 2}));
}

TEST_P(ConfigProgramKeys, EndsTheProgram) {
    // Saving changes this file: the height of 1280 wide is 1024.
    const std::string given = Ints({1, 1280, 720, 32, 0, 16, 3, 1});
    WriteFile(dir + "/config.cfg", given);
    EXPECT_EQ(RunConfig(dir, {kForm, GetParam().keys}), 0);
    // After a cancel the height must still be 720, since even an unchanged save would make it
    // 1024.
    EXPECT_EQ(ReadFile(dir + "/config.cfg"),
              GetParam().saves ? Ints({1, 1280, 1024, 32, 0, 16, 3, 1}) : given);
}

// A kill between a save's fresh file and its rename left the fresh file
// behind, one more at every such kill; the game's own are not the editor's.
TEST_F(ConfigProgram, StaleTemporariesOfAKilledSavePiledUp) {
    WriteFile(dir + "/config.cfg", Ints({1, 800, 600, 0, 0, 1, 2, 2}));
    WriteFile(dir + "/config.cfg.Ab12Cd", "a save that never finished");
    WriteFile(dir + "/Options.cfg.Ab12Cd", "the game's");
    WriteFile(dir + "/config.cfg.bak", "the player's");
    EXPECT_EQ(RunConfig(dir, {kForm, "Escape"}), 0);
    EXPECT_FALSE(Exists(dir + "/config.cfg.Ab12Cd"));
    EXPECT_TRUE(Exists(dir + "/Options.cfg.Ab12Cd"));
    EXPECT_TRUE(Exists(dir + "/config.cfg.bak"));
}

// Installed, the settings went to the data folder, not where settings go.
TEST_F(ConfigProgram, InstalledItKeptTheSettingsInTheDataFolder) {
    // An installation of the editor: its program, and a data folder where
    // it looks for one.
    const std::string bin = dir + "/prefix/bin", program = bin + "/burrower2-config";
    const std::string data = bin + "/" + B2_DATA_FROM_PROGRAM;
    ASSERT_EQ(std::system(("mkdir -p '" + bin + "' '" + data + "' && cp '" + B2_CONFIG_PATH +
                           "' '" + program + "'")
                              .c_str()),
              0);
    const std::string home = dir + "/home", config = home + "/.config/burrower2";
    const std::string old = home + "/.local/share/burrower2";
    ASSERT_EQ(std::system(("mkdir -p '" + config + "' '" + old + "'").c_str()), 0);
    // The previous version's file, which Return saves with the height of 1280 wide.
    WriteFile(old + "/config.cfg", Ints({1, 1280, 720, 32, 0, 16, 3, 1}));
    WriteFile(config + "/config.cfg.Ab12Cd", "a save that never finished");
    const std::string environment =
        "-u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME='" + home + "'";
    EXPECT_EQ(RunConfig(dir, {kForm, "Return"}, program, environment), 0);
    EXPECT_EQ(ReadFile(config + "/config.cfg"), Ints({1, 1280, 1024, 32, 0, 16, 3, 1}));
    EXPECT_FALSE(Exists(old + "/config.cfg"));
    EXPECT_FALSE(Exists(config + "/config.cfg.Ab12Cd"));
}

// Without a display the editor said only FLTK's "Can't open display", for
// --help and --version too, and every option opened the window.
TEST(ConfigCommandLine, HelpAndVersionNeededADisplay) {
    const struct {
        const char* arguments;
        int status;
        const char* said; // on stdout, or on stderr with a status that is not 0
    } cases[] = {
        {"--help", 0, "Usage: config [--help] [--version]\n"},
        {"--version", 0, "config " B2_VERSION "\n"},
        {"--fullscreen", 2, "config: unknown option '--fullscreen'\n"},
        {"", 1, "config: no display (set DISPLAY or WAYLAND_DISPLAY)\n"},
    };
    const std::string dir = MakeScratchDir("commandline");
    for (const auto& c : cases) {
        const std::string command = "cd '" + dir + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" +
                                    B2_CONFIG_PATH + "' " + c.arguments + " >out 2>err";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.arguments;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.arguments;
        const std::string said = ReadFile(dir + (c.status == 0 ? "/out" : "/err"));
        EXPECT_EQ(said.substr(0, std::string(c.said).size()), c.said) << c.arguments;
        EXPECT_EQ(ReadFile(dir + "/config.cfg"), "") << "nothing saved";
    }
}
