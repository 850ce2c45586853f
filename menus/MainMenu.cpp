// The main menu.
#include "menus/MainMenu.h"

#include "core/Anim.h"
#include "core/DataFiles.h"
#include "engine/AnimDraw.h"
#include "engine/AviPlayer.h"
#include "engine/Controls.h"
#include "engine/Texture.h"
#include "menus/AnimNames.h"
#include "menus/MenuLevels.h"
#include "menus/Options.h"
#include "menus/PictureScreen.h"
#include "menus/Progress.h"
#include "menus/Records.h"
#include "platform/KeyCodes.h"
#include "sound/GameSounds.h"

#include <GL/gl.h>

#include <algorithm>
#include <iterator>

// Runs the main menu: four buttons and a logo over a video, with the levels and options screens
// opened from it. ReadAhead may fetch the video and first pictures early, and Init finds the
// animations and loads the menus' data. After that openScreen decides which screen Update passes
// the keys to and Draw paints. Choosing a button either changes openScreen or leaves a request for
// the game to act on.
CMainMenu g_mainMenu;

namespace {

constexpr int kLogoY = 224;

} // namespace

namespace {

// New game starts selected.
int32_t FirstSelection(int button) {
    return button == BUTTON_NEW_GAME ? SMenuButton::kSelected : 0;
}

void ReadFirstPictureAhead(const CAnim* anim) {
    if (anim && anim->frameCount > 0) ReadTgaAhead(anim->frames[0].image.c_str());
}

} // namespace

// Fetches one picture per button, the one its starting state shows, so FirstSelection must agree
// with what Init sets. The animations must be loaded before this.
void CMainMenu::ReadAhead() {
    if (!g_aviPlayer.isOpen) g_aviPlayer.OpenAhead(datafiles::kMenuVideo);
    for (int b = 0; b < BUTTON_COUNT; ++b)
        ReadFirstPictureAhead(g_anims.Lookup(menuanims::kButtons[b][FirstSelection(b)]));
    ReadFirstPictureAhead(g_anims.Lookup(menuanims::kLogo));
}

void CMainMenu::Init() {
    if (!g_aviPlayer.isOpen) g_aviPlayer.Open(datafiles::kMenuVideo);
    static_assert(std::size(menuanims::kButtons) == BUTTON_COUNT);
    for (int b = 0; b < BUTTON_COUNT; ++b) {
        for (int p = 0; p < 3; ++p) buttons[b].pictures[p] = FindAnim(menuanims::kButtons[b][p]);
        buttons[b].x = kButtonPlaces[b].x;
        buttons[b].y = kButtonPlaces[b].y;
        buttons[b].selected = FirstSelection(b);
    }
    logo = FindAnim(menuanims::kLogo);
    g_endScreen.Init(menuanims::kEndScreen);
    g_menuLevels.SetUp();
    g_menuLevels.Load();
    g_progress.Load();
    g_progress.OpenInMenu();
    g_records.Load();
    g_options.Init();
    g_options.Load();
    g_loseScreen.Init(menuanims::kLoseScreen);
    g_allLevelsScreen.Init(menuanims::kAllLevelsScreen);
    openScreen = SCREEN_BUTTONS;
}

// Falls back to the new game button when none is selected, so ButtonStep gets a valid index.
int CMainMenu::SelectedButton() const {
    for (int b = 0; b < BUTTON_COUNT; ++b)
        if (buttons[b].selected) return b;
    return BUTTON_NEW_GAME;
}

void CMainMenu::Select(int button) {
    for (int b = 0; b < BUTTON_COUNT; ++b)
        buttons[b].selected = b == button ? SMenuButton::kSelected : 0;
}

void CMainMenu::Update() {
    switch (openScreen) {
    case SCREEN_BUTTONS:
        ButtonStep();
        break;
    case SCREEN_LEVELS:
        g_menuLevels.Update();
        break;
    case SCREEN_OPTIONS:
        g_options.Update();
        break;
    default:
        break;
    }
}

void CMainMenu::ButtonStep() {
    uint8_t* released = g_controls.keyReleased;
    const int selected = SelectedButton();
    if (released[vk::Down]) {
        g_gameSounds.PlayCentred(g_gameSounds.menuClick);
        Select((selected + 1) % BUTTON_COUNT);
        return;
    }
    if (released[vk::Up]) {
        g_gameSounds.PlayCentred(g_gameSounds.menuClick);
        Select((selected + BUTTON_COUNT - 1) % BUTTON_COUNT);
        return;
    }
    if (!released[vk::Return] && !released[vk::Space]) return;
    released[vk::Return] = 0;
    released[vk::Space] = 0;
    switch (selected) {
    case BUTTON_NEW_GAME:
        request = MENU_REQUEST_NEXT_STATE;
        break;
    case BUTTON_QUIT:
        request = MENU_REQUEST_QUIT;
        break;
    case BUTTON_CONTINUE_GAME:
        openScreen = SCREEN_LEVELS;
        g_menuLevels.RefreshInfo();
        break;
    case BUTTON_OPTIONS:
        openScreen = SCREEN_OPTIONS;
        break;
    default:
        break;
    }
}

void CMainMenu::DrawButtons(int logoTop) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 1);
    for (const SMenuButton& button : buttons) {
        CAnim* picture = button.selected >= 0 && button.selected < 3
                             ? button.pictures[button.selected]
                             : nullptr;
        if (picture) DrawAnim(*picture, button.x, button.y, false, false, -1);
    }
    if (logo) DrawAnim(*logo, 0, std::min(kLogoY, logoTop - logo->height), false, false, -1);
}

void CMainMenu::Rest() {
    DropTgasReadAhead();
    g_aviPlayer.Rest();
    UnloadAnimTextures("images\\menu\\");
}

void CMainMenu::Draw() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 1);
    // The video goes first, as the open screen is painted over it.
    g_aviPlayer.Update();
    g_aviPlayer.Draw();
    switch (openScreen) {
    case SCREEN_BUTTONS:
        DrawButtons();
        break;
    case SCREEN_LEVELS:
        g_menuLevels.Draw();
        break;
    case SCREEN_OPTIONS:
        g_options.Draw();
        break;
    default:
        break;
    }
}
