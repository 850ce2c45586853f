// The main menu's background video: one decoded frame per game frame, shown over the whole screen.
#pragma once

#include "platform/VideoDecoder.h"

#include <cstdint>
#include <memory>
#include <string>

class CAviPlayer {
public:
    static constexpr int kPictureSize = 512;

    CAviPlayer();

    // Opens a video by its data path ("videos\menu.avi"), closing the one
    // open before. A failed open still counts as open until Close.
    bool Open(const char* path);
    // While no video is open: opens the decoder of the video at path ahead
    // of Open, with nothing logged and no OpenGL call, so another thread can
    // do it while this one starts the renderer. The next Open of the same
    // path takes it as it is.
    void OpenAhead(const char* path);
    // Shows the next frame; after the last one comes the first.
    void Update();
    // The texture over the whole 640 x 480 screen.
    void Draw();
    void Close();
    // While the menu is away a level has no use for the picture and the
    // texture's pixels (two megabytes): both are freed, and the next Update
    // brings them back, black until its frame is decoded.
    void Rest();
    // The scaled frame: 512 x 512, blue-green-red-alpha, bottom row first.
    const uint8_t* Picture() const { return picture_.get(); }

    int32_t current = 0;
    int32_t frames = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool isOpen = false;
    uint32_t glName = 0;
    int32_t textureWidth = kPictureSize;
    int32_t textureHeight = kPictureSize;

private:
    EVideoOpen OpenDecoder(const char* path);
    void UploadPicture(bool define);
    void Wake();

    CVideoDecoder decoder_;
    std::unique_ptr<uint8_t[]> picture_;
    bool resting_ = false;
    bool openedAhead_ = false;
    std::string aheadPath_;
    EVideoOpen aheadResult_ = EVideoOpen::NoStream;
};

extern CAviPlayer g_aviPlayer;
