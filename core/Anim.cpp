// The animation library: reading it, finding animations, stepping their frames.
#include "core/Anim.h"

#include "core/AnimFile.h"
#include "core/BinaryIO.h"
#include "core/DataPath.h"
#include "core/Log.h"
#include "core/Picture.h"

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
        anim.index = i;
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
            anim.frames[f].image = "images\\" + CStr(frame.image.c_str());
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
    // Numbered across the whole program: a library made anew (the tests
    // rebuild the manager) must not meet the pictures of an older one.
    static uint32_t librariesMade = 0;
    generation_ = ++librariesMade;
    anims_.reset();
    count_ = 0;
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
