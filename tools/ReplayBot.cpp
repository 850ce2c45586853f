// A scripted player that records winning key timelines for the levels'
// replay tests. It plays one level in-process exactly as the game replays a
// timeline (same seed, same frames) and writes the keys it pressed. Game rules
// that change how the random numbers are drawn make old timelines lose; this
// records new ones (scripts/record-replays.sh). As a newcomer it measures how
// forgiving a level is (scripts/newcomer-report.sh).
#include "app/Game.h"
#include "app/GameSnapshot.h"
#include "core/Anim.h"
#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemyType.h"
#include "engine/Controls.h"
#include "menus/Options.h"
#include "platform/KeyCodes.h"
#include "runtime/ThingMgr.h"
#include "tools/UnseenPlay.h"
#include "world/World.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// The weapon keys act when they are let go: a press is held one frame.
enum EKey { K_RIGHT, K_LEFT, K_UP, K_DOWN, K_DIG, K_BALL, K_MINE, K_BLAST, K_BOMB, K_COUNT };
uint8_t Code(int k) {
    const int slots[K_COUNT] = {KEY_RIGHT,      KEY_LEFT,      KEY_UP,        KEY_DOWN,     KEY_DIG,
                                KEY_THROW_BALL, KEY_DROP_MINE, KEY_USE_BLAST, KEY_DROP_BOMB};
    return g_options.keys[slots[k]];
}

bool want[K_COUNT];
bool held[K_COUNT];
std::string timeline;
int frame = 0;
std::vector<int> priority; // enemy slots in the order to hunt them
int lureState = 0;
// A second hole dug while the first waits full; the search plays stretches
// with and without them.
bool spareHoles = true;
constexpr int kSpareDanger = 6; // no enemy nearer than this (Danger's cells)
constexpr int kSpareReach = 40; // the spare hole's cell at most this far (Bfs cost)

CWorld& W() {
    return g_world;
}
CPimbo& P() {
    return g_world.pimbo;
}

bool Standable(int c, int r) {
    if (!CCellGrid::Inside(c, r)) return false;
    const int k = W().grid.At(c, r).kind;
    return k == 1 || k == 2;
}
bool HoleUnder(int c, int r) {
    return W().grid.Below(c, r).holeDepth != 0 || W().grid.At(c, r).dropCell;
}
// Pimbo's own mine, live: stepping on it costs him a life.
bool ArmedMine(int c, int r) {
    if (!CCellGrid::Inside(c, r)) return false;
    const SCell& cell = W().grid.At(c, r);
    return cell.hasItem && cell.isMine && cell.mineArmed;
}

bool Dangerous(const SEnemy& e) {
    if (!e.active || e.operation == OP_FALL || e.operation == OP_KILL) return false;
    // Trapped in a hole too shallow to hammer it through: it will climb out.
    if (e.operation == OP_TRAPPED) return !e.hole || e.hole->holeDepth < e.health;
    return true;
}

// A cell that a falling iceberg may reach soon: it may pass through any
// floor, so every row below it counts, four rows deep.
bool UnderIceberg(int c, int r) {
    for (const SIceberg& iceberg : W().iceberg.icebergs) {
        if (!iceberg.active || iceberg.vy > -1.0f) continue;
        const int w = iceberg.anim ? iceberg.anim->width : 0;
        const int h = iceberg.anim ? iceberg.anim->height : 0;
        const int ic = static_cast<int>(iceberg.x + w / 2) / 32;
        const int ir = (400 - static_cast<int>(iceberg.y) - h - h / 2) / 32;
        if (std::abs(ic - c) <= 1 && ir <= r && r - ir <= 4) return true;
    }
    return false;
}

// A cell an enemy is in or about to step into.
bool Threatened(int c, int r) {
    if (UnderIceberg(c, r)) return true;
    const CEnemyList& list = W().enemies;
    for (int i = 0; i < list.count; ++i) {
        const SEnemy& e = list.enemies[i];
        if (!Dangerous(e)) continue;
        const int ex = (e.x + 16) / 32, ey = (400 - e.y) / 32;
        // Pimbo is two cells tall: his head is in the row above.
        if ((ey == r || ey == r - 1) && std::abs(ex - c) <= 1) return true;
        if (ex == c && (ey == r + 1 || ey == r - 2)) return true;
        // Climbing towards the cell along a ladder.
        if (std::abs(ex - c) <= 1 && e.heading == 3 && ey < r && r - ey <= 4) return true;
        if (std::abs(ex - c) <= 1 && e.heading == 2 && ey > r && ey - r <= 3) return true;
        // Coming towards the cell along the row: within 24 frames of it.
        const int speed = std::max(1, e.type->speedX);
        const int gap = std::abs(32 * c - e.x) - 32;
        if (ey == r && gap / speed < 24 &&
            ((e.heading == 1 && ex < c) || (e.heading == 0 && ex > c)))
            return true;
    }
    return false;
}

// On the row of a swinging enemy that faces this way across a gap it cannot
// walk: it would keep Pimbo stunned for good.
bool Exposed(int c, int r) {
    const CEnemyList& list = W().enemies;
    for (int i = 0; i < list.count; ++i) {
        const SEnemy& e = list.enemies[i];
        if (!Dangerous(e) || !e.type->Swings()) continue;
        const int ex = (e.x + 16) / 32, ey = (400 - e.y) / 32;
        if (ey != r || e.heading > 1) continue;
        const bool towards = (e.heading == 1 && ex < c) || (e.heading == 0 && ex > c);
        if (!towards) continue;
        const int front = ex + (e.heading == 1 ? 1 : -1);
        if (!CCellGrid::Inside(front, r) || W().grid.At(front, r).baseKind == 0) return true;
    }
    return false;
}

// Top of a lift shaft from a lift base.
bool LiftTop(int c, int r, int& tr) {
    if (W().grid.At(c, r).liftKind != 2) return false;
    int rr = r - 1;
    while (rr >= 0 && W().grid.At(c, rr).liftKind == 1) --rr;
    if (rr < 0 || !Standable(c, rr)) return false;
    tr = rr;
    return true;
}

int LandRow(int c, int r) {
    for (int rr = r + 1; rr <= 10; ++rr) {
        const int k = W().grid.At(c, rr).kind;
        if (k == 1 || k == 2) return rr;
    }
    return 11;
}

enum { A_DROP_RIGHT = K_COUNT, A_DROP_LEFT };

struct SNode {
    int c, r;
};
int dist[20][11];
SNode from[20][11];
int how[20][11];

void Bfs(int sc, int sr, bool safe) {
    for (auto& col : dist)
        for (int& d : col) d = -1;
    std::vector<SNode> q;
    // Dijkstra-lite: drops cost more; use repeated relaxation, the graph is tiny.
    int cost[20][11];
    for (auto& col : cost)
        for (int& d : col) d = 1 << 29;
    cost[sc][sr] = 0;
    dist[sc][sr] = 0;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int c = 0; c < 20; ++c)
            for (int r = 0; r < 11; ++r) {
                if (cost[c][r] >= (1 << 29)) continue;
                auto go = [&](int nc, int nr, int action, int step) {
                    if (!CCellGrid::Inside(nc, nr) || ArmedMine(nc, nr)) return;
                    if (safe && Threatened(nc, nr)) return;
                    if (cost[c][r] + step < cost[nc][nr]) {
                        cost[nc][nr] = cost[c][r] + step;
                        dist[nc][nr] = cost[nc][nr];
                        from[nc][nr] = {c, r};
                        how[nc][nr] = action;
                        changed = true;
                    }
                };
                const SCell& here = W().grid.At(c, r);
                for (int dx : {-1, 1}) {
                    const int nc = c + dx;
                    if (Standable(nc, r) && !HoleUnder(nc, r))
                        go(nc, r, dx > 0 ? K_RIGHT : K_LEFT, 5);
                    // Dig a hole in front and fall through it.
                    if (CCellGrid::Inside(nc, r) && here.kind != 2 && r < 10) {
                        const SCell& t = W().grid.At(nc, r);
                        const SCell& b = W().grid.At(nc, r + 1);
                        if (t.diggable && Standable(nc, r) && !b.enemyInHole && !t.hasItem) {
                            const int land = LandRow(nc, r);
                            if (land <= 10) go(nc, land, dx > 0 ? A_DROP_RIGHT : A_DROP_LEFT, 120);
                        }
                    }
                }
                if (here.kind == 2 && r > 0 && W().grid.At(c, r - 1).kind == 2)
                    go(c, r - 1, K_UP, 9);
                if (r < 10 && W().grid.At(c, r + 1).kind == 2) go(c, r + 1, K_DOWN, 9);
                if (here.objectKind == 1) {
                    int x, y;
                    W().grid.NextTeleport(c, r, x, y);
                    go((x + 16) / 32, (400 - y) / 32, K_UP, 20);
                }
                // A launch pad throws Pimbo above the field; he falls back
                // onto the first floor of the column.
                if (here.objectKind == OBJECT_LAUNCH_PAD) {
                    const int land = LandRow(c, -1);
                    if (land <= 10) go(c, land, K_UP, 30);
                }
                int tr;
                if (LiftTop(c, r, tr)) go(c, tr, K_UP, 20);
                if (r < 10 && W().grid.At(c, r + 1).liftKind == 1) {
                    int base = r + 1;
                    while (base < 10 && W().grid.At(c, base).liftKind == 1) ++base;
                    if (W().grid.At(c, base).liftKind == 2) go(c, base, K_DOWN, 20);
                }
            }
    }
}

// The first action of the path to (tc, tr); -1 when there is none or we are there,
// -2 when the next cell is too dangerous now.
int FirstStep(int tc, int tr, bool safe = true) {
    Bfs(P().col, P().row, safe);
    if (dist[tc][tr] < 0 && safe) Bfs(P().col, P().row, false);
    if (dist[tc][tr] <= 0) return -1;
    SNode n{tc, tr};
    while (!(from[n.c][n.r].c == P().col && from[n.c][n.r].r == P().row)) n = from[n.c][n.r];
    if (safe && P().protection <= 10 && Threatened(n.c, n.r)) return -2;
    return how[n.c][n.r];
}

bool Idle() {
    const int s = P().state;
    return s == PS_IDLE_RIGHT || s == PS_IDLE_LEFT || s == PS_LADDER_IDLE;
}

bool pressedLast = false;
void Press(int k) {
    if (pressedLast) return; // one frame up between presses
    want[k] = true;
}

bool FacingLeft() {
    return P().direction == DIR_LEFT;
}
bool OnGround() {
    return P().direction == DIR_LEFT || P().direction == DIR_RIGHT;
}

// Faces the given way; true when already facing it.
bool Face(bool left) {
    if (OnGround() && FacingLeft() == left) return true;
    Press(left ? K_LEFT : K_RIGHT);
    return false;
}

void Act(int action) {
    if (action < K_COUNT) {
        Press(action);
        return;
    }
    const bool left = action == A_DROP_LEFT;
    if (!Face(left)) return;
    SCell* hole = W().grid.HoleTarget(P().col, P().row, left);
    if (hole && hole->holeDepth < 100)
        want[K_DIG] = true;
    else
        Press(left ? K_LEFT : K_RIGHT);
}

constexpr int kStrokeFrames = 10; // a stroke of the mattock, Space held

struct SSite {
    bool ok = false;
    int hole = 0, row = 0, stance = 0;
    bool faceLeft = false;
};
SSite spare; // the spare hole being dug, when ok

// A new hole at (hc, r) dug from the stance would part Pimbo from a hole
// beyond it on the floor, and from the hammering of what falls in there.
bool CutsOff(int hc, int r, int stance) {
    const int away = hc > stance ? 1 : -1;
    for (int c = hc + away; CCellGrid::Inside(c, r) && W().grid.At(c, r).baseKind != 0; c += away)
        if (W().grid.Below(c, r).holeDepth != 0) return true;
    return false;
}

// The best hole to trap the enemy in and the cell to dig it from; a spare
// hole is one still to dig, other than `besides`.
SSite FindSite(const SEnemy& e, int& bestScore, const SSite* besides = nullptr) {
    SSite best;
    bestScore = 1 << 30;
    const int r = e.row;
    if (r < 0 || r > 9) return best;
    Bfs(P().col, P().row, false);
    for (int hc = 0; hc < 20; ++hc) {
        const SCell& top = W().grid.At(hc, r);
        const SCell& hole = W().grid.At(hc, r + 1);
        if (!top.diggable || top.baseKind != 1 || hole.enemyInHole) continue;
        // A spare hole keeps both its sides free for the hammer.
        const auto holeBeside = [r](int c) { return CCellGrid::Inside(c, r) && HoleUnder(c, r); };
        if (besides &&
            (hole.holeDepth >= 100 || (r == besides->row && std::abs(hc - besides->hole) < 3) ||
             holeBeside(hc - 1) || holeBeside(hc + 1)))
            continue;
        if (LandRow(hc, r) - r < 3) continue;
        if (std::abs(hc - e.col) < 2 && (hole.holeDepth < 100 || e.operation == OP_TRAPPED))
            continue;
        const bool enemyRight = e.col > hc;
        const int stance = enemyRight ? hc - 1 : hc + 1;
        if (!Standable(stance, r) || HoleUnder(stance, r) || dist[stance][r] < 0 ||
            Exposed(stance, r))
            continue;
        if (hole.holeDepth < 100 && CutsOff(hc, r, stance)) continue;
        bool path = true;
        for (int c = std::min(hc, e.col); c <= std::max(hc, e.col); ++c)
            if (W().grid.At(c, r).baseKind == 0 || (c != hc && W().grid.Below(c, r).enemyInHole))
                path = false;
        if (!path) continue;
        // An enemy coming this way must not reach the hole before it is
        // full: a shallow hole only holds it a while, and keeps it alive.
        const bool towards = (e.heading == 1 && e.col < hc) || (e.heading == 0 && e.col > hc);
        if (towards && hole.holeDepth < 100 && e.operation != OP_TRAPPED) {
            const int stroke = std::max(1, P().digStrength);
            const int strokes = (100 - hole.holeDepth + stroke - 1) / stroke;
            const int arrival = std::abs(32 * hc - e.x) / std::max(1, e.type->speedX);
            if (arrival < dist[stance][r] + kStrokeFrames * strokes) continue;
        }
        const int score = dist[stance][r] + 10 * std::abs(hc - e.col) + (100 - hole.holeDepth);
        if (score < bestScore) {
            bestScore = score;
            best.ok = true;
            best.hole = hc;
            best.row = r;
            best.stance = stance;
            best.faceLeft = !enemyRight;
        }
    }
    return best;
}

// Nearest dangerous enemy, in cells (rows count double).
int Danger(int c, int r) {
    int best = 99;
    const CEnemyList& list = W().enemies;
    for (int i = 0; i < list.count; ++i) {
        const SEnemy& e = list.enemies[i];
        if (!Dangerous(e)) continue;
        const int ex = (e.x + 16) / 32, ey = (400 - e.y) / 32;
        int d = std::abs(ex - c) + 2 * std::min(std::abs(ey - r), std::abs(ey - (r - 1)));
        if (ey == r && ((e.heading == 1 && ex < c) || (e.heading == 0 && ex > c))) d -= 1;
        best = std::min(best, d);
    }
    return best;
}

// Steps away from an enemy that comes too close.
bool Flee() {
    if (P().protection > 10 || !Threatened(P().col, P().row)) return false;
    const int c = P().col, r = P().row;
    // Out from under an iceberg first, then away from the enemies.
    auto danger = [](int nc, int nr) { return Danger(nc, nr) - (UnderIceberg(nc, nr) ? 50 : 0); };
    int bestKey = -1, bestDanger = danger(c, r);
    auto consider = [&](int nc, int nr, int key) {
        if (ArmedMine(nc, nr)) return;
        const int d = danger(nc, nr);
        if (d > bestDanger) {
            bestDanger = d;
            bestKey = key;
        }
    };
    for (int dx : {-1, 1})
        if (Standable(c + dx, r) && !HoleUnder(c + dx, r))
            consider(c + dx, r, dx > 0 ? K_RIGHT : K_LEFT);
    if (W().grid.At(c, r).kind == 2 && r > 0 && W().grid.At(c, r - 1).kind == 2)
        consider(c, r - 1, K_UP);
    if (r < 10 && W().grid.At(c, r + 1).kind == 2) consider(c, r + 1, K_DOWN);
    if (r < 10 && W().grid.At(c, r + 1).liftKind == 1) consider(c, 10, K_DOWN);
    int tr;
    if (LiftTop(c, r, tr)) consider(c, tr, K_UP);
    if (W().grid.At(c, r).objectKind == 1) {
        int x, y;
        W().grid.NextTeleport(c, r, x, y);
        consider((x + 16) / 32, (400 - y) / 32, K_UP);
    }
    if (bestKey < 0) return false;
    Press(bestKey);
    return true;
}

int EnemyCol(const SEnemy& e) {
    return (e.x + 16) / 32;
}
int EnemyRow(const SEnemy& e) {
    return (400 - e.y) / 32;
}
bool Walking(const SEnemy& e) {
    return Dangerous(e) && e.heading <= 1 && e.operation != OP_TRAPPED;
}

bool Armed() {
    return P().blasts > 0 || P().baseballs > 0 || P().mines > 0;
}

// An enemy no hole can take where it walks now: only a weapon can.
bool Untrappable(const SEnemy& e) {
    int score;
    return Walking(e) && !FindSite(e, score).ok;
}

// Fires along Pimbo's row at an enemy no hole can take, or at one too close
// to get away from: a blast takes every enemy in the row, a ball the first
// one in front, and a mine waits in front of him for one coming his way.
bool UseWeapon() {
    if (!OnGround() || !Armed()) return false;
    const int c = P().col, r = P().row;
    const CEnemyList& list = W().enemies;
    for (int i = 0; i < list.count; ++i) {
        const SEnemy& e = list.enemies[i];
        if (!Walking(e) || EnemyRow(e) != r) continue;
        const int gap = std::abs(EnemyCol(e) - c);
        const bool cornered = gap <= 2 && P().protection <= 10;
        if (!cornered && !Untrappable(e)) continue;
        if (P().blasts > 0) {
            Press(K_BLAST);
            return true;
        }
        const bool left = EnemyCol(e) < c;
        // The throw takes a moment: a ball only at an enemy two cells off or more.
        if (P().baseballs > 0 && gap >= 2) {
            if (Face(left)) Press(K_BALL);
            return true;
        }
        const int front = c + (left ? -1 : 1);
        if (P().mines > 0 && gap >= 3 && W().grid.CanEnter(c, r, left ? -1 : 1, 0) &&
            !W().grid.IsDropCell(c, r, left ? -1 : 1, 0) && !W().grid.At(front, r).hasItem) {
            if (Face(left)) Press(K_MINE);
            return true;
        }
    }
    return false;
}

// With a weapon in hand Pimbo goes to the row of an enemy no hole can take,
// three cells off it or more, and waits there for a shot.
bool Ambush() {
    if (!Armed()) return false;
    const CEnemyList& list = W().enemies;
    int bc = -1, br = -1, best = 1 << 30;
    for (int i = 0; i < list.count; ++i) {
        const SEnemy& e = list.enemies[i];
        if (!Untrappable(e)) continue;
        const int er = EnemyRow(e);
        if (er < 0 || er > 10) continue;
        Bfs(P().col, P().row, true);
        for (int c = 0; c < 20; ++c) {
            if (!Standable(c, er) || HoleUnder(c, er) || dist[c][er] < 0 || Exposed(c, er) ||
                std::abs(c - EnemyCol(e)) < 3)
                continue;
            if (dist[c][er] < best) {
                best = dist[c][er];
                bc = c;
                br = er;
            }
        }
    }
    if (bc < 0) return false;
    if (P().col == bc && P().row == br) return true;
    const int k = FirstStep(bc, br);
    if (k >= 0) Act(k);
    return k != -1;
}

bool WeaponLying() {
    for (const SLooseThing& thing : W().looseThings.things)
        if (thing.active && thing.kind &&
            (thing.kind->bomb || thing.kind->blast || thing.kind->mine || thing.kind->baseball))
            return true;
    return false;
}

// The enemy's floor, as far as it walks it, has no cell to dig a deep
// enough hole in and no ladder away: no hole will ever take it.
bool NeverTrapped(const SEnemy& e) {
    const int r = EnemyRow(e);
    if (!Walking(e) || e.type->Teleports() || r < 0 || r > 9) return false;
    for (int away : {-1, 1})
        for (int c = EnemyCol(e); CCellGrid::Inside(c, r) && W().grid.At(c, r).baseKind != 0;
             c += away) {
            const SCell& cell = W().grid.At(c, r);
            if (cell.kind == 2 || W().grid.At(c, r + 1).kind == 2) return false;
            if (cell.diggable && LandRow(c, r) - r >= 3) return false;
        }
    return true;
}

// Only enemies no hole will take are left, and no weapon to take them
// with: the game cannot be won from here. A dying enemy may still drop one.
bool DeadEnd() {
    if (Armed() || WeaponLying()) return false;
    bool any = false;
    const CEnemyList& list = W().enemies;
    for (int i = 0; i < list.count; ++i) {
        const SEnemy& e = list.enemies[i];
        if (!e.active) continue;
        if (!NeverTrapped(e)) return false;
        any = true;
    }
    return any;
}

// Weapons that dead enemies dropped: Pimbo picks up those lying a dozen
// steps away at most, or anywhere when an enemy is left that only a weapon
// can take.
bool CollectWeapon() {
    bool needed = false;
    const CEnemyList& list = W().enemies;
    for (int i = 0; i < list.count && !Armed(); ++i) needed |= Untrappable(list.enemies[i]);
    const int reach = needed ? 1 << 20 : 60;
    Bfs(P().col, P().row, true);
    int bc = -1, br = -1, best = reach + 1;
    for (const SLooseThing& thing : W().looseThings.things) {
        if (!thing.active || !thing.kind || thing.restCount < 10) continue;
        const SThing& kind = *thing.kind;
        if (!kind.bomb && !kind.blast && !kind.mine && !kind.baseball) continue;
        // The cell from which Pimbo touches the thing's pick-up circle.
        const int height = kind.anim ? kind.anim->height : 0;
        const int c = (static_cast<int>(thing.x) + 4) / 32;
        const int r = (412 - static_cast<int>(thing.y) - height) / 32;
        if (!CCellGrid::Inside(c, r) || !Standable(c, r) || dist[c][r] <= 0) continue;
        if (dist[c][r] < best) {
            best = dist[c][r];
            bc = c;
            br = r;
        }
    }
    if (bc < 0) return false;
    const int k = FirstStep(bc, br);
    if (k >= 0) Act(k);
    return k != -1;
}

// A fast chaser on a floor that Pimbo enters by a teleport: the hole beside
// the teleport is dug in short visits while the chaser runs to the far end,
// and Pimbo leaves before it turns; it is pulled to the near end first from below.
bool Lure(SEnemy& e) {
    if (e.type->speedX < 4) return false;
    const int R = e.row;
    int tc = -1;
    for (int c = 0; c < 20; ++c)
        if (W().grid.At(c, R).objectKind == 1) tc = c;
    if (tc < 0) return false;
    int bx, by;
    W().grid.NextTeleport(tc, R, bx, by);
    const int bc = (bx + 16) / 32, br = (400 - by) / 32;
    int hc = -1;
    for (int c : {tc - 1, tc + 1})
        if (CCellGrid::Inside(c, R) && W().grid.At(c, R).diggable && LandRow(c, R) - R >= 3) hc = c;
    if (hc < 0) return false;
    const SCell& hole = W().grid.At(hc, R + 1);
    if (hole.holeDepth >= 100) return false;
    const int away = hc < tc ? 0 : 1; // the chaser's heading away from the hole
    int farEnd = hc;
    while (CCellGrid::Inside(farEnd + (away ? 1 : -1), R) &&
           W().grid.At(farEnd + (away ? 1 : -1), R).baseKind != 0)
        farEnd += away ? 1 : -1;
    const int ec = e.col;
    const bool headingAway = e.heading == away;
    const int fromFar = std::abs(ec - farEnd);
    if (P().row == R && P().col == tc) {
        const bool leave = !headingAway || fromFar <= 1;
        if (P().state == PS_DIG) {
            if (!leave) want[K_DIG] = true;
            return true;
        }
        if (!Idle()) return true;
        if (leave) {
            lureState = 0;
            Press(K_UP);
            return true;
        }
        if (Face(hc < tc)) want[K_DIG] = true;
        return true;
    }
    if (P().row == R) return false;
    if (P().col == bc && P().row == br && lureState == 1) {
        if (!Idle()) return true;
        if (headingAway && std::abs(ec - tc) >= 2 && fromFar >= 3) {
            Press(K_UP);
            return true;
        }
        if (fromFar <= 2) lureState = 0; // too late: pull it back first
        return true;
    }
    if (lureState == 0) {
        // Stand below the near end until the chaser comes over.
        if (std::abs(ec - tc) <= 1) {
            lureState = 1;
        } else {
            const int k = FirstStep(tc, br);
            if (k >= 0) Act(k);
            return true;
        }
    }
    const int k = FirstStep(bc, br);
    if (k >= 0) Act(k);
    return true;
}

// Goes to the site and digs its hole. An untouched hole is bombed when
// Pimbo has a bomb: it comes out full at once when the fuse is out.
void WorkAt(const SSite& site) {
    const SCell& top = W().grid.At(site.hole, site.row);
    const SCell& hole = W().grid.At(site.hole, site.row + 1);
    if (P().bombs > 0 && hole.holeDepth == 0 && !top.hasItem) {
        if (P().col == site.hole && P().row == site.row) {
            Press(K_BOMB);
        } else {
            const int k = FirstStep(site.hole, site.row);
            if (k >= 0) Act(k);
        }
        return;
    }
    if (P().col != site.stance || P().row != site.row) {
        const int k = FirstStep(site.stance, site.row);
        if (k >= 0) Act(k);
        return;
    }
    if (!Face(site.faceLeft)) return;
    // A bomb lies on the cell: its fuse does the digging.
    if (hole.holeDepth < 100 && !top.hasItem && !Threatened(P().col, P().row)) want[K_DIG] = true;
}

// The spare hole chosen before is still to dig.
bool SpareStillWanted() {
    if (!spare.ok) return false;
    const SCell& hole = W().grid.At(spare.hole, spare.row + 1);
    return hole.holeDepth < 100 && !hole.enemyInHole;
}

void Decide() {
    for (bool& k : want) k = false;
    const int state = g_game.CurrentState();
    if (state == GS_RESULTS) {
        if (g_game.tally.frame == g_game.tally.frames && !held[K_DIG]) want[K_DIG] = true;
        return;
    }
    if (state != GS_PLAY) return;
    CEnemyList& list = W().enemies;

    // Busy with the tool: go on while it serves.
    if (P().state == PS_DIG || P().state == PS_HAMMER) {
        SCell* t = W().grid.HoleTarget(P().col, P().row, FacingLeft());
        if (!t) return;
        if (P().protection <= 10 && Danger(P().col, P().row) <= 2) return; // stop and get away
        if (t->enemyInHole && t->trappedEnemy && t->trappedEnemy->active &&
            t->trappedEnemy->operation == OP_TRAPPED && t->holeDepth >= t->trappedEnemy->health) {
            want[K_DIG] = true;
            return;
        }
        if (!t->enemyInHole && t->holeDepth < 100 && P().state == PS_DIG &&
            !Threatened(P().col, P().row))
            want[K_DIG] = true;
        return;
    }
    if (!Idle()) return;
    if (UseWeapon() || Flee()) return;
    if (Exposed(P().col, P().row)) {
        Bfs(P().col, P().row, false);
        int bc = -1, br = -1, bd = 1 << 30;
        for (int c = 0; c < 20; ++c)
            for (int r = 0; r < 11; ++r)
                if (dist[c][r] > 0 && dist[c][r] < bd && !Exposed(c, r) && !Threatened(c, r)) {
                    bd = dist[c][r];
                    bc = c;
                    br = r;
                }
        if (bc >= 0) {
            const int k = FirstStep(bc, br);
            if (k >= 0) {
                Act(k);
                return;
            }
        }
    }

    bool any = false;
    for (int i = 0; i < list.count; ++i) any |= list.enemies[i].active != 0;
    if (!any) {
        const int k = FirstStep(1, 10, false);
        if (k >= 0) Act(k);
        return;
    }
    // A trapped enemy: hammer it through.
    for (int i = 0; i < list.count; ++i) {
        SEnemy& e = list.enemies[i];
        // Only a hole at least as deep as the enemy's health lets the hammer finish it.
        if (!e.active || e.operation != OP_TRAPPED || !e.hole || e.hole->holeDepth < e.health)
            continue;
        const int hc = e.hole->col, r = e.hole->row - 1;
        if (P().row == r && (P().col == hc - 1 || P().col == hc + 1)) {
            if (Face(P().col == hc + 1)) want[K_DIG] = true;
            return;
        }
        for (int sc : {hc - 1, hc + 1}) {
            if (!Standable(sc, r) || HoleUnder(sc, r)) continue;
            const int k = FirstStep(sc, r);
            if (k >= 0) Act(k);
            if (k != -1) return;
        }
    }
    if (CollectWeapon()) return;
    bool onlyKey = true;
    for (int i = 0; i < list.count; ++i)
        if (Dangerous(list.enemies[i]) && !list.enemies[i].type->isKey) onlyKey = false;
    SSite site;
    int bestScore = 1 << 30;
    for (int i = 0; i < list.count; ++i) {
        SEnemy& e = list.enemies[i];
        // Walking enemies, and those sitting in a hole too shallow to finish
        // them: a full hole beside it waits for them when they climb out.
        if (!Dangerous(e) || (e.heading > 1 && e.operation != OP_TRAPPED)) continue;
        if (e.type->isKey && !onlyKey) continue;
        // Hunt in the given order: only the first living one in the list.
        if (!priority.empty()) {
            int first = -1;
            for (int slot : priority)
                if (slot < list.count && list.enemies[slot].active) {
                    first = slot;
                    break;
                }
            if (first >= 0 && first != i) continue;
        }
        if (Lure(e)) return;
        int score;
        const SSite s = FindSite(e, score);
        if (s.ok && score < bestScore) {
            bestScore = score;
            site = s;
        }
    }
    if (!site.ok) {
        if (Ambush()) return;
        // Nobody to trap where they are: wait where the enemies are farthest.
        Bfs(P().col, P().row, true);
        int bc = -1, br = -1, best = Danger(P().col, P().row) + 2;
        for (int c = 0; c < 20; ++c)
            for (int r = 0; r < 11; ++r) {
                if (dist[c][r] <= 0 || HoleUnder(c, r) || Exposed(c, r)) continue;
                const int d = std::min(Danger(c, r), 12) * 10 - dist[c][r] / 10;
                if (d > best * 10) {
                    best = d / 10;
                    bc = c;
                    br = r;
                }
            }
        if (bc >= 0) {
            const int k = FirstStep(bc, br);
            if (k >= 0) Act(k);
        }
        return;
    }
    const SCell& hole = W().grid.At(site.hole, site.row + 1);
    // While the hole waits full for its enemy, a spare one is dug nearby.
    if (hole.holeDepth >= 100 && spareHoles && Danger(P().col, P().row) >= kSpareDanger) {
        if (!SpareStillWanted()) {
            int score;
            spare = SSite{};
            for (int i = 0; i < list.count; ++i) {
                const SEnemy& e = list.enemies[i];
                if (!Walking(e)) continue;
                const SSite s = FindSite(e, score, &site);
                if (s.ok && dist[s.stance][s.row] <= kSpareReach) {
                    spare = s;
                    break;
                }
            }
        }
        if (spare.ok) {
            WorkAt(spare);
            return;
        }
    }
    spare = SSite{};
    WorkAt(site);
}

// Retries from checkpoints. At the start of each stretch of play the bot
// keeps a snapshot of the game and of itself and plays on; should it lose a
// life beyond the first one (with "strict", "safe" and "clean": any life;
// with "clean" also: stand more than 100 frames without a key; with "safe"
// and "clean" also: be left with no way to win) before the stretch ends, it
// goes back to the snapshot and tries the stretch again, this time standing
// still for a few frames first, hunting in another order and with or without
// spare holes, which sends the enemies (and the random draws) elsewhere. When
// every attempt fails, the stretch before is tried again in the same way;
// only the first stretch of "retry" and "strict" accepts its loss, and a
// search for a solution to show stops at the time limit or after
// kSearchAttempts attempts. The snapshots are copies in memory: a forked copy
// of the process for each stretch cost more than the play itself, the
// kernel's work growing with every stretch the copies stood on.
constexpr int kStretch = 100;
constexpr int kAttempts = 8;
constexpr int kRetryExit = 3;
int waitUntil = 0;      // the bot stands still until this frame
int stretchEnd = 0;     // a lost life before this frame is retried
bool retriesOn = false; // the word "retry" after the hunting order
int livesKept = 4;      // a life lost below this many is played again
// A solution to show: "safe" and "clean" give up a game not won by the
// time limit; "clean" also measures the stretches without a key.
bool inTime = false;
bool noIdle = false;
constexpr int kTimeLimit = 6000; // the level's time bar: icebergs fall after it
constexpr int kLongestIdle = 100;
constexpr int kSearchAttempts = 6000;
int searchAttempts = 0;
int idleSince = -1; // since this frame no key is held; -1 while one is, or before the first

// What the run has seen so far; main's loop keeps it.
struct SRun {
    int wonAt = 0;
    bool leftResults = false;
    int kills = 0;
    int lastLives = 0;
    std::string deaths;
};
SRun run;

// The scripted player's own state, kept beside the game's in a checkpoint.
struct SBotState {
    bool want[K_COUNT] = {};
    bool held[K_COUNT] = {};
    std::string timeline;
    int frame = 0;
    std::vector<int> priority;
    int lureState = 0;
    bool spareHoles = true;
    SSite spare;
    int idleSince = -1;
    int dist[20][11] = {};
    SNode from[20][11] = {};
    int how[20][11] = {};
    bool pressedLast = false;
    int waitUntil = 0;
    int stretchEnd = 0;
    SRun run;
};

void SaveBot(SBotState& to) {
    std::copy(std::begin(want), std::end(want), to.want);
    std::copy(std::begin(held), std::end(held), to.held);
    to.timeline = timeline;
    to.frame = frame;
    to.priority = priority;
    to.lureState = lureState;
    to.spareHoles = spareHoles;
    to.spare = spare;
    to.idleSince = idleSince;
    std::memcpy(to.dist, dist, sizeof dist);
    std::copy(&from[0][0], &from[0][0] + 20 * 11, &to.from[0][0]);
    std::memcpy(to.how, how, sizeof how);
    to.pressedLast = pressedLast;
    to.waitUntil = waitUntil;
    to.stretchEnd = stretchEnd;
    to.run = run;
}

void LoadBot(const SBotState& saved) {
    std::copy(std::begin(saved.want), std::end(saved.want), want);
    std::copy(std::begin(saved.held), std::end(saved.held), held);
    timeline = saved.timeline;
    frame = saved.frame;
    priority = saved.priority;
    lureState = saved.lureState;
    spareHoles = saved.spareHoles;
    spare = saved.spare;
    idleSince = saved.idleSince;
    std::memcpy(dist, saved.dist, sizeof dist);
    std::copy(&saved.from[0][0], &saved.from[0][0] + 20 * 11, &from[0][0]);
    std::memcpy(how, saved.how, sizeof how);
    pressedLast = saved.pressedLast;
    waitUntil = saved.waitUntil;
    stretchEnd = saved.stretchEnd;
    run = saved.run;
}

struct SCheckpoint {
    CGameSnapshot game;
    SBotState bot;
    int attempt = 0;
};
// The checkpoints of the stretches being tried, the latest last.
std::vector<std::unique_ptr<SCheckpoint>> checkpoints;

// Goes back to the checkpoint and plays its next attempt from there: each
// attempt waits a little longer and hunts in another order.
void BeginAttempt(SCheckpoint& checkpoint) {
    checkpoint.game.Restore();
    LoadBot(checkpoint.bot);
    const int attempt = checkpoint.attempt;
    waitUntil = frame + 4 * attempt;
    stretchEnd = frame + kStretch;
    spareHoles = attempt % 2 == 0;
    if (attempt > 0) {
        if (priority.empty())
            for (int slot = 0; slot < W().enemies.fileCount; ++slot) priority.push_back(slot);
        if (!priority.empty())
            std::rotate(priority.begin(), priority.begin() + attempt % priority.size(),
                        priority.end());
    }
    std::fprintf(stderr, "frame %d attempt %d\n", frame, attempt);
}

// At the start of a stretch.
void Checkpoint() {
    checkpoints.push_back(std::make_unique<SCheckpoint>());
    SCheckpoint& checkpoint = *checkpoints.back();
    checkpoint.game.Take();
    SaveBot(checkpoint.bot);
    BeginAttempt(checkpoint);
}

// A life was lost that the stretch must not lose: the next attempt of the
// latest checkpoint, or of the one before when it has none left. False
// when there is nothing left to try.
bool Retry() {
    while (!checkpoints.empty()) {
        SCheckpoint& checkpoint = *checkpoints.back();
        if (inTime && ++searchAttempts > kSearchAttempts) return false;
        if (++checkpoint.attempt < kAttempts) {
            BeginAttempt(checkpoint);
            return true;
        }
        if (checkpoint.bot.frame > kStretch) {
            checkpoints.pop_back();
            continue;
        }
        // A solution to show accepts no loss at all.
        if (inTime) return false;
        // The first stretch accepts its loss and plays on from its start.
        checkpoint.game.Restore();
        LoadBot(checkpoint.bot);
        waitUntil = frame;
        stretchEnd = 0;
        checkpoints.pop_back();
        return true;
    }
    return false;
}

// The newcomer: a player new to the game decides as the bot does, but what
// he sees of the enemies is kNewcomerDelay frames old (where they walk, when
// one turns, falls into a hole or climbs out), and he taps Space once a
// stroke instead of holding it. His own steps he knows at once: a late hand
// on his own walk would only overshoot every ladder. Holding Space lands a
// stroke every ten frames (the tool's animation); his taps land one every
// kNewcomerTap frames, so a full hole or a hammering takes him 70% longer.
// And now and then his finger misses: one press in kNewcomerMissOneIn comes
// kNewcomerMissFrames late. The misses are his own dice, seeded by the game's
// seed, not the game's generator, so the game draws as it would.
// Whether such a player wins with lives to spare measures a level that teaches.
constexpr int kNewcomerDelay = 10; // frames between an enemy's move and his seeing it
constexpr int kNewcomerTap = 17;   // frames from one press of Space to the next
constexpr int kNewcomerTapHold = 3;
constexpr int kNewcomerMissOneIn = 8;
constexpr int kNewcomerMissFrames = 6;
bool newcomer = false;
uint32_t fumbleDice = 1;        // the newcomer's own dice, from the seed
int fumbledUntil[K_COUNT] = {}; // a missed press of the key goes down at this frame

bool Fumbles() {
    fumbleDice ^= fumbleDice << 13;
    fumbleDice ^= fumbleDice >> 17;
    fumbleDice ^= fumbleDice << 5;
    return fumbleDice % kNewcomerMissOneIn == 0;
}
std::deque<std::vector<SEnemy>> seen; // the enemies of the last frames, oldest first
int lastTap = -kNewcomerTap;

// Decides on the enemies as they were kNewcomerDelay frames ago: they stand
// in for the real ones while the bot decides.
void DecideLate() {
    CEnemyList& list = W().enemies;
    seen.emplace_back(list.enemies.get(), list.enemies.get() + list.count);
    if (static_cast<int>(seen.size()) > kNewcomerDelay + 1) seen.pop_front();
    const std::vector<SEnemy>& late = seen.front();
    if (static_cast<int>(late.size()) != list.count) {
        Decide();
    } else {
        std::unique_ptr<SEnemy[]> real = std::move(list.enemies);
        list.enemies = std::make_unique<SEnemy[]>(late.size());
        std::copy(late.begin(), late.end(), list.enemies.get());
        Decide();
        list.enemies = std::move(real);
    }
    if (want[K_DIG]) {
        if (frame - lastTap >= kNewcomerTap) lastTap = frame;
        want[K_DIG] = frame - lastTap < kNewcomerTapHold;
    }
    for (int k = 0; k < K_COUNT; ++k) {
        if (want[k] && !held[k] && frame >= fumbledUntil[k] && Fumbles())
            fumbledUntil[k] = frame + kNewcomerMissFrames;
        if (frame < fumbledUntil[k]) want[k] = false;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(
            stderr, "usage: b2replaybot DATA_DIR LEVEL SEED OUT [MAX_FRAMES] [HUNT_ORDER] "
                    "[retry|strict|safe|clean|newcomer]\n"
                    "  LEVEL as the game names it (Levels\\level01.lvl); HUNT_ORDER lists enemy\n"
                    "  slots to go after first, such as 3,4,1,2 (\"\" for none); retry plays each\n"
                    "  stretch again in which a second life is lost, strict each one in which any\n"
                    "  life is lost; safe as strict, giving up at frame 6000 or after 6000\n"
                    "  attempts, clean also plays again each stretch with more than 100 frames\n"
                    "  without a key; newcomer plays straight through, seeing the\n"
                    "  enemies 10 frames late and tapping Space slowly. Exit 0 when the level\n"
                    "  was won.\n");
        return 2;
    }
    const uint32_t seed = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
    const std::string mode = argc > 7 ? argv[7] : "";
    noIdle = mode == "clean";
    inTime = mode == "safe" || noIdle;
    retriesOn = mode == "retry" || mode == "strict" || inTime;
    if (mode == "strict" || inTime) livesKept = 5;
    newcomer = mode == "newcomer";
    fumbleDice = seed * 2654435761u + 1;
    const int maxFrames = argc > 5 ? std::atoi(argv[5]) : 15000;
    if (argc > 6)
        for (const char* p = argv[6]; *p; ++p)
            if (*p >= '0' && *p <= '9') priority.push_back(*p - '0');
    if (chdir(argv[1]) != 0) return 2;
    if (!BeginUnseenPlay(argv[2], seed)) return 1;

    timeline = "seed " + std::to_string(seed) + "\n";
    run.lastLives = P().lives;
    bool retriesLeft = true;
    bool resumed = false; // the frame of a checkpoint, played again from it
    for (frame = 1; frame <= maxFrames; ++frame) {
        if (retriesOn && !resumed && frame % kStretch == 1 && g_game.CurrentState() == GS_PLAY)
            Checkpoint();
        resumed = false;
        if (frame < waitUntil)
            for (bool& k : want) k = false;
        else if (newcomer)
            DecideLate();
        else
            Decide();
        pressedLast = false;
        const bool heldBefore = std::find(std::begin(held), std::end(held), true) != std::end(held);
        // Measured as the replays' quality test does: a key going down ends
        // the stretch too late when it comes more than kLongestIdle frames on.
        const bool stoodAbout = idleSince >= 0 && frame - idleSince > kLongestIdle;
        for (int k = 0; k < K_COUNT; ++k) {
            if (want[k] == held[k]) continue;
            if (want[k] && k != K_DIG) pressedLast = true;
            held[k] = want[k];
            g_controls.keyDown[Code(k)] = want[k] ? 1 : 0;
            timeline +=
                std::to_string(frame) + (want[k] ? " down " : " up ") + KeyCodeName(Code(k)) + "\n";
        }
        if (std::find(std::begin(held), std::end(held), true) != std::end(held))
            idleSince = -1;
        else if (heldBefore)
            idleSince = frame;
        g_game.Frame();
        int dead = 0;
        for (int i = 0; i < W().enemies.count; ++i)
            if (!W().enemies.enemies[i].active && W().enemies.enemies[i].type) ++dead;
        run.kills = std::max(run.kills, dead);
        const int state = g_game.CurrentState();
        // Back to a checkpoint: the frame it was taken in runs again.
        const auto retry = [&retriesLeft, &resumed] {
            retriesLeft = Retry();
            resumed = true;
            --frame;
        };
        if (!run.wonAt && state == GS_EXIT_EFFECT) {
            // A new life starts on the exit: a win in the frame of a lost life
            // is a death, not a solution.
            if (P().lives < run.lastLives) {
                if (retriesOn && frame < stretchEnd) {
                    retry();
                    if (!retriesLeft) break;
                    continue;
                }
                run.deaths += std::to_string(frame) + " (on the exit),";
                break;
            }
            run.wonAt = frame;
        }
        // A final level goes from the results to the all-levels screen.
        if (state == GS_NEXT_LEVEL || state == GS_RESULTS_FADE_OUT || state == GS_ALL_LEVELS)
            run.leftResults = true;
        if (run.leftResults && state != GS_RESULTS_FADE_OUT && state != GS_RESULTS) break;
        if (inTime && !run.wonAt && frame > kTimeLimit) {
            retriesLeft = false;
            break;
        }
        // The first life may go; losing another is played again; a clean
        // solution plays again a stretch in which Pimbo stands about.
        const bool lostLife = P().lives < run.lastLives && P().lives < livesKept;
        const bool stuck = inTime && frame % kStretch == 0 && state == GS_PLAY && DeadEnd();
        if ((lostLife || stuck || (noIdle && stoodAbout && !run.wonAt)) && frame < stretchEnd) {
            retry();
            if (!retriesLeft) break;
            continue;
        }
        if (P().lives < run.lastLives) run.deaths += std::to_string(frame) + ",";
        run.lastLives = P().lives;
        if (P().lives < 1) break;
    }
    if (!retriesLeft) {
        EndUnseenPlay();
        return kRetryExit;
    }
    // Let go of what is held.
    for (int k = 0; k < K_COUNT; ++k)
        if (held[k]) timeline += std::to_string(frame + 1) + " up " + KeyCodeName(Code(k)) + "\n";
    const bool won = run.wonAt && run.leftResults;
    std::printf("RESULT won=%d kills=%d lives=%d won_at=%d end=%d deaths=%s\n", won ? 1 : 0,
                run.kills, P().lives, run.wonAt, frame, run.deaths.c_str());
    if (FILE* out = std::fopen(argv[4], "w")) {
        std::fputs(timeline.c_str(), out);
        std::fclose(out);
    }
    EndUnseenPlay();
    return won ? 0 : 1;
}
