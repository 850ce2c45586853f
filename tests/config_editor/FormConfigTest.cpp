// The settings editor's window driven through its controls and callbacks, without a display.
#include "config_editor/FormConfig.h"

#include "ConfigFiles.h"

// Before FLTK's headers: Xlib's macros None and Bool would break GoogleTest's.
#include <gtest/gtest.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input_Choice.H>

#include <sys/resource.h>

#include <csignal>
#include <vector>

namespace {

// The order of the fields is version, width, height, screen depth, full screen, texture depth,
// scale and compression.
const std::string kDefaults = Ints({1, 640, 480, 0, 1, 1, 2, 2});

class ConfigForm : public testing::Test {
protected:
    std::string dir = MakeScratchDir("form");
    std::string file = dir + "/config.cfg";
    std::vector<std::string> messages;
    // Members are built in the order they are declared: the path needs dir, and the form needs
    // both the path and the message list its callback fills. Moving the form up would hand it
    // members that don't exist yet.
    TFormConfig form{file.c_str(), [this](const char* text) { messages.push_back(text); }};

    // Shows the form on a config.cfg holding these bytes.
    void ShowOn(const std::string& bytes) {
        // The form already exists here. It reads the file in FormShow, so the bytes must be
        // written before that call.
        WriteFile(file, bytes);
        form.FormShow();
    }
    // Gives the whole list of messages expected, empty for nullptr, so a comparison also fails
    // when a message is told twice or one too many.
    std::vector<std::string> Said(const char* message) const {
        return message ? std::vector<std::string>{message} : std::vector<std::string>{};
    }
};

struct SRoundTrip {
    const char* name;
    bool exists; // whether config.cfg is there, holding the bytes
    std::string bytes;
    const char* message; // shown on load, or nullptr
    const char* resolution;
    bool fullScreen;
    // What the file must hold after a save with no control touched.
    std::string saved;
};

// Names the case in test lists, where GoogleTest would print its bytes.
void PrintTo(const SRoundTrip& trip, std::ostream* out) {
    *out << trip.name;
}

class ConfigRoundTrip : public ConfigForm, public testing::WithParamInterface<SRoundTrip> {};

// Width alone picks the entry: 1280 with 720 shows 1280x1024 and is saved with 1024, while 1920 is
// not listed and falls back to 640x480. The scale is held to 1 to 5, so 9 becomes 5 and -3 becomes
// 1. In the case of the field cut short, the two bytes after the version are the low half of 800;
// the width must stay 640 and not be put together from half a field.
const SRoundTrip kRoundTrips[] = {
    {"MissingFile", false, "", "can't load config.cfg.", "640x480", true, kDefaults},
    {"Width1280Height720", true, Ints({1, 1280, 720, 0, 1, 1, 2, 2}), nullptr, "1280x1024", true,
     Ints({1, 1280, 1024, 0, 1, 1, 2, 2})},
    {"HiddenValuesKept", true, Ints({1, 800, 600, 32, 0, 16, 3, 1}), nullptr, "800x600", false,
     Ints({1, 800, 600, 32, 0, 16, 3, 1})},
    {"OtherHiddenValuesKept", true, Ints({1, 1024, 768, 16, 1, 32, 4, 0}), nullptr, "1024x768",
     true, Ints({1, 1024, 768, 16, 1, 32, 4, 0})},
    {"DesktopDepthsKept", true, Ints({1, 1600, 1200, 0, 1, 0, 1, 2}), nullptr, "1600x1200", true,
     Ints({1, 1600, 1200, 0, 1, 0, 1, 2})},
    {"ScaleBy9WrittenAs5", true, Ints({1, 640, 480, 0, 1, 1, 9, 2}), nullptr, "640x480", true,
     Ints({1, 640, 480, 0, 1, 1, 5, 2})},
    {"ScaleByBelow1WrittenAs1", true, Ints({1, 640, 480, 0, 1, 1, -3, 2}), nullptr, "640x480", true,
     Ints({1, 640, 480, 0, 1, 1, 1, 2})},
    {"UnknownWidthShowsTheFirstResolution", true, Ints({1, 1920, 1080, 0, 0, 1, 2, 2}), nullptr,
     "640x480", false, Ints({1, 640, 480, 0, 0, 1, 2, 2})},
    {"UnknownDepthsShowTheInitialTexts", true, Ints({1, 800, 600, 24, 1, 24, 2, 5}), nullptr,
     "800x600", true, Ints({1, 800, 600, 0, 1, 1, 2, 2})},
    {"FullScreenOnlyWhen1", true, Ints({1, 800, 600, 0, 2, 1, 2, 2}), nullptr, "800x600", false,
     Ints({1, 800, 600, 0, 0, 1, 2, 2})},
    {"OtherVersionRefusedWhole", true, Ints({2, 800, 600, 32, 0, 16, 3, 1}),
     "can't load config.cfg.", "640x480", true, kDefaults},
    {"EmptyFile", true, "", "can't load config.cfg.", "640x480", true, kDefaults},
    {"ShortFileKeepsTheRestAtDefaults", true, Ints({1, 1024, 768}), nullptr, "1024x768", true,
     Ints({1, 1024, 768, 0, 1, 1, 2, 2})},
    {"FieldCutShortKeepsItsDefault", true, Ints({1}) + "\x20\x03", nullptr, "640x480", true,
     kDefaults},
    {"LongFileReadTo32Bytes", true, Ints({1, 800, 600, 16, 0, 32, 5, 0, 99, 99}), nullptr,
     "800x600", false, Ints({1, 800, 600, 16, 0, 32, 5, 0})},
};

// The name becomes part of the test's name, so each must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, ConfigRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_P(ConfigRoundTrip, ShowsTheFileAndSavesItBack) {
    const SRoundTrip& trip = GetParam();
    if (trip.exists) WriteFile(file, trip.bytes);
    form.FormShow();
    EXPECT_EQ(messages, Said(trip.message));
    EXPECT_STREQ(form.ComboBoxRes->value(), trip.resolution);
    EXPECT_EQ(form.CheckBoxFullScreen->value() != 0, trip.fullScreen);
    form.btn_save->do_callback();
    // The list is compared again after the save: a message from loading may stand in it, but
    // saving must add none.
    EXPECT_EQ(messages, Said(trip.message));
    EXPECT_TRUE(form.Closed());
    EXPECT_EQ(ReadFile(file), trip.saved);
    EXPECT_FALSE(Exists(file + ".new"));
}

TEST_F(ConfigForm, EachListedResolutionIsSavedWithItsHeight) {
    // The rows follow the order of the form's own list, because the loop picks entries by index.
    const int32_t sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
    for (int item = 0; item < 5; ++item) {
        // A save closes the form, so each entry gets a new one. Each new form loads what the one
        // before it saved, and only the first finds no file, which is why a single load message is
        // expected after the loop.
        TFormConfig picked(file.c_str(), [this](const char* text) { messages.push_back(text); });
        picked.FormShow();
        picked.ComboBoxRes->value(item);
        picked.CheckBoxFullScreen->value(0);
        picked.btn_save->do_callback();
        EXPECT_EQ(ReadFile(file), Ints({1, sizes[item][0], sizes[item][1], 0, 0, 1, 2, 2}))
            << picked.ComboBoxRes->value();
    }
    EXPECT_EQ(messages, Said("can't load config.cfg."));
}

TEST_F(ConfigForm, TypedResolutionsAreComparedExactly) {
    const std::string given = Ints({1, 800, 600, 32, 0, 16, 3, 1});
    ShowOn(given);
    // Each text is a near miss: a capital X, a space after or before, a height that doesn't belong
    // to the width, nothing at all, another sign. A file with 1280 and 720 loads, yet the same
    // pair typed in is refused.
    for (const char* typed : {"1280X1024", "640x480 ", " 800x600", "1280x720", "", "1024*768"}) {
        messages.clear();
        form.ComboBoxRes->value(typed);
        form.btn_save->do_callback();
        EXPECT_EQ(messages, Said("incorrect resolution")) << '"' << typed << '"';
        EXPECT_FALSE(form.Closed());
        EXPECT_EQ(ReadFile(file), given);
    }
    // The form stays open for another try.
    messages.clear();
    form.ComboBoxRes->value("1024x768");
    form.btn_save->do_callback();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(form.Closed());
    // The values without a visible control, 32, 16, 3 and 1, must come through six refusals
    // unchanged.
    EXPECT_EQ(ReadFile(file), Ints({1, 1024, 768, 32, 0, 16, 3, 1}));
}

TEST_F(ConfigForm, HiddenListsRefuseTextsTheyDoNotKnow) {
    const std::string given = Ints({1, 800, 600, 32, 0, 16, 3, 1});
    struct SCase {
        // A pointer to member lets the table name a list before there is a form; each case applies
        // it to the form it builds.
        Fl_Input_Choice* TFormConfig::*list;
        const char* text;
        const char* message;
    };
    // Texts must match a whole entry: "24" is refused as a texture depth although "24/32" is in
    // that list.
    const SCase cases[] = {
        {&TFormConfig::ComboBoxScrBpp, "Desktop", "incorrect screen bpp"},
        {&TFormConfig::ComboBoxScrBpp, "24", "incorrect screen bpp"},
        {&TFormConfig::ComboBoxTexBpp, "24", "incorrect texture bpp"},
        {&TFormConfig::ComboBoxTexBpp, "Auto", "incorrect texture bpp"},
        {&TFormConfig::ComboBoxCompress, "ALL", "incorrect texture compression"},
        {&TFormConfig::ComboBoxCompress, "", "incorrect texture compression"},
    };
    for (const SCase& test : cases) {
        // Declared before the form, whose callback holds a reference to it, so it outlives the
        // form. A new list for each case keeps earlier refusals out.
        std::vector<std::string> said;
        TFormConfig edited(file.c_str(), [&said](const char* text) { said.push_back(text); });
        WriteFile(file, given);
        edited.FormShow();
        (edited.*test.list)->value(test.text);
        edited.btn_save->do_callback();
        EXPECT_EQ(said, Said(test.message)) << test.text;
        EXPECT_FALSE(edited.Closed());
        EXPECT_EQ(ReadFile(file), given);
    }
}

TEST_F(ConfigForm, OnlyTheFirstRefusalIsTold) {
    ShowOn(kDefaults);
    // Both texts are wrong, but the resolution is checked before the compression and the save
    // stops there.
    form.ComboBoxRes->value("1280X1024");
    form.ComboBoxCompress->value("fast");
    form.btn_save->do_callback();
    EXPECT_EQ(messages, Said("incorrect resolution"));
}

TEST_F(ConfigForm, ListEntriesWithASlashKeepTheirText) {
    ShowOn(Ints({1, 800, 600, 32, 0, 1, 3, 1}));
    // FLTK menus take a slash in an added label as the start of a submenu, so an entry added
    // without care would lose part of its text. The file starts with texture depth 1, so the 32
    // saved below can only come from this pick.
    form.ComboBoxTexBpp->value(1);
    EXPECT_STREQ(form.ComboBoxTexBpp->value(), "24/32");
    form.btn_save->do_callback();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ReadFile(file), Ints({1, 800, 600, 32, 0, 32, 3, 1}));
}

TEST_F(ConfigForm, CancelAndClosingTheWindowWriteNothing) {
    const std::string given = Ints({1, 1280, 720, 16, 1, 16, 4, 0});
    for (const bool closeBox : {false, true}) {
        for (const bool fileExists : {true, false}) {
            TFormConfig edited(file.c_str(), [](const char*) {});
            // The scratch folder is shared by all four rounds, so the file of an earlier round
            // must go before the case without one.
            std::remove(file.c_str());
            if (fileExists) WriteFile(file, given);
            edited.FormShow();
            // Both controls are changed so that a save by mistake would show in the bytes.
            edited.ComboBoxRes->value("1600x1200");
            edited.CheckBoxFullScreen->value(0);
            // FLTK runs the window's own callback when its close box is pressed, so this takes the
            // same path without a display.
            if (closeBox)
                edited.Window()->do_callback();
            else
                edited.btn_cancel->do_callback();
            EXPECT_TRUE(edited.Closed());
            EXPECT_EQ(Exists(file), fileExists);
            if (fileExists) {
                EXPECT_EQ(ReadFile(file), given);
            }
        }
    }
}

namespace {

// While it lives, files cannot grow past a few bytes, as on a full disk.
class CFullDisk {
public:
    CFullDisk() {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = old_;
        // Half of the 32 bytes of a config.cfg, so the save fails partway. Only the soft limit is
        // lowered; the hard one stays, so the destructor can raise it again without special
        // rights.
        full.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    // The limit goes back first, while the signal is still ignored.
    ~CFullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit old_;
};

} // namespace

TEST_F(ConfigForm, SaveOnAFullDiskKeepsTheOldFileAndTheFormOpen) {
    const std::string given = Ints({1, 1280, 1024, 16, 0, 16, 4, 0});
    ShowOn(given);
    form.ComboBoxRes->value("800x600");
    {
        // The limit holds for the whole process, so the block ends before the checks, which may
        // need to write output of their own.
        CFullDisk full;
        form.btn_save->do_callback();
    }
    EXPECT_EQ(messages, Said("Can't save config.cfg"));
    EXPECT_FALSE(form.Closed());
    EXPECT_EQ(ReadFile(file), given);
    EXPECT_FALSE(Exists(file + ".new"));
    // Once there is room again the same form saves.
    messages.clear();
    form.btn_save->do_callback();
    EXPECT_TRUE(messages.empty());
    // The 800x600 chosen before the failed save is still in the form.
    EXPECT_EQ(ReadFile(file), Ints({1, 800, 600, 16, 0, 16, 4, 0}));
}

TEST_F(ConfigForm, AFolderNamedConfigCfgIsToldOnLoadAndOnSave) {
    // A folder can be neither read as a settings file nor replaced by one, so both ways fail with
    // one setup.
    ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
    form.FormShow();
    form.btn_save->do_callback();
    EXPECT_EQ(messages,
              (std::vector<std::string>{"can't load config.cfg.", "Can't save config.cfg"}));
    EXPECT_FALSE(form.Closed());
    struct stat info;
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_FALSE(Exists(file + ".new"));
}
