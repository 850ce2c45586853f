// The options screen: the highlight, switching music and sound, the joystick sensitivity, and where
// each picture goes.
#include "menus/Options.h"

#include "core/Anim.h"
#include "engine/Controls.h"
#include "platform/KeyCodes.h"

#include "support/GlContext.h"
#include "unit/MenuFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the global options screen through released-key flags and checks its settings, its drawn
// pixels and the file it saves. Frame raises the flags for the given keys, runs one Update and
// lowers all flags again, so a key counts for a single frame. The screen keeps its highlight and
// settings between calls, so within a test each step starts where the one before it ended. The
// fixture writes the pictures, loads the animations and then runs Init before every test.
void Frame(std::initializer_list<uint8_t> keys) {
    for (uint8_t key : keys) g_controls.keyReleased[key] = 1;
    g_options.Update();
    for (uint8_t& released : g_controls.keyReleased) released = 0;
}

} // namespace

class OptionsScreen : public testing::Test {
protected:
    void SetUp() override {
        EnsureGlContext();
        folder_ = std::make_unique<CScratchFolder>("options");
        // The pictures have to be on disk before the library is loaded from its relative path, and
        // Init comes last so that it runs with the animations in place.
        WriteMenuPictures(".");
        g_anims.Load("anims\\anims.ani");
        g_controls.Clear();
        g_options.Init();
    }
    void TearDown() override { folder_.reset(); }

    std::unique_ptr<CScratchFolder> folder_;
};

TEST_F(OptionsScreen, UpAndDownMoveTheHighlightOverAllFourRows) {
    // Each inner list holds the keys released in one frame. {{Down}, {Up}} would be two frames,
    // while {{Down, Up}} is one, and there Down wins. The rows form a ring: a fourth Down returns
    // to music and a first Up goes to the joystick.
    const struct {
        std::vector<std::vector<uint8_t>> frames;
        int row;
    } cases[] = {
        {{}, ROW_MUSIC},
        {{{vk::Down}}, ROW_SOUND},
        {{{vk::Down}, {vk::Down}}, ROW_DEFINE_KEYS},
        {{{vk::Down}, {vk::Down}, {vk::Down}}, ROW_JOYSTICK},
        {{{vk::Down}, {vk::Down}, {vk::Down}, {vk::Down}}, ROW_MUSIC},
        {{{vk::Up}}, ROW_JOYSTICK},
        {{{vk::Up}, {vk::Up}}, ROW_DEFINE_KEYS},
        {{{vk::Down, vk::Up}}, ROW_SOUND},
        {{{vk::Down, vk::Right}}, ROW_SOUND},
    };
    for (const auto& c : cases) {
        // Puts the highlight back on music, since the case before may have left it on another row.
        g_options.SetDefaults();
        for (const auto& keys : c.frames) {
            for (uint8_t key : keys) g_controls.keyReleased[key] = 1;
            g_options.Update();
            g_controls.Clear();
        }
        // Checks every row's flag, so a second row left highlighted fails as well.
        for (int row = 0; row < ROW_COUNT; ++row)
            EXPECT_EQ(g_options.rowSelected[row], row == c.row ? 1 : 0)
                << "case ending at row " << c.row;
        EXPECT_EQ(g_options.music, 1) << "moving the highlight changes no setting";
        EXPECT_EQ(g_options.joystickSensitivity, 50);
    }
}

TEST_F(OptionsScreen, LeftAndRightChangeTheHighlightedSetting) {
    Frame({vk::Right});
    EXPECT_EQ(g_options.music, 0);
    // Music is off at this point. Two switches in one frame would leave it off, so a 1 proves that
    // there was one.
    Frame({vk::Left, vk::Right});
    EXPECT_EQ(g_options.music, 1) << "both keys switch it over once";
    EXPECT_EQ(g_options.sound, 1);
    Frame({vk::Down});
    // For an on/off setting the direction does not matter: Left switches sound just as Right
    // switched music.
    Frame({vk::Left});
    EXPECT_EQ(g_options.sound, 0);
    EXPECT_EQ(g_options.music, 1);
    Frame({vk::Down});
    Frame({vk::Right}); // define keys has no setting to switch
    EXPECT_FALSE(g_options.definingKeys);
    Frame({vk::Down});

    // Right goes round 25, 50, 75 and back to 25, and Left goes the other way. 40 is none of the
    // three steps and becomes 25 in either direction.
    const struct {
        int32_t from;
        uint8_t key;
        int32_t to;
    } sensitivities[] = {
        {25, vk::Right, 50}, {50, vk::Right, 75}, {75, vk::Right, 25}, {40, vk::Right, 25},
        {25, vk::Left, 75},  {75, vk::Left, 50},  {50, vk::Left, 25},  {40, vk::Left, 25},
    };
    for (const auto& s : sensitivities) {
        // Set directly, so that no case depends on the result of the one before.
        g_options.joystickSensitivity = s.from;
        Frame({s.key});
        EXPECT_EQ(g_options.joystickSensitivity, s.to)
            << s.from << (s.key == vk::Right ? " right" : " left");
    }
    EXPECT_EQ(g_options.sound, 0);
}

TEST_F(OptionsScreen, EachPictureHangsFromItsTopEdge) {
    // Active pictures are 40 high, inactive ones 30; each row measures with its own reference
    // picture.
    struct SProbe {
        int x, y;
        const char* picture; // nullptr: nothing drawn there
    };
    // y counts upwards. An active picture at 440 covers 440 to 479, an inactive one at 328 covers
    // 328 to 357, and the nullptr probes lie one pixel outside. The sound_on and sound_off
    // pictures appear twice, higher for the music row and lower for the sound row.
    const std::vector<SProbe> defaults = {
        {74, 440, "btn_music_a"},      {121, 479, "btn_music_a"},     {74, 439, nullptr},
        {74, 328, "btn_sound_i"},      {74, 357, "btn_sound_i"},      {74, 358, nullptr},
        {79, 208, "btn_definekeys_i"}, {79, 237, "btn_definekeys_i"}, {79, 207, nullptr},
        {17, 101, "btn_joy_i"},        {17, 130, "btn_joy_i"},        {17, 100, nullptr},
        {280, 396, "btn_sound_on_a"},  {280, 435, "btn_sound_on_a"},  {280, 395, nullptr},
        {381, 394, "btn_sound_off_i"}, {381, 423, "btn_sound_off_i"}, {381, 424, nullptr},
        {280, 291, "btn_sound_on_a"},  {280, 330, "btn_sound_on_a"},  {280, 290, nullptr},
        {381, 298, "btn_sound_off_i"}, {381, 327, "btn_sound_off_i"}, {381, 297, nullptr},
        {274, 55, "btn_joy_low_i"},    {274, 84, "btn_joy_low_i"},    {274, 54, nullptr},
        {337, 88, "btn_joy_med_a"},    {337, 127, "btn_joy_med_a"},   {337, 87, nullptr},
        {436, 87, "btn_joy_high_i"},   {436, 116, "btn_joy_high_i"},  {436, 86, nullptr},
    };
    // The lower edge stays put when a picture changes between active and inactive; just the upper
    // edge moves. Inactive music still starts at 440 but ends at 469, so 470 is empty.
    const std::vector<SProbe> switchedOff = {
        {74, 440, "btn_music_i"},      {74, 470, nullptr},
        {17, 101, "btn_joy_a"},        {17, 140, "btn_joy_a"},
        {280, 396, "btn_sound_on_i"},  {280, 426, nullptr},
        {381, 394, "btn_sound_off_a"}, {381, 433, "btn_sound_off_a"},
        {280, 291, "btn_sound_on_i"},  {381, 298, "btn_sound_off_a"},
        {381, 337, "btn_sound_off_a"}, {274, 55, "btn_joy_low_i"},
        {337, 88, "btn_joy_med_i"},    {337, 118, nullptr},
        {436, 87, "btn_joy_high_i"},
    };
    for (const auto* probes : {&defaults, &switchedOff}) {
        if (probes == &switchedOff) {
            g_options.music = 0;
            g_options.sound = 0;
            g_options.joystickSensitivity = 40; // none of the three is shown active
            // From the music row Up wraps round to the joystick, which makes music inactive and
            // the joystick active. It leaves the sensitivity of 40 alone.
            Frame({vk::Up});
        }
        // Without this the pictures of the first pass would still show at probes that expect
        // nothing.
        ClearScreen();
        g_options.Draw();
        for (const SProbe& p : *probes) {
            const SColour expected = p.picture ? MenuColour(p.picture) : SColour{0, 0, 0};
            EXPECT_EQ(ScreenColour(p.x, p.y), expected)
                << (p.picture ? p.picture : "nothing") << " " << p.x << "," << p.y;
        }
    }
}

// The keys screen: Enter on a row waits for the next key; a key another
// action had is swapped; Escape gives a choice up, then leaves the screen.
TEST_F(OptionsScreen, DefineKeysChoosesSwapsAndSavesTheKeys) {
    Frame({vk::Down});
    // A frame of its own: naming Down twice in one frame would raise the same flag twice and move
    // one row.
    Frame({vk::Down});
    Frame({vk::Return});
    ASSERT_TRUE(g_options.definingKeys);
    EXPECT_TRUE(g_options.TakesEscape());
    Frame({vk::Down}); // the second action: down
    Frame({vk::Return});
    ASSERT_TRUE(g_options.waitingForKey);
    Frame({'P'}); // the game's own pause key is not given away
    // Accepted without another Return, because the refused P left the screen waiting.
    Frame({'S'});
    EXPECT_FALSE(g_options.waitingForKey);
    EXPECT_EQ(g_options.keys[KEY_DOWN], 'S');
    // The file is written as soon as the key is chosen, while the keys screen is still open.
    std::string saved = ReadFile("Options.cfg");
    ASSERT_EQ(saved.size(), 16u) << "the design's 16 bytes";
    // The keys start at byte 6, one byte each, in the order of the KEY_ values.
    EXPECT_EQ(saved[6 + KEY_DOWN], 'S');

    Frame({vk::Up}); // dig, on Space
    Frame({vk::Return});
    Frame({'S'});
    EXPECT_EQ(g_options.keys[KEY_DIG], 'S');
    // Down held S until now, so it receives Space, the key that dig has just given up.
    EXPECT_EQ(g_options.keys[KEY_DOWN], vk::Space) << "swapped, never on two actions";

    Frame({vk::Return});
    // While a key is awaited, Escape ends the waiting alone. It takes a second Escape to leave the
    // keys screen.
    Frame({vk::Escape});
    EXPECT_FALSE(g_options.waitingForKey);
    EXPECT_EQ(g_options.keys[KEY_DIG], 'S') << "Escape keeps the key";
    EXPECT_TRUE(g_options.definingKeys);
    Frame({vk::Escape});
    EXPECT_FALSE(g_options.definingKeys) << "back on the options screen";
    EXPECT_EQ(g_options.HighlightedRow(), ROW_DEFINE_KEYS);
}
