// The main menu's background video.
#include "engine/AviPlayer.h"

#include "core/DataPath.h"
#include "core/Log.h"

#include <GL/gl.h>

#include <cstring>
#include <string>

CAviPlayer g_aviPlayer;

namespace {
constexpr size_t kPictureBytes =
    static_cast<size_t>(CAviPlayer::kPictureSize) * CAviPlayer::kPictureSize * 4;
}

CAviPlayer::CAviPlayer() : picture_(std::make_unique<uint8_t[]>(kPictureBytes)) {}

void CAviPlayer::UploadPicture(bool define) {
    glBindTexture(GL_TEXTURE_2D, glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Linear filtering would otherwise blend the top edge with the bottom one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Asked for without a size, the texture keeps the layout of the pixels
    // sent, blue-green-red-alpha, which is also the renderer's own: each new
    // frame is copied. Asked for as RGBA8, Mesa stores red first and swaps
    // the bytes of every pixel of every frame.
    if (define)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureWidth, textureHeight, 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, picture_.get());
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, textureWidth, textureHeight, GL_BGRA,
                        GL_UNSIGNED_BYTE, picture_.get());
}

EVideoOpen CAviPlayer::OpenDecoder(const char* path) {
    std::string resolved;
    return ResolveDataPath(path, resolved) && IsRegularFile(resolved)
               ? decoder_.Open(resolved.c_str())
               : EVideoOpen::NoStream;
}

void CAviPlayer::OpenAhead(const char* path) {
    // The decoder is the open video's while one is open.
    if (isOpen) return;
    aheadPath_ = path;
    aheadResult_ = OpenDecoder(path);
    openedAhead_ = true;
}

bool CAviPlayer::Open(const char* path) {
    if (isOpen) Close();
    glGenTextures(1, &glName);
    isOpen = true;
    current = 0;
    frames = width = height = 0;
    // The texture starts black, so a video that cannot be shown leaves a
    // black background rather than a plain white quad.
    std::memset(picture_.get(), 0, kPictureBytes);
    UploadPicture(true);

    const EVideoOpen opened = openedAhead_ && aheadPath_ == path ? aheadResult_ : OpenDecoder(path);
    openedAhead_ = false;
    if (opened == EVideoOpen::NoStream) {
        g_log.Write(loglevel::NotLoaded, "Failed To Open The AVI Stream %s", path);
        return false;
    }
    width = decoder_.Width();
    height = decoder_.Height();
    frames = decoder_.FrameCount();
    if (opened == EVideoOpen::NoDecoder) {
        g_log.Write(loglevel::Survivable, "Failed To Open The AVI Frame %s", path);
        return false;
    }
    // The texture was defined black above, with its filters: the first
    // decoded frame replaces it.
    glEnable(GL_TEXTURE_2D);
    g_log.Write(loglevel::Loaded, "AVI %s Width: %d, Height: %d, Frames: %d id=%d", path, width,
                height, frames, static_cast<int>(glName));
    return true;
}

void CAviPlayer::Rest() {
    if (resting_ || !isOpen) return;
    resting_ = true;
    picture_.reset();
    const uint32_t black = 0;
    glBindTexture(GL_TEXTURE_2D, glName);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &black);
}

void CAviPlayer::Wake() {
    if (!resting_) return;
    resting_ = false;
    picture_ = std::make_unique<uint8_t[]>(kPictureBytes);
    UploadPicture(true);
}

void CAviPlayer::Update() {
    Wake();
    if (!decoder_.CanDecode() || frames <= 0) return;
    // A frame that cannot be decoded leaves the last picture up; the video
    // still moves on, so one damaged frame does not stop it.
    if (decoder_.DecodeFrame(current, picture_.get(), kPictureSize)) UploadPicture(false);
    if (++current >= frames) current = 0;
}

void CAviPlayer::Draw() {
    Wake();
    glBindTexture(GL_TEXTURE_2D, glName);
    glEnable(GL_TEXTURE_2D);
    // The picture has no alpha: blending it would give the same pixels and
    // make the renderer read the whole screen back.
    const GLboolean blending = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    // A colour on every corner, as the pictures have them: a software
    // renderer builds its vertex pipeline per vertex layout, and this quad
    // then shares theirs instead of costing one more before the first frame.
    const float corners[4][4] = {{0, 0, 0, 0}, {1, 0, 640, 0}, {1, 1, 640, 480}, {0, 1, 0, 480}};
    glBegin(GL_QUADS);
    for (const auto& corner : corners) {
        glColor4f(1, 1, 1, 1);
        glTexCoord2f(corner[0], corner[1]);
        glVertex2f(corner[2], corner[3]);
    }
    glEnd();
    if (blending) glEnable(GL_BLEND);
}

void CAviPlayer::Close() {
    openedAhead_ = false;
    if (!isOpen) return;
    isOpen = false;
    decoder_.Close();
    g_log.Write(loglevel::Info, "AVI closed");
}
