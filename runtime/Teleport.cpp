// The level's start-and-exit teleport.
#include "runtime/Teleport.h"

#include "core/Anim.h"
#include "runtime/AnimNames.h"

void CTeleport::Init() {
    frontAnim = FindAnim(runtimeanims::kTeleportFront);
    backAnim = FindAnim(runtimeanims::kTeleportBack);
    offAnim = FindAnim(runtimeanims::kTeleportOff);
    // Open for the first 80 frames of the first level, so Pimbo is seen beaming in.
    open = true;
    exitEnabled = false;
    timer = 80;
}

void CTeleport::Step(CPicture& shown, bool front) {
    CAnim* anim = open ? (front ? frontAnim : backAnim) : (front ? nullptr : offAnim);
    if (anim) anim->Show(shown, kX, kY, false, false, -1);
    if (front) return;
    if (timer >= 1 && --timer == 0) open = !open;
    // Checked after the count, not instead of it: the frame the count runs
    // out must not show a closed exit open.
    if (timer < 1 && !exitEnabled) open = false;
}
