// The game object and its state machine.
#include "app/Game.h"

#include "app/Application.h"
#include "app/Demo.h"
#include "app/LevelCard.h"
#include "app/PauseScreen.h"
#include "app/StateDump.h"
#include "core/Anim.h"
#include "core/DataFiles.h"
#include "core/Log.h"
#include "core/Picture.h"
#include "core/Random.h"
#include "enemies/EnemyMgr.h"
#include "engine/Controls.h"
#include "engine/Input.h"
#include "engine/Pipelines.h"
#include "engine/PlainRect.h"
#include "menus/ControlStep.h"
#include "menus/MainMenu.h"
#include "menus/MenuLevels.h"
#include "menus/Options.h"
#include "menus/PictureScreen.h"
#include "menus/Progress.h"
#include "menus/Records.h"
#include "menus/ScoreScreen.h"
#include "platform/System.h"
#include "runtime/ThingMgr.h"
#include "sound/GameSounds.h"
#include "sound/SoundDevice.h"
#include "sound/SoundEventMgr.h"
#include "sound/WaveMgr.h"
#include "view/Backdrop.h"
#include "view/LevelView.h"
#include "world/World.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <thread>

// Runs the game as a list of states, one state step per frame. Frame takes input and menu
// requests, then RunState does the current state's work and draws it. States move on through
// NextState, which follows stateList, or are replaced as a whole by InstallStates when a level
// starts, is lost, or the menu asks for it. Both count up stateChanges_, which is how a fade
// notices that the step before it has already left the state. The world and the menus don't change
// states themselves: they leave an outcome or a request, which is taken and cleared here.
CGame g_game;

namespace {
constexpr int kOverlayFrames = 20;
constexpr int kFramesPerSecond = 20;

void DrawPictureScreen(CPictureScreen& screen) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    screen.Draw();
    glColor4f(1, 1, 1, 1);
}
} // namespace

// Each call halves the distance to the totals. Towards 100 the shown value runs 50, 75, 87, 93,
// 96, 98 and then 100, as 99 is lifted to the total.
void CResultsTally::CountUp() {
    // The same order as the arguments of g_scoreScreen.Draw in ResultsStep. Meters lose their
    // fraction here.
    const int32_t targets[4] = {timeFrames, score, holes, static_cast<int32_t>(meters)};
    for (int i = 0; i < 4; ++i) {
        shown[i] = (shown[i] + targets[i]) / 2;
        // Halving alone would stop one short of the total.
        if (shown[i] == targets[i] - 1) shown[i] = targets[i];
    }
}

CGame::CGame() {
    InstallStates({GS_MENU_FADE_IN, GS_MENU, GS_MENU_FADE_OUT, GS_START_GAME});
    std::strncpy(levelFile, datafiles::kFirstLevel, sizeof levelFile - 1);
}

void CGame::InstallStates(std::initializer_list<int32_t> states) {
    int i = 0;
    // Stops one short of the list's size, so a 0 always remains at the end as the mark NextState
    // looks for. States beyond that are dropped.
    for (int32_t state : states)
        if (i < kListSize - 1) stateList[i++] = state;
    while (i < kListSize) stateList[i++] = 0;
    stateIndex = 0;
    stateFrame = 0;
    stateFrames = 0;
    ++stateChanges_;
}

// Steps to the next entry and wraps to the first at the closing 0. With two states the index goes
// 0, 1, 0.
void CGame::NextState() {
    if (stateList[stateIndex] != 0)
        ++stateIndex;
    else
        stateIndex = 0;
    if (stateIndex >= kListSize || stateList[stateIndex] == 0) stateIndex = 0;
    stateFrame = 0;
    stateFrames = 0;
    // ResultsStep takes tally.frames == 0 as the sign of its first frame, so the counters have to
    // be cleared on the way in.
    tally.frame = 0;
    tally.frames = 0;
    ++stateChanges_;
}

void CGame::Init() {
    const uint64_t drawsBefore = RandomDraws();
    soundStartTick = PlatformTicks();
    g_soundDevice.Init();
    soundReadyTick = PlatformTicks();
    g_anims.loadSound = LoadAnimSound;
    // The catalogues, and ahead of time the menu's video and first pictures,
    // are read on a second thread while this one has the renderer build the
    // pipelines of the first frame (about 25 ms with a software renderer).
    // Nothing else runs or logs meanwhile, so the log keeps its lines in
    // their order; without a thread the reading comes first.
    const auto readCatalogues = [] {
        g_anims.Load(datafiles::kAnims);
        g_things.Load(datafiles::kThings);
        g_enemyTypes.Load(datafiles::kEnemies);
        g_soundEventMgr.Load(datafiles::kSounds);
        g_gameSounds.Init();
        g_mainMenu.ReadAhead();
    };
    std::thread catalogues;
    try {
        catalogues = std::thread(readCatalogues);
    } catch (const std::system_error&) {
        readCatalogues();
    }
    WarmUpPipelines();
    if (catalogues.joinable()) catalogues.join();
    g_mainMenu.Init();
    g_gameSounds.ConnectSwitches(&g_options.music, &g_options.sound);
    g_gameSounds.StartMenuMusic();
    g_scoreScreen.Init();
    g_world.pimbo.InitAnims();
    g_world.InitEffects();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    drawsInInit_ = RandomDraws() - drawsBefore;
    initDoneTick = PlatformTicks();
}

void CGame::Frame() {
    const bool playing = CurrentState() == GS_PLAY;
    g_controlStep.playState = playing && !paused_;
    g_controlStep.pauseAllowed = playing;
    g_controlStep.Step();
    TakeMenuRequests();
    if (paused_ && CurrentState() != pausedState_) Resume(); // Escape left play
    // Any key lets a level card go, and the state it held runs on at once.
    if (paused_ && card_ && g_controls.anyKeyReleased) Resume();
    if (paused_) {
        g_pauseScreen.Draw(card_, cardOverBlack_);
        return;
    }
    g_input.Poll(CurrentState() == GS_PLAY);
    RunState(CurrentState());
    // The frame that pauses is drawn whole, and becomes the paused picture.
    if (pauseWanted_) {
        if (CurrentState() == GS_PLAY)
            Pause();
        else
            pauseWanted_ = cardWanted_ = false;
    }
}

bool CGame::PausePending() const {
    // The keys the control step takes for a pause and for the level card.
    return pauseWanted_ || g_controls.WasReleased('P') || g_controls.WasReleased('H');
}

void CGame::PauseForFocus() {
    // Only leaves a wish. Frame carries it out after the next complete picture has been drawn.
    if (CurrentState() == GS_PLAY && !paused_) pauseWanted_ = true;
}

void CGame::Pause() {
    card_ = cardWanted_;
    cardOverBlack_ = false;
    pauseWanted_ = cardWanted_ = false;
    paused_ = true;
    pausedState_ = CurrentState();
    g_pauseScreen.Capture();
    g_soundDevice.PauseVoices(true);
}

void CGame::Resume() {
    pauseWanted_ = cardWanted_ = false;
    if (!paused_) return;
    paused_ = card_ = cardOverBlack_ = false;
    g_soundDevice.PauseVoices(false);
}

void CGame::StartLevelCard() {
    const SLevelHeader& header = g_world.header;
    g_levelCard.Take(header.strings[0], &header.strings[1], CLevelCard::kNotes);
    // Nobody would read it in the demo, and a timeline's frames must meet
    // the world as they were recorded.
    if (!levelCards || g_demo.Active() || !g_levelCard.HasNotes()) return;
    paused_ = card_ = cardOverBlack_ = true;
    pausedState_ = CurrentState();
    g_soundDevice.PauseVoices(true);
}

void CGame::RunState(int32_t state) {
    // Remembered so that Overlay can tell whether the step it follows has changed the state.
    stateChangesAtStep_ = stateChanges_;
    switch (state) {
    case GS_RESULTS:
        ResultsStep();
        break;
    case GS_PLAY:
        WorldStep();
        break;
    case GS_NEXT_LEVEL:
        NextLevel();
        break;
    case GS_EXIT_EFFECT:
        WorldStep();
        Overlay(OVERLAY_EXIT);
        break;
    case GS_PLAY_FADE_OUT:
        WorldStep();
        Overlay(OVERLAY_TO_BLACK);
        break;
    case GS_PLAY_FADE_IN:
        WorldStep();
        Overlay(OVERLAY_FROM_BLACK);
        break;
    case GS_RESULTS_FADE_OUT:
        ResultsStep();
        Overlay(OVERLAY_TO_BLACK);
        break;
    case GS_MENU:
        MenuStep();
        break;
    case GS_MENU_FADE_IN:
        MenuStep();
        Overlay(OVERLAY_FROM_BLACK);
        break;
    case GS_MENU_FADE_OUT:
        MenuStep();
        Overlay(OVERLAY_TO_BLACK);
        break;
    case GS_START_GAME:
        StartGame();
        break;
    case GS_BLACK:
        WorldStep();
        Overlay(OVERLAY_BLACK);
        break;
    case GS_END_SCREEN:
        DrawPictureScreen(g_endScreen);
        // 60000 x 20 is 1,200,000 frames, over 15 hours at 47 ms each. In practice the screen
        // stays until a key is released.
        Wait(60000);
        break;
    case GS_QUIT:
        g_app.RequestQuit();
        break;
    case GS_LOSE_SCREEN:
        DrawPictureScreen(g_loseScreen);
        Wait(5);
        break;
    case GS_LOSE_FADE_IN:
        // The lose screen lies on top of the fade.
        Overlay(OVERLAY_FROM_BLACK);
        DrawPictureScreen(g_loseScreen);
        break;
    case GS_ALL_LEVELS:
        DrawPictureScreen(g_allLevelsScreen);
        Wait(60000);
        break;
    case GS_MENU_MUSIC:
        MenuMusic();
        break;
    default:
        break;
    }
}

void CGame::WorldStep() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    g_world.playState = CurrentState() == GS_PLAY;
    g_world.debugOverlay = debugOverlay;
    g_world.fps = g_app.Fps();
    tally.score = g_world.score;
    g_world.Update();
    g_soundDevice.SetPlayListener();
    g_levelPicture.composing = frameSeen;
    g_world.Step();
    if (frameSeen) {
        g_backdrop.Draw(1.0f);
        DrawLevel(g_world);
    }
    TakeWorldOutcome();
}

void CGame::TakeMenuRequests() {
    if (g_controlStep.toggleDebugOverlay) debugOverlay = !debugOverlay;
    g_controlStep.toggleDebugOverlay = false;
    if (g_controlStep.togglePause) {
        if (paused_)
            Resume();
        else
            pauseWanted_ = true;
    }
    g_controlStep.togglePause = false;
    if (g_controlStep.showCard && !paused_) pauseWanted_ = cardWanted_ = true;
    g_controlStep.showCard = false;
    TakeMenuRequest(g_controlStep.request);
    TakeMenuRequest(g_mainMenu.request);
    if (g_menuLevels.request == MENU_REQUEST_NEXT_STATE)
        std::memcpy(levelFile, g_menuLevels.chosenLevel, sizeof levelFile);
    TakeMenuRequest(g_menuLevels.request);
}

void CGame::TakeMenuRequest(EMenuRequest& request) {
    switch (request) {
    case MENU_REQUEST_NEXT_STATE:
        NextState();
        break;
    case MENU_REQUEST_QUIT:
        InstallStates({GS_END_SCREEN, GS_QUIT});
        break;
    case MENU_REQUEST_MAIN_MENU:
        InstallStates({GS_MENU, GS_MENU_FADE_OUT, GS_START_GAME});
        break;
    case MENU_REQUEST_SOLUTION:
        g_demo.StartSolution(g_menuLevels.chosenLevel);
        break;
    case MENU_REQUEST_NONE:
        break;
    }
    request = MENU_REQUEST_NONE;
}

void CGame::TakeLevelCounts() {
    tally.timeFrames = g_world.counts.timeFrames;
    tally.holes = g_world.counts.holes;
    tally.meters = g_world.counts.meters;
    tally.livesLost = g_world.counts.livesLost;
}

void CGame::TakeWorldOutcome() {
    TakeLevelCounts();
    const EWorldOutcome outcome = g_world.outcome;
    g_world.outcome = OUTCOME_NONE;
    if (outcome != OUTCOME_NONE && firstOutcome == OUTCOME_NONE) {
        firstOutcome = outcome;
        firstOutcomeFrame = g_app.FrameNumber();
        firstOutcomeState = StateDump();
    }
    switch (outcome) {
    case OUTCOME_LEVEL_WON:
        // On to the exit effect and the results.
        NextState();
        break;
    case OUTCOME_LIVES_LOST:
        InstallStates({GS_PLAY_FADE_OUT, GS_LOSE_FADE_IN, GS_LOSE_SCREEN, GS_MENU, GS_MENU_FADE_OUT,
                       GS_START_GAME});
        g_mainMenu.openScreen = SCREEN_BUTTONS;
        break;
    case OUTCOME_NONE:
        break;
    }
}

void CGame::MenuStep() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    g_mainMenu.Update();
    // Between update and draw, so a choice made in this frame takes effect without waiting for the
    // next.
    TakeMenuRequests();
    g_mainMenu.Draw();
}

void CGame::ResultsStep() {
    if (CurrentState() == GS_RESULTS && tally.frames == 0) {
        for (int32_t& value : tally.shown) value = 0;
        tally.frames = kOverlayFrames;
        TakeRecords();
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    g_backdrop.Draw(1.0f);
    g_scoreScreen.Draw(tally.shown[0], tally.shown[1], tally.shown[2], tally.shown[3]);
    tally.CountUp();
    if (tally.frame < tally.frames) ++tally.frame;
    if (CurrentState() == GS_RESULTS && g_controls.anyKeyReleased && tally.frame == tally.frames)
        NextState();
}

void CGame::TakeRecords() {
    // The results screen is reached only by winning, once a level.
    char date[16] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local) || std::strftime(date, sizeof date, "%Y-%m-%d", &local) != 10)
        g_log.Write(loglevel::Survivable, "CGame::TakeRecords has no date");
    g_scoreScreen.ShowNewRecord(
        g_records.Win(playedLevel, tally.timeFrames, tally.score, tally.livesLost, date));
}

void CGame::StartGame() {
    g_mainMenu.Rest();
    std::memcpy(playedLevel, levelFile, sizeof playedLevel);
    if (g_world.LoadLevel(levelFile)) g_progress.Reach(levelFile);
    TakeLevelCounts();
    g_world.Reset(true);
    // A final level started from the menu or the command line ends as it
    // does at the end of the campaign: there is no next level to load.
    if (g_world.header.finalLevel)
        InstallFinalLevelStates();
    else
        InstallStates({GS_BLACK, GS_PLAY_FADE_IN, GS_PLAY, GS_EXIT_EFFECT, GS_RESULTS,
                       GS_RESULTS_FADE_OUT, GS_NEXT_LEVEL});
    StartLevelCard();
}

// Differs from the usual list after GS_RESULTS: the closing picture and the menu take the place of
// GS_RESULTS_FADE_OUT and GS_NEXT_LEVEL.
void CGame::InstallFinalLevelStates() {
    InstallStates({GS_BLACK, GS_PLAY_FADE_IN, GS_PLAY, GS_EXIT_EFFECT, GS_RESULTS, GS_ALL_LEVELS,
                   GS_MENU_MUSIC, GS_MENU, GS_MENU_FADE_OUT, GS_START_GAME});
}

void CGame::NextLevel() {
    const CStr next = g_world.header.NextLevelName();
    g_log.WriteStr(loglevel::Loaded, "NextLevel=" + next);
    const CStr path = "levels\\" + next;
    if (!g_world.LoadLevel(path.c_str())) {
        // Played on, the old level came back without its enemies and with
        // its exit open, and was won again and again. The game ends as it
        // does after the last level.
        g_log.Write(loglevel::Survivable, "CGame::NextLevel '%s' not loaded, the game ends",
                    path.c_str());
        InstallStates({GS_ALL_LEVELS, GS_MENU_MUSIC, GS_MENU, GS_MENU_FADE_OUT, GS_START_GAME});
        return;
    }
    g_progress.Reach(path.c_str());
    std::snprintf(playedLevel, sizeof playedLevel, "%s", path.c_str());
    TakeLevelCounts();
    if (g_world.header.finalLevel) InstallFinalLevelStates();
    g_world.Reset(false);
    NextState();
    StartLevelCard();
}

void CGame::MenuMusic() {
    g_gameSounds.BackToMenuMusic();
    NextState();
}

void DrawBlackQuad(float opacity) {
    DrawPlainRect(0, 0, 640, 480, 0, 0, 0, opacity);
}

void CGame::Overlay(EOverlay kind) {
    // A step that replaced the list or moved on leaves the new state's
    // counters alone: it starts with its own on the next frame.
    const bool counting = stateChanges_ == stateChangesAtStep_;
    if (counting && stateFrames == 0) stateFrames = kOverlayFrames;
    const float fraction =
        stateFrames == 0 ? 0.0f : static_cast<float>(stateFrame) / static_cast<float>(stateFrames);
    switch (kind) {
    case OVERLAY_TO_BLACK:
        DrawBlackQuad(fraction);
        break;
    case OVERLAY_FROM_BLACK:
        DrawBlackQuad(1.0f - fraction);
        break;
    case OVERLAY_BLACK:
        DrawBlackQuad(1.0f);
        break;
    case OVERLAY_EXIT:
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        g_backdrop.Draw(fraction);
        glColor4f(1, 1, 1, 1);
        break;
    }
    if (counting && ++stateFrame >= stateFrames) NextState();
}

void CGame::Wait(int seconds) {
    // Set on the first call only, as NextState and InstallStates leave 0. Wait(5) gives 100
    // frames, which at 47 ms is 4.7 seconds.
    if (stateFrames == 0) stateFrames = seconds * kFramesPerSecond;
    ++stateFrame;
    if (stateFrame == stateFrames || g_controls.anyKeyReleased) NextState();
}
