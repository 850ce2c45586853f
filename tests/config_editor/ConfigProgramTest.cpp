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
// answers the program's exit status.
int RunConfig(const std::string& dir, const std::vector<std::string>& titlesAndKeys) {
    // Each argument stands in single quotes, so a title with spaces or keys such as "Tab Return"
    // reach the script as one word. The cd comes first so that the program works on the config.cfg
    // of the test's own folder.
    std::string command = "cd '" + dir + "' && xvfb-run -a -s '-screen 0 1024x768x24' '" +
                          B2_DRIVE_SCRIPT + "' '" + B2_CONFIG_PATH + "'";
    for (const std::string& argument : titlesAndKeys) command += " '" + argument + "'";
    const int status = std::system(command.c_str());
    // A shell ended by a signal has no exit status. The -1 can't be mistaken for the 0 the tests
    // expect.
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
