// Drawing animations with OpenGL: a sprite as its animation chose it, a
// frame's picture, and the textures of the library's frames.
#include "engine/AnimDraw.h"

#include "core/Picture.h"
#include "engine/Texture.h"

#include <GL/gl.h>

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// One axis of a quad: its two edges and the texture coordinates there.
struct SQuadSpan {
    double from, to;
    double texFrom, texTo;
};

// Narrows the span to the texels [first, last) of a texture `size` texels
// long, with one texel to spare on each side for linear filtering. False
// when none of them lies in the span.
bool ClipSpan(SQuadSpan& span, int first, int last, int size) {
    const double a = span.texFrom * size, b = span.texTo * size;
    // Beyond the texture's ends clamping repeats the edge texels: such spans stay whole.
    if (a == b || std::min(a, b) < 0 || std::max(a, b) > size) return true;
    const double low = std::max<double>(first - 1, std::min(a, b));
    const double high = std::min<double>(last + 1, std::max(a, b));
    if (low >= high) return false;
    const double perTexel = (span.to - span.from) / (b - a);
    const double from = span.from;
    span.from = from + ((a < b ? low : high) - a) * perTexel;
    span.to = from + ((a < b ? high : low) - a) * perTexel;
    return true;
}

// The window rectangle (x, y, width, height) around a rectangle of the
// current drawing space, through the current matrices and viewport, one
// pixel to spare on each side. False when it cannot be told (a perspective).
bool WindowBox(double x0, double y0, double x1, double y1, GLint box[4]) {
    GLfloat model[16], projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, model);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double low[2] = {1e30, 1e30}, high[2] = {-1e30, -1e30};
    for (const double x : {x0, x1}) {
        for (const double y : {y0, y1}) {
            double eye[4], clip[4];
            for (int r = 0; r < 4; ++r) eye[r] = model[r] * x + model[4 + r] * y + model[12 + r];
            for (int r = 0; r < 4; ++r)
                clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] +
                          projection[8 + r] * eye[2] + projection[12 + r] * eye[3];
            if (clip[3] <= 0) return false;
            for (int axis = 0; axis < 2; ++axis) {
                const double window =
                    viewport[axis] + (clip[axis] / clip[3] + 1) * 0.5 * viewport[2 + axis];
                low[axis] = std::min(low[axis], window);
                high[axis] = std::max(high[axis], window);
            }
        }
    }
    for (int axis = 0; axis < 2; ++axis) {
        box[axis] = static_cast<GLint>(std::floor(low[axis])) - 1;
        box[2 + axis] = static_cast<GLint>(std::ceil(high[axis])) + 1 - box[axis];
    }
    return true;
}

} // namespace

namespace {

// Whether the sprite's blending leaves a pixel unchanged under a clear texel.
bool BlendsAwayClearTexels(const SSprite& sprite) {
    // A texel with alpha 0 leaves the pixel as it was when the source is
    // weighed by its alpha, and blending is on.
    return sprite.blendSrc == GL_SRC_ALPHA &&
           (sprite.blendDst == GL_ONE_MINUS_SRC_ALPHA || sprite.blendDst == GL_ONE) &&
           glIsEnabled(GL_BLEND);
}

// Sets a scissor around what the sprite's frame can show of the quad; false
// when none is set.
bool ScissorToVisible(const SSprite& sprite, const CTexture& texture, int left, int right,
                      int bottom, int top, float s0, float s1, float t0, float t1) {
    // Most pictures are a figure on a clear field, and a software renderer
    // pays for every clear texel it blends. A scissor around the texels that
    // can show keeps it off the rest; the quad itself is drawn whole, so
    // every pixel it changes comes out as it did. Small quads are not worth
    // the queries.
    const STexelRect& seen = texture.Visible();
    const double area = static_cast<double>(right - left) * (top - bottom);
    if (area < 64 * 64 || sprite.shear != 0 || texture.Width() <= 0 ||
        glIsEnabled(GL_SCISSOR_TEST) || !BlendsAwayClearTexels(sprite))
        return false;
    SQuadSpan across{static_cast<double>(left), static_cast<double>(right), s0, s1};
    SQuadSpan up{static_cast<double>(bottom), static_cast<double>(top), t0, t1};
    const bool shows = ClipSpan(across, seen.left, seen.right, texture.Width()) &&
                       ClipSpan(up, seen.bottom, seen.top, texture.Height());
    GLint box[4] = {0, 0, 0, 0};
    if (shows) {
        if (std::abs((across.to - across.from) * (up.to - up.from)) > 0.8 * area) return false;
        if (!WindowBox(across.from, up.from, across.to, up.to, box)) return false;
    }
    glScissor(box[0], box[1], box[2], box[3]);
    glEnable(GL_SCISSOR_TEST);
    return true;
}

// The textures of the library's frames, made as they are first drawn: one
// list per animation, for the library as it stands.
class CAnimTextures {
public:
    CTexture& For(const CAnim& anim, int frame) {
        if (generation_ != g_anims.Generation() ||
            lists_.size() != static_cast<size_t>(g_anims.Count())) {
            lists_.clear();
            lists_.resize(static_cast<size_t>(g_anims.Count()));
            generation_ = g_anims.Generation();
        }
        SList& list = lists_[static_cast<size_t>(anim.index)];
        // An animation's frame count may grow after its first picture (a
        // test shortens one and gives it back): the list follows it.
        if (frame >= list.count) {
            list.count = std::max(anim.frameCount, frame + 1);
            list.textures = std::make_unique<CTexture[]>(static_cast<size_t>(list.count));
            for (int f = 0; f < list.count && f < anim.frameCount; ++f)
                list.textures[f].SetName(anim.frames[f].image.c_str());
        }
        return list.textures[frame];
    }
    int Unload(const char* folder) {
        // Every holder of a shared texture is in these lists, so all of them
        // forget it in this one pass: none is left with a deleted name.
        if (generation_ != g_anims.Generation()) return 0;
        const size_t length = std::strlen(folder);
        int unloaded = 0;
        for (SList& list : lists_)
            for (int f = 0; f < list.count; ++f) {
                CTexture& texture = list.textures[f];
                if (texture.GlName() == 0 ||
                    strncasecmp(texture.Name().c_str(), folder, length) != 0)
                    continue;
                texture.Unload();
                ++unloaded;
            }
        return unloaded;
    }

private:
    struct SList {
        std::unique_ptr<CTexture[]> textures;
        int count = 0;
    };
    std::vector<SList> lists_;
    uint32_t generation_ = 0;
};

CAnimTextures g_animTextures;

} // namespace

int DrawAnim(CAnim& anim, int x, int y, bool flipX, bool flipY, int frame) {
    return DrawAnimRotated(anim, x, y, flipX, flipY, frame, 0.0f);
}

int DrawAnimRotated(CAnim& anim, int x, int y, bool flipX, bool flipY, int frame, float angle) {
    SSprite sprite;
    if (anim.Take(sprite, x, y, flipX, flipY, frame, angle)) DrawSprite(sprite);
    return anim.current;
}

CTexture& AnimTexture(const CAnim& anim, int frame) {
    return g_animTextures.For(anim, frame);
}

int UnloadAnimTextures(const char* folder) {
    return g_animTextures.Unload(folder);
}

void DrawPicture(const CPicture& picture, int from, int to) {
    for (int i = from; i < to && i < picture.Count(); ++i) DrawSprite(picture.At(i));
}

void DrawSprite(const SSprite& sprite) {
    CTexture& texture = AnimTexture(*sprite.anim, sprite.frame);
    glBindTexture(GL_TEXTURE_2D, texture.GetGlName());
    glEnable(GL_TEXTURE_2D);
    glColor4f(sprite.colour[0], sprite.colour[1], sprite.colour[2], sprite.colour[3]);
    glBlendFunc(static_cast<GLenum>(sprite.blendSrc), static_cast<GLenum>(sprite.blendDst));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();

    float s0 = 0.0f, s1 = sprite.texU, t0 = 0.0f, t1 = sprite.texV;
    if (sprite.flipX) std::swap(s0, s1);
    if (sprite.flipY) std::swap(t0, t1);
    const int hw = sprite.width / 2, hh = sprite.height / 2;
    if (sprite.angle != 0.0f || sprite.rotX != 0.0f || sprite.rotY != 0.0f || sprite.rotZ != 0.0f)
        glTranslatef(static_cast<float>(hw), static_cast<float>(hh), 0);
    glTranslatef(static_cast<float>(sprite.x + sprite.xOffset),
                 static_cast<float>(sprite.y + sprite.yOffset), 0);
    glRotatef(sprite.rotX, 1, 0, 0);
    glRotatef(sprite.rotY, 0, 1, 0);
    glRotatef(sprite.rotZ, 0, 0, 1);
    glTranslatef(static_cast<float>(sprite.postX), static_cast<float>(sprite.postY), 0);

    int left = 0, right = sprite.width, bottom = 0, top = sprite.height;
    if (sprite.angle != 0.0f) {
        left = -hw;
        right = hw;
        bottom = -hh;
        top = hh;
    }
    const float lowerAlpha = sprite.bottomAlpha != 1.0f ? sprite.bottomAlpha : sprite.colour[3];
    const bool scissored =
        ScissorToVisible(sprite, texture, left, right, bottom, top, s0, s1, t0, t1);
    glBegin(GL_QUADS);
    glColor4f(sprite.colour[0], sprite.colour[1], sprite.colour[2], lowerAlpha);
    glTexCoord2f(s0, t0);
    glVertex2i(left, bottom);
    glTexCoord2f(s1, t0);
    glVertex2i(right, bottom);
    glColor4f(sprite.colour[0], sprite.colour[1], sprite.colour[2], sprite.colour[3]);
    glTexCoord2f(s1, t1);
    glVertex2i(right + sprite.shear, top);
    glTexCoord2f(s0, t1);
    glVertex2i(left + sprite.shear, top);
    glEnd();
    if (scissored) glDisable(GL_SCISSOR_TEST);
    glPopMatrix();
}
