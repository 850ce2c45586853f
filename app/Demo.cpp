// The demo behind the main menu.
#include "app/Demo.h"

#include "app/Game.h"
#include "core/DataFiles.h"
#include "core/DataPath.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/Controls.h"
#include "engine/Font.h"
#include "engine/PlainRect.h"
#include "menus/MainMenu.h"
#include "menus/Progress.h"
#include "menus/Records.h"
#include "sound/GameSounds.h"
#include "world/World.h"

#include <cstring>
#include <iterator>
#include <string>

CDemo g_demo;

namespace {

// "demos\level23.keys" plays "Levels\level23.lvl".
std::string LevelOf(const char* demo) {
    std::string name = demo;
    name = name.substr(name.find_last_of("\\/") + 1);
    return "Levels\\" + name.substr(0, name.rfind('.')) + ".lvl";
}

// The play of a level, from its start to the exit: the states a demo shows.
bool IsPlayState(int32_t state) {
    return state == GS_START_GAME || state == GS_BLACK || state == GS_PLAY_FADE_IN ||
           state == GS_PLAY || state == GS_EXIT_EFFECT;
}

// Over the play, a small label in the lower left corner, out of the way
// of the HUD and of the floors.
void DrawSolutionLabel() {
    const char* const text = "Solution - any key to stop";
    const int width = static_cast<int>(std::strlen(text)) * 9;
    DrawPlainRect(6, 6, 6 + width + 12, 30, 0.09f, 0.15f, 0.40f, 0.85f);
    g_font.Print(13, 9, 0, 0, 0, 0.7f, text);
    g_font.Print(12, 10, 1.0f, 0.76f, 0.22f, 1, text);
}

} // namespace

void CDemo::BeforeFrame(bool touched) {
    if (active_) {
        if (touched) {
            Stop();
            return;
        }
        ++frame_;
        timeline_.Apply(frame_, g_controls.keyDown);
        return;
    }
    bool held = touched;
    for (uint8_t key : g_controls.keyDown) held = held || key != 0;
    const bool onButtons =
        g_game.CurrentState() == GS_MENU && g_mainMenu.openScreen == SCREEN_BUTTONS;
    idleFrames_ = onButtons && !held ? idleFrames_ + 1 : 0;
    if (idleFrames_ >= kIdleFrames) {
        idleFrames_ = 0;
        Start();
    }
}

bool CDemo::Start() {
    const char* demo = datafiles::kDemos[played_++ % std::size(datafiles::kDemos)];
    solution_ = false;
    return Play(demo, LevelOf(demo).c_str(), true);
}

bool CDemo::StartSolution(const char* levelFile) {
    std::string name = levelFile;
    name = name.substr(name.find_last_of("\\/") + 1);
    const std::string keys = "solutions\\" + name.substr(0, name.rfind('.')) + ".keys";
    solution_ = true;
    if (Play(keys.c_str(), levelFile, false)) return true;
    solution_ = false;
    return false;
}

bool CDemo::Play(const char* keys, const char* level, bool levelStartsNow) {
    std::string path, error;
    timeline_ = CKeyTimeline();
    if (!ResolveDataPath(keys, path) || !timeline_.Load(path.c_str(), error)) {
        g_log.Write(loglevel::NotLoaded, "Cannot load %s", keys);
        return false;
    }
    lastFrame_ = timeline_.Events().empty() ? 0 : timeline_.Events().back().frame;
    std::memcpy(savedLevel_, g_game.levelFile, sizeof savedLevel_);
    std::strncpy(g_game.levelFile, level, sizeof g_game.levelFile - 1);
    g_game.levelFile[sizeof g_game.levelFile - 1] = '\0';
    // The timeline was recorded from a fresh start of the game: its seed,
    // then the draws of the one-time loading, then its level from frame 1.
    if (timeline_.HasSeed()) {
        SeedRandom(timeline_.Seed());
        for (uint64_t i = 0; i < g_game.DrawsInInit(); ++i) Random();
    }
    g_progress.remember = false;
    g_records.remember = false;
    g_controls.Clear();
    g_game.InstallStates({GS_START_GAME});
    // Its frame 1 is the frame whose step starts the level.
    frame_ = 0;
    if (levelStartsNow) timeline_.Apply(++frame_, g_controls.keyDown);
    active_ = true;
    return true;
}

void CDemo::AfterFrame() {
    if (!active_) return;
    if (solution_) {
        DrawSolutionLabel();
    } else {
        // The level's heads-up display fills the band above its cells: the logo stays under it.
        g_mainMenu.DrawButtons(CWorld::kGridTop);
    }
    // The level won, lost or played to the end of its keys: back to the menu.
    if (!IsPlayState(g_game.CurrentState()) || frame_ > lastFrame_ + 100) Stop();
}

void CDemo::Stop() {
    if (!active_) return;
    active_ = false;
    idleFrames_ = 0;
    std::memcpy(g_game.levelFile, savedLevel_, sizeof savedLevel_);
    g_progress.remember = true;
    g_records.remember = true;
    // Neither the demo's keys nor the key that ended it act in the menu.
    g_controls.Clear();
    // A solution was asked for in the levels menu, which comes back as it was.
    g_mainMenu.openScreen = solution_ ? SCREEN_LEVELS : SCREEN_BUTTONS;
    solution_ = false;
    g_gameSounds.BackToMenuMusic();
    g_game.InstallStates({GS_MENU, GS_MENU_FADE_OUT, GS_START_GAME});
}
