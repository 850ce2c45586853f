// How exactly a level's solution must be played: for presses sampled along a
// winning key timeline, how many frames early or late that press (its key
// going down and up again) may come and the rest of the timeline still win
// without losing more lives. A generous level forgives a press by a dozen
// frames; a press with a window of two frames asks for a machine. The
// difficulty report prints the tightest window beside the solution's length.
#include "app/Game.h"
#include "app/GameSnapshot.h"
#include "app/Replay.h"
#include "engine/Controls.h"
#include "tools/UnseenPlay.h"
#include "world/World.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kWidest = 16; // frames tried each way; a wider window counts as 16

struct SOutcome {
    bool won = false;
    int wonAt = 0;
    int lives = 0;
};

// Plays events from the game's present frame `from` to `until`, the level's
// win ending it early; a life lost below `livesFloor` ends it as a loss.
SOutcome Play(const std::vector<SKeyEvent>& events, int from, int until, int livesFloor) {
    SOutcome outcome;
    size_t next = 0;
    while (next < events.size() && events[next].frame < from) ++next;
    for (int frame = from; frame <= until; ++frame) {
        for (; next < events.size() && events[next].frame == frame; ++next)
            g_controls.keyDown[events[next].key] = events[next].down ? 1 : 0;
        g_game.Frame();
        if (g_world.pimbo.lives < livesFloor) return outcome;
        if (g_game.CurrentState() == GS_EXIT_EFFECT) {
            outcome.won = true;
            outcome.wonAt = frame;
            outcome.lives = g_world.pimbo.lives;
            return outcome;
        }
    }
    return outcome;
}

// The event that lets go of the key the press at `down` put down.
size_t ReleaseOf(const std::vector<SKeyEvent>& events, size_t down) {
    for (size_t i = down + 1; i < events.size(); ++i)
        if (events[i].key == events[down].key) return events[i].down ? events.size() : i;
    return events.size();
}

// The timeline with the press at `down` (and its release) moved by `shift`
// frames, or empty when that would carry it past the key's neighbouring events
// or before the frame `earliest`.
std::vector<SKeyEvent> Shifted(const std::vector<SKeyEvent>& events, size_t down, int shift,
                               int earliest) {
    const size_t up = ReleaseOf(events, down);
    if (up == events.size()) return {};
    const int first = events[down].frame + shift, last = events[up].frame + shift;
    if (first < earliest) return {};
    for (size_t i = 0; i < events.size(); ++i) {
        if (i == down || i == up || events[i].key != events[down].key) continue;
        if (i < down && events[i].frame >= first) return {};
        if (i > up && events[i].frame <= last) return {};
    }
    std::vector<SKeyEvent> moved = events;
    moved[down].frame = first;
    moved[up].frame = last;
    std::stable_sort(moved.begin(), moved.end(),
                     [](const SKeyEvent& a, const SKeyEvent& b) { return a.frame < b.frame; });
    return moved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: b2solution DATA_DIR LEVEL KEYS [PRESSES]\n"
                     "  Plays the winning key timeline KEYS on LEVEL (as the game names it,\n"
                     "  Levels\\level01.lvl) and, for PRESSES presses spread along it (default\n"
                     "  12), how many frames each may come early or late and still win.\n"
                     "  Prints one line: SOLUTION won_at= presses= keys= window_min=\n"
                     "  window_median= (frames, at most %d each way).\n",
                     kWidest);
        return 2;
    }
    CKeyTimeline timeline;
    std::string error;
    if (!timeline.Load(argv[3], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const size_t sampled = argc > 4 ? static_cast<size_t>(std::max(1, std::atoi(argv[4]))) : 12;
    if (chdir(argv[1]) != 0) return 2;
    if (!BeginUnseenPlay(argv[2], timeline.HasSeed() ? timeline.Seed() : 1)) return 1;

    const std::vector<SKeyEvent>& events = timeline.Events();
    std::vector<size_t> presses;
    std::set<uint8_t> keys;
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].down && ReleaseOf(events, i) < events.size()) {
            presses.push_back(i);
            keys.insert(events[i].key);
        }
    // The presses are tried in the order they come, each from a copy of the
    // game a little before it: play up to there only once.
    std::vector<size_t> tried;
    for (size_t k = 0; k < std::min(sampled, presses.size()); ++k)
        tried.push_back(
            presses[(k * presses.size() + presses.size() / 2) / std::min(sampled, presses.size())]);
    // Snapshots hold a level in play: up to the frame that shows it first.
    int at = 1; // the next frame to play
    size_t next = 0;
    for (; at < 200 && g_game.CurrentState() != GS_PLAY; ++at) {
        for (; next < events.size() && events[next].frame == at; ++next)
            g_controls.keyDown[events[next].key] = events[next].down ? 1 : 0;
        g_game.Frame();
    }
    SOutcome best;
    std::vector<int> windows;
    CGameSnapshot before;
    for (size_t down : tried) {
        const int from = std::max(at, events[down].frame - kWidest - 1);
        if (from > at) {
            std::vector<SKeyEvent> upTo; // the solution as it plays up to `from`
            for (const SKeyEvent& e : events)
                if (e.frame < from) upTo.push_back(e);
            Play(upTo, at, from - 1, 0);
            at = from;
        }
        before.Take();
        if (!best.won) {
            best = Play(events, at, events.back().frame + 600, 0);
            if (!best.won) {
                std::printf("SOLUTION won=0\n");
                return 1;
            }
        }
        int window = 1;
        for (int direction : {-1, 1})
            for (int shift = 1; shift <= kWidest; ++shift) {
                const std::vector<SKeyEvent> moved = Shifted(events, down, direction * shift, at);
                if (moved.empty()) break;
                before.Restore();
                const SOutcome outcome = Play(moved, at, best.wonAt + 600, best.lives);
                if (!outcome.won || outcome.lives < best.lives) break;
                ++window;
            }
        before.Restore();
        windows.push_back(window);
    }
    if (!best.won) { // nothing was pressed
        std::printf("SOLUTION won=0\n");
        return 1;
    }
    std::sort(windows.begin(), windows.end());
    std::printf("SOLUTION won=1 won_at=%d presses=%zu keys=%zu window_min=%d window_median=%d\n",
                best.wonAt, presses.size(), keys.size(), windows.empty() ? 0 : windows.front(),
                windows.empty() ? 0 : windows[windows.size() / 2]);
    EndUnseenPlay();
    return 0;
}
