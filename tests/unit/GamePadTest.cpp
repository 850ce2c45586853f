// Game pads: SDL's virtual pad stands in for one plugged in.
#include "platform/GamePad.h"

#include "app/Application.h"
#include "menus/Options.h"
#include "platform/KeyCodes.h"
#include "platform/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

// The pad changes the platform reports until it has nothing more to say.
std::vector<std::pair<int, bool>> PadChanges() {
    std::vector<std::pair<int, bool>> changes;
    SDL_JoystickUpdate();
    for (int quiet = 0; quiet < 3;) {
        SPlatformEvent event;
        if (!PlatformPollEvent(event)) {
            ++quiet;
            SDL_Delay(2);
            continue;
        }
        if (event.type == EPlatformEvent::PadDown || event.type == EPlatformEvent::PadUp)
            changes.emplace_back(event.key, event.type == EPlatformEvent::PadDown);
    }
    return changes;
}

} // namespace

TEST(GamePad, APadIsReadWhenPluggedInAndLetGoWhenPulledOut) {
    // The game reads pads only while its window has the focus; a test's
    // offscreen window never gets it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    struct SRestore {
        ~SRestore() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0"); }
    } restore;
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    PadChanges(); // the pad arrives and is opened
    ASSERT_EQ(PlatformPadCount(), 1);
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(PadChanges(), (std::vector<std::pair<int, bool>>{{PAD_SOUTH, true}}));
    // The stick: past half way is a push; back through the middle to the
    // other side lets the first direction go.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(PadChanges(), (std::vector<std::pair<int, bool>>{{PAD_RIGHT, true}}));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 12000);
    EXPECT_TRUE(PadChanges().empty()) << "still held: it has not come back under a quarter";
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_EQ(PadChanges(),
              (std::vector<std::pair<int, bool>>{{PAD_LEFT, true}, {PAD_RIGHT, false}}));

    // Pulled out while held: everything it held is let go.
    SDL_JoystickDetachVirtual(device);
    const auto gone = PadChanges();
    EXPECT_EQ(PlatformPadCount(), 0);
    std::set<int> letGo;
    for (const auto& [action, down] : gone) {
        EXPECT_FALSE(down) << action;
        letGo.insert(action);
    }
    EXPECT_EQ(letGo.size(), static_cast<size_t>(PAD_ACTION_COUNT)) << "every action let go";
}

TEST(GamePad, ActionsPressThePlayersKeysInPlayAndTheMenuKeysElsewhere) {
    g_options.SetDefaults();
    g_options.keys[KEY_DIG] = 'D'; // a key of the player's own choosing
    const struct {
        EPadAction action;
        uint8_t inPlay, inMenus;
    } cases[] = {
        {PAD_LEFT, vk::Left, vk::Left},      {PAD_UP, vk::Up, vk::Up},
        {PAD_SOUTH, 'D', vk::Return},        {PAD_EAST, vk::F1 + 3, vk::Escape}, // F4: bomb
        {PAD_WEST, vk::F1 + 1, 0},           {PAD_NORTH, vk::F1 + 2, 0},         // F2, F3
        {PAD_LEFT_SHOULDER, vk::F1 + 4, 0},  {PAD_RIGHT_SHOULDER, vk::F1, 0},    // F5, F1
        {PAD_START, vk::Escape, vk::Escape},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PadActionKey(c.action, true), c.inPlay) << int(c.action);
        EXPECT_EQ(PadActionKey(c.action, false), c.inMenus) << int(c.action);
    }
}

// The window's own keys and events: Alt+Enter switches full screen, a lost
// focus is told (the game pauses on it), Alt combinations never reach play.
TEST(PlatformEvents, AltEnterAndALostFocusAreToldAsTheirOwnEvents) {
    PadChanges(); // nothing left waiting
    auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.mod = KMOD_LALT;
    push(key);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    key.key.keysym.mod = KMOD_NONE; // Enter alone is a key like any other
    push(key);
    std::vector<EPlatformEvent> seen;
    SPlatformEvent event;
    while (PlatformPollEvent(event))
        if (event.type != EPlatformEvent::None) seen.push_back(event.type);
    EXPECT_EQ(seen,
              (std::vector<EPlatformEvent>{EPlatformEvent::ToggleFullScreen,
                                           EPlatformEvent::FocusLost, EPlatformEvent::KeyDown}));
}
