// "anims\anims.ani": the animation library, in its binary form and its readable form.
#pragma once

#include "core/AnimFile.h"

#include <cstdint>
#include <string>
#include <vector>

struct SAniFile {
    std::vector<SAniAnim> anims;
};

SAniFile ReadAniBinary(const std::vector<uint8_t>& bytes, const std::string& fileName);
std::vector<uint8_t> WriteAniBinary(const SAniFile& file);
class CTextSource;
SAniFile ParseAniText(CTextSource& source);
std::string PrintAniText(const SAniFile& file);
