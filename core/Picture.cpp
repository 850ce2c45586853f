// One frame's picture of the level, kept as sprites and drawn afterwards.
#include "core/Picture.h"

#include "core/Log.h"

void CPicture::Clear() {
    count_ = 0;
    bandsAt_ = 0;
}

void CPicture::Add(const SSprite& sprite) {
    if (!composing) return;
    if (count_ >= kCapacity) {
        if (!toldFull_) g_log.Write(loglevel::TableFull, "CPicture::Add more than 8192 sprites");
        toldFull_ = true;
        return;
    }
    sprites_[count_++] = sprite;
}
