// The main menu: the looping video, the logo, the four buttons and the sub-screens they open.
#pragma once

#include "menus/MenuRequest.h"

#include <cstdint>

class CAnim;

enum EMenuButton {
    BUTTON_NEW_GAME,
    BUTTON_CONTINUE_GAME,
    BUTTON_OPTIONS,
    BUTTON_QUIT,
    BUTTON_COUNT
};
enum EMenuScreen { SCREEN_BUTTONS, SCREEN_LEVELS, SCREEN_OPTIONS };

struct SButtonPlace {
    int32_t x, y; // lower-left corner of the picture, on the 640 x 480 screen from its lower left
};
// Shared with the data tests, which hold the menu video still behind these places.
inline constexpr SButtonPlace kButtonPlaces[BUTTON_COUNT] = {
    {409, 328},
    {352, 231},
    {384, 121},
    {414, -18}, // the quit button's lower part lies below the screen's edge
};

struct SMenuButton {
    static constexpr int32_t kSelected = 2;

    // 0 or kSelected, which is also the number of the picture shown.
    int32_t selected = 0;
    CAnim* pictures[3] = {};
    int32_t x = 0;
    int32_t y = 0; // lower-left corner
};

class CMainMenu {
public:
    // Opens the video, looks the pictures up, and sets up the levels menu,
    // the options and the picture screens.
    void Init();
    void Update();
    void Draw();
    // Gives back what only the menu shows while a game is played: the
    // pictures of its own folder and the video's picture. They come
    // back when the menu is drawn again.
    void Rest();
    // Reads ahead what the first frame of the menu shows: opens the video's
    // decoder and reads the first pictures of the buttons and the logo.
    // Logs nothing and makes no OpenGL call, so it can run on another thread
    // while the renderer starts; Init and the first frame take what it read.
    void ReadAhead();
    // The buttons and the logo alone, over whatever is drawn (the demo);
    // the logo comes down so that its top stays at or under logoTop.
    void DrawButtons(int logoTop = 480);
    int SelectedButton() const;

    CAnim* logo = nullptr;
    SMenuButton buttons[BUTTON_COUNT];
    int32_t openScreen = SCREEN_BUTTONS;
    // Raised by a button, taken by the game.
    EMenuRequest request = MENU_REQUEST_NONE;

private:
    void ButtonStep();
    void Select(int button);
};

extern CMainMenu g_mainMenu;
