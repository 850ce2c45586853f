// Video files written frame by frame: Motion JPEG in AVI, for the data tools' menu video.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SVideoEncoderState;

class CVideoEncoder {
public:
    CVideoEncoder();
    ~CVideoEncoder();
    CVideoEncoder(const CVideoEncoder&) = delete;
    CVideoEncoder& operator=(const CVideoEncoder&) = delete;

    // Creates the file at an on-disk path. quality: 2 (best) .. 31 (smallest).
    bool Open(const char* path, int width, int height, int framesPerSecond, int quality);
    // One frame of width x height pixels, 3 bytes each in red-green-blue order, top row first.
    bool AddFrame(const uint8_t* rgb);
    // Writes the index and closes the file; false if anything failed on the way.
    bool Close();
    const std::string& Error() const { return error_; }

private:
    std::unique_ptr<SVideoEncoderState> state_;
    std::string error_;
};
