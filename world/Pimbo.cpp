// Pimbo's state machine: every state plays one animation for a fixed number
// of frames, and at its end the state requested meanwhile is entered.
#include "world/Pimbo.h"

#include "core/Anim.h"
#include "core/LevelSounds.h"
#include "core/Log.h"
#include "runtime/ParticleMgr.h"
#include "runtime/ThingMgr.h"
#include "world/World.h"

namespace {

// Turns keys into movement and work on the terrain, one step per Update. Controls passes wishes to
// Request, which stores them in nextState; SetState picks the animation and the number of steps;
// StepState moves him, works the ground and enters nextState when the steps run out. Forced
// changes such as a lost life first set canChange, because SetState otherwise returns without
// effect. The cell col, row is derived from x, y by RecomputeCell, so cell tests fit a new
// position only after that call. World y grows upwards, rows count downwards.
int Snap(int v) {
    // Rounds to the nearest multiple of 32, with a tie going down: 48 gives 63 / 32 * 32 = 32,
    // while 49 gives 64.
    return (v + 15) / 32 * 32;
}

// The stroke sound of a tool by its strength; none for other strengths.
ELevelSound DigSound(int strength) {
    switch (strength) {
    case 10:
        return LS_MATTOCK;
    case 20:
        return LS_SHOVEL;
    case 50:
        return LS_POWER_DRILL;
    default:
        return LS_NONE;
    }
}

ELevelSound HammerSound(int strength) {
    switch (strength) {
    case 10:
        return LS_HAMMER_SMALL;
    case 20:
        return LS_HAMMER_MEDIUM;
    case 50:
        return LS_HAMMER_BIG;
    default:
        return LS_NONE;
    }
}

} // namespace

void CPimbo::InitAnims() {
    // The current slot only refers to another slot; it is set again below.
    anims[PA_CURRENT] = nullptr;
    for (const auto& entry : worldanims::kPimbo) anims[entry.slot] = FindAnim(entry.name);
    for (int slot = 0; slot < PA_SLOTS; ++slot) {
        CAnim* anim = anims[slot];
        if (!anim || slot == PA_FOOTPRINT) continue;
        const bool small = slot == PA_RAINBOW || slot == PA_FREEZE;
        anim->width = 32;
        anim->height = small ? 32 : 64;
    }
    digAnim = anims[PA_MATTOCK];
    hammerAnim = anims[PA_HAMMER_SMALL];
    anims[PA_CURRENT] = anims[PA_STAND];
    blastBeamAnim = FindAnim(worldanims::kBlastBeam);
    blastAnim = FindAnim(worldanims::kBlast);
    g_log.Write(loglevel::Info, "Pimbo init done");
}

int CPimbo::AnimFrame() const {
    return Current() ? Current()->current : 0;
}
int CPimbo::AnimFrames() const {
    return Current() ? Current()->frameCount : 0;
}

int CPimbo::CentreX() const {
    const CAnim* anim = Current();
    return anim ? x + anim->xOffset + anim->width / 2 : x + 16;
}

// Adding 16 rounds x to the nearest column; the start at x 32, y 64 gives 48 / 32 = 1 and 336 / 32
// = 10. Division truncates towards zero, so y up to 431 still gives row 0 and the row turns
// negative from 432 on.
void CPimbo::RecomputeCell() {
    col = (x + 16) / 32;
    row = (400 - y) / 32;
}

// The playing direction is kept in the animation itself, so it is written on each use: climbing
// down leaves PA_LADDER reversed until climbing up clears it.
void CPimbo::UseAnim(int slot, bool reverse) {
    anims[PA_CURRENT] = anims[slot];
    if (Current()) Current()->reverse = reverse;
}

// Judges by terrain, stock and current state, and changes nothing. SetState asks this only about
// the default next state, so a direct call of SetState bypasses the tests for its own argument.
bool CPimbo::CanEnterState(int s) const {
    const CCellGrid& grid = g_world.grid;
    if (state == PS_LIFT) return s == PS_LIFT;
    if (s > PS_SHAFT_DROP) return true;
    const bool onLadder = direction == DIR_LADDER_UP || direction == DIR_LADDER_DOWN;
    const int front = direction == DIR_LEFT ? -1 : 1;
    switch (s) {
    case PS_WALK_RIGHT:
        return grid.CanEnter(col, row, 1, 0) || grid.IsDropCell(col, row, 1, 0);
    case PS_WALK_LEFT:
        return grid.CanEnter(col, row, -1, 0) || grid.IsDropCell(col, row, -1, 0);
    case PS_CLIMB_UP:
        return grid.CanEnter(col, row, 0, -1);
    case PS_CLIMB_DOWN:
        return grid.CanEnter(col, row, 0, 1);
    case PS_DIG:
        return !onLadder && grid.CanDig(col, row, front, 0);
    case PS_HAMMER:
        return !onLadder && grid.CanHammer(col, row, front, 0, state == PS_HAMMER);
    case PS_THROW:
        // A ball stays counted until it leaves the hand, so asking for a second throw during the
        // first takes two in stock.
        return state == PS_THROW ? baseballs > 1 : baseballs > 0;
    case PS_LADDER_OFF_RIGHT:
        return grid.CanEnter(col, row, 1, 0) || grid.IsDropCell(col, row, 1, 0) ||
               grid.HoleBelow(col, row, 1, 0);
    case PS_LADDER_OFF_LEFT:
        return grid.CanEnter(col, row, -1, 0) || grid.IsDropCell(col, row, -1, 0) ||
               grid.HoleBelow(col, row, -1, 0);
    case PS_LIFT:
        return grid.LiftKindIs(col, row, 0, 0, LIFT_BASE);
    case PS_SHAFT_DROP:
        return grid.LiftKindIs(col, row, 0, 1, LIFT_SHAFT);
    case PS_IDLE_RIGHT:
    case PS_IDLE_LEFT:
    case PS_STOP:
    case PS_LADDER_IDLE:
    case PS_TURN_RIGHT:
    case PS_TURN_LEFT:
    case PS_FALL:
    case PS_BEAM_OUT:
    case PS_BEAM_IN:
        return true;
    default:
        return false;
    }
}

// Returns whether s could be entered, which does not mean the wish was stored. Without a fallback,
// a wish made before the halfway point is dropped; with one it is stored at any point except in a
// fall. If s is barred the fallback is tried, and if that is barred too, nextState stays as it
// was.
bool CPimbo::Request(int s, int fallback) {
    const bool enterable = CanEnterState(s);
    if (state == PS_FALL) return enterable;
    if (fallback == kNoFallback && !halfway) return enterable;
    if (fallback != kNoFallback) fallbackState = fallback;
    if (enterable)
        nextState = s;
    else if (CanEnterState(fallbackState))
        nextState = fallbackState;
    return enterable;
}

void CPimbo::SetState(int s) {
    if (!canChange) return;
    if ((s == PS_FALL || s == PS_SHAFT_DROP) && (state == PS_FALL || state == PS_LIFT)) return;
    if ((s == PS_LIFT || s == PS_TELEPORT || s == PS_LAUNCH) && state == s) return;
    if (s == PS_WALK_RIGHT && direction == DIR_LEFT)
        s = PS_TURN_RIGHT;
    else if (s == PS_WALK_LEFT && direction == DIR_RIGHT)
        s = PS_TURN_LEFT;
    else if (s == PS_STOP)
        s = IdleFacing();

    bool keepsDirection = false;
    bool settled = false; // idle states may change again at once
    int next = s;
    int frames = -1; // -1: the animation's frame count
    switch (s) {
    case PS_WALK_RIGHT:
        UseAnim(PA_WALK, false);
        facingLeft = false;
        direction = DIR_RIGHT;
        frames = 32 / speedX;
        next = PS_IDLE_RIGHT;
        break;
    case PS_WALK_LEFT:
        UseAnim(PA_WALK, false);
        facingLeft = true;
        direction = DIR_LEFT;
        frames = 32 / speedX;
        next = PS_IDLE_LEFT;
        break;
    case PS_IDLE_RIGHT:
    case PS_IDLE_LEFT:
        UseAnim(PA_STAND, false);
        facingLeft = s == PS_IDLE_LEFT;
        direction = s == PS_IDLE_LEFT ? DIR_LEFT : DIR_RIGHT;
        settled = true;
        frames = 0;
        break;
    case PS_CLIMB_UP:
    case PS_CLIMB_DOWN:
        UseAnim(PA_LADDER, s == PS_CLIMB_DOWN);
        direction = s == PS_CLIMB_UP ? DIR_LADDER_UP : DIR_LADDER_DOWN;
        x = Snap(x);
        y = Snap(y);
        frames = 32 / speedY;
        next = PS_LADDER_IDLE;
        break;
    case PS_LADDER_IDLE:
        UseAnim(PA_LADDER_IDLE, false);
        direction = DIR_LADDER_UP;
        settled = true;
        frames = 0;
        break;
    case PS_TURN_RIGHT:
        UseAnim(PA_TURN_LEFT, false);
        facingLeft = false;
        direction = DIR_RIGHT;
        next = PS_IDLE_RIGHT;
        break;
    case PS_TURN_LEFT:
        UseAnim(PA_TURN_RIGHT, false);
        facingLeft = false;
        direction = DIR_LEFT;
        next = PS_IDLE_LEFT;
        break;
    case PS_DIG:
        anims[PA_CURRENT] = digAnim;
        keepsDirection = true;
        break;
    case PS_HAMMER:
        anims[PA_CURRENT] = hammerAnim;
        keepsDirection = true;
        break;
    case PS_FALL:
    case PS_SHAFT_DROP:
        UseAnim(PA_FALL, false);
        fallCounter = 0;
        PlayLevelSound(LS_PIMBO_DROP_TO_HOLE, x, y);
        keepsDirection = true;
        next = IdleFacing();
        break;
    case PS_THROW:
        UseAnim(PA_THROW, false);
        if (Current()) Current()->current = 0;
        keepsDirection = true;
        next = IdleFacing();
        break;
    case PS_LADDER_OFF_RIGHT:
        UseAnim(PA_IDLE, false);
        direction = DIR_RIGHT;
        next = PS_IDLE_RIGHT;
        break;
    case PS_LADDER_OFF_LEFT:
        UseAnim(PA_IDLE, false);
        facingLeft = true;
        direction = DIR_LEFT;
        next = PS_IDLE_LEFT;
        break;
    case PS_BEAM_OUT:
    case PS_BEAM_IN:
        UseAnim(PA_TRANSPORT, s == PS_BEAM_IN);
        keepsDirection = true;
        next = IdleFacing();
        break;
    case PS_LIFT:
        UseAnim(PA_STAND, false);
        fallCounter = 0;
        keepsDirection = true;
        if (SLift* lift = g_world.FindLift(col, row)) {
            lift->riding = true;
            g_world.ridingLift = lift;
        }
        break;
    case PS_TELEPORT:
        UseAnim(PA_TELEPORT, false);
        keepsDirection = true;
        next = IdleFacing();
        break;
    case PS_LAUNCH:
        UseAnim(PA_FALL, true);
        fallCounter = 0;
        keepsDirection = true;
        break;
    default:
        return;
    }
    state = s;
    step = 0;
    steps = frames >= 0 ? frames : AnimFrames();
    if (keepsDirection) facingLeft = direction == DIR_LEFT;
    halfway = settled;
    canChange = settled;
    // The default next state is asked for with itself as the fallback; unlike
    // a key's request it is not ignored while falling.
    fallbackState = next;
    if (CanEnterState(next)) nextState = next;
}

void CPimbo::WalkFrame(int frame, bool mirrored) {
    if (AnimFrame() != frame) return;
    LeaveFootprint(frame == 0 ? 3 : 0, mirrored);
    PlayLevelSound(frame == 0 ? LS_WALK_STEP_1 : LS_WALK_STEP_2, x, y);
    g_world.counts.meters += 0.7f;
}

void CPimbo::LeaveFootprint(int raise, bool mirrored) {
    if (g_world.grid.FootprintLevel(x, y) < 0.5f) return;
    SParticle* print = g_particles.Add(x + 10, y + raise, anims[PA_FOOTPRINT], 150, 30);
    print->layer = 1;
    print->mirrorX = mirrored;
}

// Moves 8 pixels a call, so four calls make one cell, and looks for ground only at a positive
// multiple of 4, on a cell boundary. With ground two rows down, counts 0 to 7 move him 64 pixels
// and at count 8 he lands. The value -1 reports the landing to StepState.
void CPimbo::Fall() {
    if (g_world.grid.IsStandable(col, row, 0, 0) && fallCounter >= 4 && fallCounter % 4 == 0) {
        fallCounter = -1;
        step = steps;
    } else if (fallCounter == -1) {
        step = steps;
    } else {
        y -= 8;
        RecomputeCell();
        ++fallCounter;
    }
}

// Works like Fall turned upwards, with the same counter: the ride ends on a cell boundary where
// the cell is no longer a lift cell.
void CPimbo::RideLift() {
    SLift* lift = g_world.ridingLift;
    if ((!g_world.grid.IsLiftCell(col, row, 0, 0) && fallCounter >= 4 && fallCounter % 4 == 0) ||
        fallCounter == -1) {
        fallCounter = -1;
        step = steps;
        canChange = true;
        state = PS_IDLE_RIGHT; // leaves the ride, so that the idle state may be entered
        SetState(direction != DIR_LEFT ? PS_IDLE_RIGHT : PS_IDLE_LEFT);
        if (lift) lift->riding = false;
        return;
    }
    y += 8;
    RecomputeCell();
    ++fallCounter;
    if (lift) lift->y = y - 32;
}

void CPimbo::StepState() {
    CCellGrid& grid = g_world.grid;
    switch (state) {
    case PS_WALK_RIGHT:
    case PS_WALK_LEFT:
        WalkFrame(0, state == PS_WALK_LEFT);
        WalkFrame(7, state == PS_WALK_LEFT);
        x += state == PS_WALK_RIGHT ? speedX : -speedX;
        break;
    case PS_TURN_RIGHT:
    case PS_TURN_LEFT:
        if (AnimFrame() == 2) {
            LeaveFootprint(3, true);
            PlayLevelSound(LS_WALK_STEP_1, x, y);
        }
        if (AnimFrame() == 5) {
            LeaveFootprint(0, false);
            PlayLevelSound(LS_WALK_STEP_2, x, y);
        }
        break;
    case PS_CLIMB_UP:
    case PS_CLIMB_DOWN:
        if (AnimFrame() == 1) PlayLevelSound(LS_LADDER_STEP_1, x, y);
        if (AnimFrame() == 8) PlayLevelSound(LS_LADDER_STEP_2, x, y);
        y += state == PS_CLIMB_UP ? speedY : -speedY;
        g_world.counts.meters += 0.3f;
        break;
    case PS_DIG:
        if (AnimFrame() == AnimFrames() / 2) {
            if (SCell* target = grid.HoleTarget(col, row, direction == DIR_LEFT))
                if (CCellGrid::DigAt(*target, digStrength)) ++g_world.counts.holes;
            PlayLevelSound(DigSound(digStrength), x, y);
        }
        break;
    case PS_HAMMER:
        if (AnimFrame() == AnimFrames() / 2) {
            g_world.HammerAt(col, row, direction == DIR_LEFT, hammerStrength);
            PlayLevelSound(HammerSound(hammerStrength), x, y);
        }
        break;
    case PS_FALL:
    case PS_SHAFT_DROP:
        Fall();
        break;
    case PS_THROW:
        if (baseballs < 1) {
            canChange = true;
            SetState(IdleFacing());
            return;
        }
        if (AnimFrame() == 16) {
            if (direction != DIR_LEFT)
                g_world.baseballs.Throw(x + 32, y + 48, 16, 1);
            else
                g_world.baseballs.Throw(x, y + 48, -16, 1);
            --baseballs;
            canChange = true;
            SetState(IdleFacing());
            PlayLevelSound(LS_THROW_BALL, x, y);
            return;
        }
        break;
    case PS_LIFT:
        RideLift();
        if (state != PS_LIFT) return;
        break;
    case PS_TELEPORT:
        if (AnimFrame() == 3) grid.NextTeleport(col, row, x, y);
        break;
    case PS_LAUNCH:
        if (y >= 448) {
            canChange = true;
            SetState(PS_FALL);
            return;
        }
        y += 16;
        RecomputeCell();
        ++fallCounter;
        break;
    default:
        break;
    }
    halfway = step >= steps / 2;
    ++step;
    if (step < steps) return;
    // A drop down a lift shaft is a fall: it ends where it lands, never after
    // the fall animation's frames, which would leave Pimbo between two floors.
    const bool falling = state == PS_FALL || state == PS_SHAFT_DROP;
    if (falling && fallCounter != -1) return;
    if (falling && g_world.IsOverHole()) {
        fallCounter = 0;
        return;
    }
    canChange = true;
    SetState(nextState);
}

// He moves first, then his cell is derived, and only then are footing, items and the exit judged
// at the new place. A stun suspends all of it, so protection does not run down meanwhile.
void CPimbo::Update() {
    if (stunTimer >= 1) {
        --stunTimer;
        return;
    }
    if (protection > 0) --protection;
    StepState();
    RecomputeCell();
    // Below the bottom row there is nothing to land on: a fall out of the
    // play field costs a life, protected or not.
    if (row >= CCellGrid::kRows) {
        protection = 0;
        LoseLife();
        return;
    }
    CCellGrid& grid = g_world.grid;
    const bool carried = state == PS_LIFT || state == PS_LAUNCH;
    // SetState refuses this while a timed state is running, so he drops once canChange is true;
    // the test is repeated on each update.
    if (grid.IsDropCell(col, row, 0, 0) && !carried) SetState(PS_FALL);
    // Above the grid (launched) there is no cell to stand on or fall through.
    if (CCellGrid::Inside(col, row)) {
        if (grid.At(col, row).kind == CELL_NO_FOOTING && !carried)
            SetState(PS_FALL);
        else if (grid.Below(col, row).kind == CELL_NO_FOOTING && state == PS_LADDER_IDLE)
            SetState(PS_LADDER_OFF_RIGHT);
        SCell& cell = grid.At(col, row);
        // A charge lying in his cell is his own: it is not picked up again.
        if (cell.hasItem && cell.item && cell.item->droppable && !cell.isBomb && !cell.isMine) {
            PickUp(cell.item);
            cell.hasItem = false;
        }
    }
    CTeleport& teleport = g_world.teleport;
    // The exit is the start position and must be met to the pixel, not just by cell. Clearing both
    // teleport flags below keeps the win from being counted again on the next update.
    if (x == 32 && y == 64 && g_world.Playing() && teleport.open && teleport.exitEnabled) {
        canChange = true;
        SetState(PS_BEAM_OUT);
        // For level makers and the replay tests: the one line that says a level was won.
        g_log.Write(loglevel::Info, "Level completed after %d frames", g_world.counts.timeFrames);
        g_world.outcome = OUTCOME_LEVEL_WON;
        teleport.open = false;
        teleport.exitEnabled = false;
        teleport.timer = 80;
    }
    if (lives < 1 && g_world.Playing()) g_world.outcome = OUTCOME_LIVES_LOST;
}

void CPimbo::LoseLife() {
    if (protection > 0) return;
    x = 32;
    y = 64;
    anims[PA_CURRENT] = anims[PA_STAND];
    canChange = true;
    SetState(PS_IDLE_RIGHT);
    --lives;
    ++g_world.counts.livesLost;
    protection = 100;
    for (int i = 0; i < g_world.lifts.count; ++i) g_world.lifts.lifts[i].riding = false;
    LoseItems();
    Update();
}

void CPimbo::GiveUp() {
    // With the exit open the level is as good as won: a new life would start
    // on the exit and win it at once.
    if (g_world.teleport.open && g_world.teleport.exitEnabled) return;
    protection = 0;
    LoseLife();
}

// canChange is forced so that the fall can cut into a running state; SetState still refuses to
// restart a fall or break off a ride.
void CPimbo::FallIntoHole() {
    canChange = true;
    SetState(PS_FALL);
    if (holeBonus) g_world.score += 200;
}

void CPimbo::Controls(bool right, bool left, bool up, bool down, bool digDown, bool digWasDown) {
    const bool onLadder = direction == DIR_LADDER_UP || direction == DIR_LADDER_DOWN;
    if (right) {
        if (onLadder)
            Request(PS_LADDER_OFF_RIGHT);
        else
            Request(direction == DIR_RIGHT ? PS_WALK_RIGHT : PS_TURN_RIGHT);
    } else if (left) {
        if (onLadder)
            Request(PS_LADDER_OFF_LEFT);
        else
            Request(direction == DIR_RIGHT ? PS_TURN_LEFT : PS_WALK_LEFT);
    }
    CCellGrid& grid = g_world.grid;
    if (up) {
        // Pads and teleports go straight to SetState, ladders and lifts through Request. The lift
        // is tried only where climbing is barred, because Request returns false only then.
        if (grid.IsLaunchPad(col, row, 0, 0))
            SetState(PS_LAUNCH);
        else if (grid.IsTeleport(col, row, 0, 0))
            SetState(PS_TELEPORT);
        else if (!Request(PS_CLIMB_UP))
            Request(PS_LIFT);
    } else if (down) {
        if (grid.IsTeleport(col, row, 0, 0))
            SetState(PS_TELEPORT);
        else if (!Request(PS_CLIMB_DOWN))
            Request(PS_SHAFT_DROP);
    }
    // Only the press counts, as the state repeats itself while the key is held; the hammer is used
    // where nothing can be dug. After the release, the wish to stop is made on each call and is
    // taken once the stroke is half done.
    if (digDown && !digWasDown)
        Request(PS_DIG, PS_HAMMER);
    else if (!digDown && (state == PS_DIG || state == PS_HAMMER))
        Request(PS_STOP);
}

void CPimbo::Freeze() {
    stunTimer = 20;
    g_particles.Add(x, y, anims[PA_FREEZE], 1, 0, 1);
}
