// "anims\anims.ani": the animation library, in its binary form and its readable form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SAniFrame {
    std::string image; // inside the folder "images"
    int32_t value = 0; // carried, unused by the game
};

struct SAniAnim {
    std::string name;
    uint8_t loop = 1;
    int32_t valueA = 0, valueB = 0, valueC = 0;
    int32_t width = 0, height = 0;
    int32_t blendSrc = 0x302, blendDst = 0x303; // source alpha, one minus source alpha
    int32_t valueD = 0;
    std::string sound;
    std::vector<SAniFrame> frames;
};

struct SAniFile {
    std::vector<SAniAnim> anims;
};

SAniFile ReadAniBinary(const std::vector<uint8_t>& bytes, const std::string& fileName);
std::vector<uint8_t> WriteAniBinary(const SAniFile& file);
class CTextSource;
SAniFile ParseAniText(CTextSource& source);
std::string PrintAniText(const SAniFile& file);
