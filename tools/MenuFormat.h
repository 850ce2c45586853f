// "Levels.mnu": the worlds and levels of the levels menu, binary and readable.
#pragma once

#include "core/MenuFile.h"

#include <cstdint>
#include <string>
#include <vector>

SMenuFile ReadMenuBinary(const std::vector<uint8_t>& bytes, const std::string& fileName);
std::vector<uint8_t> WriteMenuBinary(const SMenuFile& file);
class CTextSource;
SMenuFile ParseMenuText(CTextSource& source);
std::string PrintMenuText(const SMenuFile& file);
