// The game object: the list of game states run frame by frame, the one-time
// loading of all data, and the tallies of the results screen.
#pragma once

#include "menus/MenuRequest.h"
#include "world/World.h"

#include <cstdint>
#include <initializer_list>
#include <string>

enum EGameState : int32_t {
    GS_RESULTS = 2,
    GS_PLAY = 3,
    GS_NEXT_LEVEL = 4,
    GS_EXIT_EFFECT = 5,
    GS_PLAY_FADE_OUT = 6,
    GS_PLAY_FADE_IN = 7,
    GS_RESULTS_FADE_OUT = 9,
    GS_MENU = 10,
    GS_MENU_FADE_IN = 11,
    GS_MENU_FADE_OUT = 12,
    GS_START_GAME = 13,
    GS_BLACK = 14,
    GS_END_SCREEN = 15,
    GS_QUIT = 16,
    GS_LOSE_SCREEN = 17,
    GS_LOSE_FADE_IN = 18,
    GS_ALL_LEVELS = 19,
    GS_MENU_MUSIC = 20,
};

// What the results screen counts up to, and what it shows on the way.
struct CResultsTally {
    int32_t timeFrames = 0;
    int32_t score = 0;
    int32_t holes = 0;
    float meters = 0.0f;
    int32_t livesLost = 0;
    int32_t shown[4] = {};
    int32_t frame = 0;
    int32_t frames = 0;

    // Moves each shown value half way to its total; the last step lands on it.
    void CountUp();
};

class CGame {
public:
    static constexpr int kListSize = 32;

    CGame();

    // One frame: the control step, the joystick, then the current state.
    void Frame();
    void NextState();
    // Replaces the state list; the new list runs from its start on the next frame.
    void InstallStates(std::initializer_list<int32_t> states);
    // The road of a final level: play, results, the all-levels screen, the menu.
    void InstallFinalLevelStates();
    // The one-time loading of the game's data, once OpenGL is ready.
    void Init();
    // Carries out what the control step and the menus asked for.
    void TakeMenuRequests();
    int32_t CurrentState() const { return stateList[stateIndex]; }
    // The numbers the one-time loading drew after the seed: a replay starts
    // its level with the generator that many draws past its seed.
    uint64_t DrawsInInit() const { return drawsInInit_; }
    // The window lost the keyboard: play pauses as if P had been pressed.
    void PauseForFocus();
    bool Paused() const { return paused_; }
    // Whether the pause is a level card, which any key ends.
    bool ShowingCard() const { return paused_ && card_; }
    // Play may pause after the coming frame, which must be drawn in full:
    // a pause was asked for, or the frame's keys may ask for one.
    bool PausePending() const;

    // A player is at the keys (a window, and no timeline played or recorded):
    // each level then waits on its card before it begins.
    bool levelCards = false;
    bool debugOverlay = false;
    // Someone will look at this frame. A headless run clears it for the
    // frames it neither saves nor pauses on: the level then steps without
    // its picture.
    bool frameSeen = true;
    int32_t stateList[kListSize] = {};
    int32_t stateIndex = 0;
    int32_t stateFrame = 0;
    int32_t stateFrames = 0;
    CResultsTally tally;
    // The first outcome of the run's levels and the frame it came in (0: none yet).
    EWorldOutcome firstOutcome = OUTCOME_NONE;
    int32_t firstOutcomeFrame = 0;
    std::string firstOutcomeState; // StateDump() when it came
    char levelFile[kLevelPathSize] = {};
    // The path of the level being played, the one the records go to.
    char playedLevel[kLevelPathSize] = {};
    // When the sound device was asked for and was ready (PlatformTicks):
    // what start-up costs after it is the game's own.
    uint32_t soundStartTick = 0, soundReadyTick = 0, initDoneTick = 0;

private:
    void RunState(int32_t state);
    void WorldStep();
    // After the world's frame: its counts into the tally, and what its
    // outcome means for the state list.
    void TakeWorldOutcome();
    // After a level load: the cleared counts into the tally.
    void TakeLevelCounts();
    void TakeMenuRequest(EMenuRequest& request);
    void MenuStep();
    void ResultsStep();
    // The level won: its tally against its records, on today's date.
    void TakeRecords();
    void StartGame();
    void NextLevel();
    void MenuMusic();
    enum EOverlay { OVERLAY_TO_BLACK, OVERLAY_FROM_BLACK, OVERLAY_BLACK, OVERLAY_EXIT };
    // The timed overlays: 20 frames each, then the next state.
    void Overlay(EOverlay kind);
    void Wait(int seconds);

    // Pause and resume: the world stands still, its sounds are held.
    void Pause();
    void Resume();
    // A level was loaded: its card is taken, and shown over the black
    // before its play when a player is at the keys.
    void StartLevelCard();

    uint64_t drawsInInit_ = 0;
    bool paused_ = false;
    bool pauseWanted_ = false;       // pauses after the next full frame
    bool cardWanted_ = false;        // ...and shows the level card
    bool card_ = false;              // the pause shows the level card
    bool cardOverBlack_ = false;     // ...over black: the level has not begun
    int32_t pausedState_ = 0;        // the state paused: leaving it resumes
    int32_t stateChanges_ = 0;       // lists installed and states moved on
    int32_t stateChangesAtStep_ = 0; // ...when the current state's step began
};

extern CGame g_game;

// A full-screen black quad of the given opacity.
void DrawBlackQuad(float opacity);
