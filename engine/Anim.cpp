// The animation library.
#include "engine/Anim.h"

#include "core/AnimFile.h"
#include "core/BinaryIO.h"
#include "core/DataPath.h"
#include "core/Log.h"
#include "engine/Picture.h"

#include <GL/gl.h>

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

CAnimMgr g_anims;

namespace {
constexpr int32_t kMaxAnimSize = 4096;
} // namespace

bool CAnimMgr::Load(const char* path) {
    FILE* file = OpenDataFile(path, "rb");
    if (!file) {
        g_log.Write(loglevel::NotLoaded, "Cannon load %s", path);
        return false;
    }
    CBinaryReader in(file);
    const int32_t declared = in.Int32();
    const int32_t count = std::min(in.CountWithin(declared, kMinAnimBytes), kMaxAnims);
    Clear();
    anims_ = std::make_unique<CAnim[]>(static_cast<size_t>(count));
    CBinaryFields fields(in);
    SAniAnim record;
    int32_t frames = 0;
    for (int i = 0; i < count; ++i) {
        // The file's record as the file lays it out, then made an animation.
        AnimFields(fields, record);
        frames += static_cast<int32_t>(record.frames.size());
        if (fields.overLimit || frames > kMaxLibraryFrames) break;
        count_ = i + 1;
        CAnim& anim = anims_[i];
        anim.name = CStr(record.name.c_str()).FileName();
        anim.upperName = anim.name;
        anim.upperName.MakeUpper();
        anim.loop = record.loop != 0;
        anim.valueA = record.valueA;
        anim.valueB = record.valueB;
        anim.valueC = record.valueC;
        // Sizes a screen could show: the sums the sprites make with them stay small.
        anim.width = std::clamp(record.width, -kMaxAnimSize, kMaxAnimSize);
        anim.height = std::clamp(record.height, -kMaxAnimSize, kMaxAnimSize);
        anim.blendSrc = record.blendSrc;
        anim.blendDst = record.blendDst;
        anim.valueD = record.valueD;
        anim.soundName = record.sound.c_str();
        if (loadSound) anim.sound = loadSound(anim.soundName);
        anim.frameCount = static_cast<int>(record.frames.size());
        anim.frames = std::make_unique<CAnimFrame[]>(record.frames.size());
        for (int f = 0; f < anim.frameCount; ++f) {
            const SAniFrame& frame = record.frames[static_cast<size_t>(f)];
            anim.frames[f].texture.SetName(("images\\" + CStr(frame.image.c_str())).c_str());
            anim.frames[f].value = frame.value;
        }
    }
    std::fclose(file);
    if (declared != count_)
        g_log.Write(loglevel::Survivable, "CAnimMgr::Load %s holds %d of %d animations", path,
                    count_, declared);
    // A library without one animation would leave every sprite invisible.
    if (count_ == 0) {
        g_log.Write(loglevel::NotLoaded, "Cannon load %s", path);
        return false;
    }
    g_log.Write(loglevel::NotLoaded, "loaded %s", path);
    return true;
}

void CAnimMgr::Clear() {
    anims_.reset();
    count_ = 0;
}

int CAnimMgr::UnloadTextures(const char* folder) {
    // Every holder of a shared texture is in the library, so all of them
    // forget it in this one pass: none is left with a deleted name.
    const size_t length = std::strlen(folder);
    int unloaded = 0;
    for (int i = 0; i < count_; ++i) {
        CAnim& anim = anims_[i];
        for (int f = 0; f < anim.frameCount; ++f) {
            CTexture& texture = anim.frames[f].texture;
            if (texture.GlName() == 0 || strncasecmp(texture.Name().c_str(), folder, length) != 0)
                continue;
            texture.Unload();
            ++unloaded;
        }
    }
    return unloaded;
}

CAnim* CAnimMgr::Lookup(const CStr& name) {
    CStr upper(name);
    upper.MakeUpper();
    for (int i = 0; i < count_; ++i)
        if (anims_[i].upperName == upper) return &anims_[i];
    return nullptr;
}

CAnim* CAnimMgr::Find(const CStr& name) {
    if (CAnim* anim = Lookup(name)) return anim;
    g_log.WriteStr(loglevel::NotFound, "FindAnim::not found: " + name);
    return count_ > 0 ? &anims_[0] : nullptr;
}

CAnim* FindAnim(const CStr& name) {
    return g_anims.Find(name);
}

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

} // namespace

int CAnim::Draw(int x, int y, bool flipX, bool flipY, int frame) {
    return DrawRotated(x, y, flipX, flipY, frame, 0.0f);
}

int CAnim::DrawRotated(int x, int y, bool flipX, bool flipY, int frame, float angle) {
    SSprite sprite;
    if (Take(sprite, x, y, flipX, flipY, frame, angle)) sprite.Draw();
    return current;
}

int CAnim::Show(CPicture& picture, int x, int y, bool flipX, bool flipY, int frame, float angle) {
    SSprite sprite;
    if (Take(sprite, x, y, flipX, flipY, frame, angle)) picture.Add(sprite);
    return current;
}

bool CAnim::Take(SSprite& sprite, int x, int y, bool flipX, bool flipY, int frame, float angle) {
    if (angle != 0.0f) rotZ = angle;
    if (frame >= 0) current = frame;
    if (current >= frameCount) current = loop ? 0 : frameCount - 1;
    if (frameCount <= 0) return false;
    sprite.anim = this;
    sprite.frame = current;
    sprite.x = x;
    sprite.y = y;
    sprite.flipX = flipX;
    sprite.flipY = flipY;
    sprite.angle = angle;
    sprite.rotX = rotX;
    sprite.rotY = rotY;
    sprite.rotZ = rotZ;
    sprite.postX = postX;
    sprite.postY = postY;
    sprite.xOffset = xOffset;
    sprite.yOffset = yOffset;
    sprite.width = width;
    sprite.height = height;
    sprite.shear = shear;
    sprite.texU = texU;
    sprite.texV = texV;
    for (int i = 0; i < 4; ++i) sprite.colour[i] = colour[i];
    sprite.bottomAlpha = bottomAlpha;
    sprite.blendSrc = blendSrc;
    sprite.blendDst = blendDst;
    if (frame != -2) Step();
    return true;
}

void SSprite::Draw() const {
    CTexture& texture = anim->frames[frame].texture;
    glBindTexture(GL_TEXTURE_2D, texture.GetGlName());
    glEnable(GL_TEXTURE_2D);
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    glBlendFunc(static_cast<GLenum>(blendSrc), static_cast<GLenum>(blendDst));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();

    float s0 = 0.0f, s1 = texU, t0 = 0.0f, t1 = texV;
    if (flipX) std::swap(s0, s1);
    if (flipY) std::swap(t0, t1);
    const int hw = width / 2, hh = height / 2;
    if (angle != 0.0f || rotX != 0.0f || rotY != 0.0f || rotZ != 0.0f)
        glTranslatef(static_cast<float>(hw), static_cast<float>(hh), 0);
    glTranslatef(static_cast<float>(x + xOffset), static_cast<float>(y + yOffset), 0);
    glRotatef(rotX, 1, 0, 0);
    glRotatef(rotY, 0, 1, 0);
    glRotatef(rotZ, 0, 0, 1);
    glTranslatef(static_cast<float>(postX), static_cast<float>(postY), 0);

    int left = 0, right = width, bottom = 0, top = height;
    if (angle != 0.0f) {
        left = -hw;
        right = hw;
        bottom = -hh;
        top = hh;
    }
    const float lowerAlpha = bottomAlpha != 1.0f ? bottomAlpha : colour[3];
    const bool scissored =
        ScissorToVisible(*this, texture, left, right, bottom, top, s0, s1, t0, t1);
    glBegin(GL_QUADS);
    glColor4f(colour[0], colour[1], colour[2], lowerAlpha);
    glTexCoord2f(s0, t0);
    glVertex2i(left, bottom);
    glTexCoord2f(s1, t0);
    glVertex2i(right, bottom);
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    glTexCoord2f(s1, t1);
    glVertex2i(right + shear, top);
    glTexCoord2f(s0, t1);
    glVertex2i(left + shear, top);
    glEnd();
    if (scissored) glDisable(GL_SCISSOR_TEST);
    glPopMatrix();
}

void CAnim::Step() {
    if (!reverse) {
        if (++current >= frameCount) current = loop ? 0 : std::max(frameCount - 1, 0);
    } else {
        if (--current < 0) current = loop ? std::max(frameCount - 1, 0) : 0;
    }
}

void CAnim::CentreIn(int areaWidth) {
    xOffset = areaWidth / 2 - width / 2;
}

void CAnim::CentreIn(int areaWidth, int areaHeight) {
    CentreIn(areaWidth);
    yOffset = areaHeight / 2 - height / 2;
}
