// Video files decoded frame by frame and scaled into a square blue-green-red-alpha picture.
#pragma once

#include <cstdint>
#include <memory>

struct SVideoDecoderState;

enum class EVideoOpen {
    Ok,
    NoStream,  // the file cannot be read, holds no video stream or one of frames too large
    NoDecoder, // the stream is there, but no decoder takes its format
};

class CVideoDecoder {
public:
    // The widest and tallest frame opened. Far above the menu's 320 x 240:
    // decoding and scaling 8192 x 8192 frames takes longer than a game frame.
    static constexpr int kMaxFrameSide = 4096;

    CVideoDecoder();
    ~CVideoDecoder();
    CVideoDecoder(const CVideoDecoder&) = delete;
    CVideoDecoder& operator=(const CVideoDecoder&) = delete;

    // Opens the first video stream of the file at an on-disk path. After
    // NoDecoder the stream's size and frame count are still known.
    EVideoOpen Open(const char* path);
    // Decodes frame `index` (from 0) and scales the whole frame into
    // `picture`: size x size pixels, 4 bytes each in blue-green-red-alpha
    // order (alpha 255), bottom row first. False when the frame cannot be decoded; the picture
    // is then left as it was.
    bool DecodeFrame(int index, uint8_t* picture, int size);
    void Close();

    int Width() const { return width_; }
    int Height() const { return height_; }
    int FrameCount() const { return frameCount_; }
    bool CanDecode() const;

private:
    std::unique_ptr<SVideoDecoderState> state_;
    int width_ = 0;
    int height_ = 0;
    int frameCount_ = 0;
};
