// The display settings of config.cfg, shared with the settings editor.
#pragma once

#include <cstdint>
#include <string>

struct CSetFile {
    static constexpr int kFileBytes = 32;

    std::string path;
    int32_t version = 0;
    int32_t width = 640;
    int32_t height = 480;
    int32_t bpp = 0;
    int32_t fullScreen = 1;
    int32_t scaleBy = 2;
    int32_t texBpp = 1;
    int32_t compress = 2;

    // Reads the 32-byte file. False when it cannot be opened or its version
    // is not 1; fields beyond a short file's end keep their values.
    bool Load(const char* fileName);
    // Writes the 32-byte file, version 1. False when it could not be written
    // whole; the file as it was is then left in place.
    bool Save(const char* fileName) const;
};
