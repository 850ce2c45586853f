// The game's desktop icon: Pimbo on the meadow beside a fresh hole, drawn at
// each size the desktop asks for rather than scaled from one picture.
#pragma once

#include <string>
#include <vector>

// The sizes of the hicolor theme's fixed-size icon folders.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Straight-alpha RGBA bytes of the icon at pixels x pixels, top row first.
std::vector<uint8_t> PaintIcon(int pixels);

// Writes OUT_DIR/<n>x<n>/apps/<name>.png for every size; the number of files.
int WriteIcons(const std::string& outDir, const std::string& name);
