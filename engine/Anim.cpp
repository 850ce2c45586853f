// The animation library.
#include "engine/Anim.h"

#include "core/AnimFile.h"
#include "core/BinaryIO.h"
#include "core/DataPath.h"
#include "core/Log.h"

#include <GL/gl.h>

#include <strings.h>

#include <algorithm>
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

int CAnim::Draw(int x, int y, bool flipX, bool flipY, int frame) {
    return DrawRotated(x, y, flipX, flipY, frame, 0.0f);
}

int CAnim::DrawRotated(int x, int y, bool flipX, bool flipY, int frame, float angle) {
    if (angle != 0.0f) rotZ = angle;
    if (frame >= 0) current = frame;
    if (current >= frameCount) current = loop ? 0 : frameCount - 1;
    if (frameCount <= 0) return current;

    glBindTexture(GL_TEXTURE_2D, frames[current].texture.GetGlName());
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
    glPopMatrix();

    if (frame != -2) Step();
    return current;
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
