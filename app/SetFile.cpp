// config.cfg: eight little-endian 32-bit integers. The file keeps texBpp
// before scaleBy, the other way round from the record.
#include "app/SetFile.h"

#include "core/DataPath.h"

#include "core/UserFolder.h"

#include <unistd.h>

#include <cstdio>

namespace {

// The settings editor links this file without the game's layers, so it reads
// and writes its integers itself rather than through the game's binary reader.
bool ReadInt32(FILE* file, int32_t& value) {
    uint8_t b[4];
    if (std::fread(b, 1, 4, file) != 4) return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                 (static_cast<uint32_t>(b[2]) << 16) |
                                 (static_cast<uint32_t>(b[3]) << 24));
    return true;
}

void PutInt32(uint8_t* bytes, int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

} // namespace

bool CSetFile::Load(const char* fileName) {
    // A FIFO or a folder in the file's place is no settings file.
    FILE* file = OpenRegularFile(fileName, "rb");
    if (!file) return false;
    path = std::string(fileName).substr(0, 259);
    int32_t fileVersion = 0;
    if (!ReadInt32(file, fileVersion) || fileVersion != 1) {
        std::fclose(file);
        return false;
    }
    version = fileVersion;
    for (int32_t* field : {&width, &height, &bpp, &fullScreen, &texBpp, &scaleBy, &compress})
        ReadInt32(file, *field);
    std::fclose(file);
    return true;
}

bool CSetFile::Save(const char* fileName) const {
    uint8_t bytes[kFileBytes];
    const int32_t fields[] = {1, width, height, bpp, fullScreen, texBpp, scaleBy, compress};
    for (int i = 0; i < 8; ++i) PutInt32(bytes + 4 * i, fields[i]);

    return WriteFileAtomically(fileName, bytes, sizeof bytes);
}
