// Drawing animations with OpenGL: at once (the menus and screens), or the
// sprites a frame's picture holds (the level), and the textures of their frames.
#pragma once

#include "core/Anim.h"

class CPicture;
class CTexture;
struct SSprite;

// Draws frame `frame` (>= 0), the current frame and steps (-1), or the
// current frame without stepping (-2). Answers the current frame after the call.
int DrawAnim(CAnim& anim, int x, int y, bool flipX, bool flipY, int frame);
int DrawAnimRotated(CAnim& anim, int x, int y, bool flipX, bool flipY, int frame, float angle);
// Draws a sprite as its animation chose it; the animation is only read.
void DrawSprite(const SSprite& sprite);
// Draws the picture's sprites [from, to).
void DrawPicture(const CPicture& picture, int from, int to);
// The texture of an animation's frame, made on first use for the library as it stands.
CTexture& AnimTexture(const CAnim& anim, int frame);
// Gives back the textures of every frame whose image lies in `folder` (the
// menu's pictures, for one); each loads again when it is next drawn.
// Answers how many were given back.
int UnloadAnimTextures(const char* folder);
