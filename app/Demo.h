// The demo: after 30 seconds untouched on the main menu's buttons, the game
// plays one of its shipped winning replays behind the buttons, until any key.
// The same player shows a level's solution, asked for in the levels menu.
// Neither remembers anything: no options, no progress.
#pragma once

#include "app/Replay.h"
#include "menus/MenuRequest.h"

#include <cstdint>

class CDemo {
public:
    // 30 seconds of 47 ms frames.
    static constexpr int kIdleFrames = 639;

    // Before the game's frame. touched: a key or pad went down since the
    // last frame. Counts the untouched frames on the menu's buttons, starts
    // a demo, ends one that was touched, and applies the demo's keys.
    void BeforeFrame(bool touched);
    // After the game's frame: the menu's buttons over the demo, and its end
    // when its level is over.
    void AfterFrame();
    // Plays the shipped winning replay of levelFile ("Levels\level05.lvl"
    // plays "solutions\level05.keys"); any key ends it, back in the levels menu.
    bool StartSolution(const char* levelFile);
    bool Active() const { return active_; }
    bool ShowingSolution() const { return active_ && solution_; }
    // Back to the main menu, with no key held.
    void Stop();

private:
    bool Start();
    // Plays the timeline at `keys` on `level`. `levelStartsNow`: the
    // level starts in this frame's step (the demo, started before it);
    // otherwise in the next one's (a solution, asked for during the step).
    bool Play(const char* keys, const char* level, bool levelStartsNow);

    bool active_ = false;
    bool solution_ = false;
    int idleFrames_ = 0;
    int frame_ = 0;                        // the demo's own frame, from 1
    int lastFrame_ = 0;                    // its timeline's last event
    int played_ = 0;                       // demos started, to take the next one each time
    char savedLevel_[kLevelPathSize] = {}; // the level New Game had before
    CKeyTimeline timeline_;
};

extern CDemo g_demo;
