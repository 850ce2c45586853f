// "Sounds\main.sel": the sound events, in their binary form and their readable form.
#pragma once

#include "core/SoundFile.h"

#include <cstdint>
#include <string>
#include <vector>

SSoundFile ReadSoundBinary(const std::vector<uint8_t>& bytes, const std::string& fileName);
std::vector<uint8_t> WriteSoundBinary(const SSoundFile& file);
class CTextSource;
SSoundFile ParseSoundText(CTextSource& source);
std::string PrintSoundText(const SSoundFile& file);
