// The level's pictures: what its step composed, drawn, the black bands of
// the heads-up display, and the debug overlay. Drawing reads the level and
// changes nothing of it.
#pragma once

class CWorld;

// Draws the picture the world's last step composed, the bands and, when
// the world's debug switch is on, the debug overlay.
void DrawLevel(const CWorld& world);
// The debug overlay over the frame: Pimbo's and the enemies' cells, the
// counters, every cell's kind, the circles, the holes and the foot points.
void DrawLevelDebug(const CWorld& world);
