// config.cfg: eight little-endian 32-bit integers. The file keeps texBpp
// before scaleBy, the other way round from the record.
#include "app/SetFile.h"

#include "engine/BinaryIO.h"

#include <cstdio>

bool CSetFile::Load(const char* fileName) {
    FILE* file = std::fopen(fileName, "rb");
    if (!file) return false;
    path = std::string(fileName).substr(0, 259);
    CBinaryReader in(file);
    int32_t fileVersion = 0;
    if (!in.ReadInt32(fileVersion) || fileVersion != 1) {
        std::fclose(file);
        return false;
    }
    version = fileVersion;
    for (int32_t* field : {&width, &height, &bpp, &fullScreen, &texBpp, &scaleBy, &compress})
        in.ReadInt32(*field);
    std::fclose(file);
    return true;
}

bool CSetFile::Save(const char* fileName) const {
    FILE* file = std::fopen(fileName, "wb");
    if (!file) return false;
    CBinaryWriter out(file);
    for (int32_t value : {1, width, height, bpp, fullScreen, texBpp, scaleBy, compress}) out.Int32(value);
    const bool ok = out.Ok();
    return std::fclose(file) == 0 && ok;
}
