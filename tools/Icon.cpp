// The desktop icon, painted with the same canvas and Pimbo as the game's art.
#include "tools/Icon.h"

#include "core/Png.h"
#include "tools/ArtPimbo.h"
#include "tools/Canvas.h"
#include "tools/Source.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kUnits = 88;  // the icon is 88 x 88 units at every size
constexpr float kGround = 22; // the top of the soil

} // namespace

std::vector<uint8_t> PaintIcon(int pixels) {
    CCanvas icon(pixels, pixels, kUnits, kUnits);
    const SBox all{0, 0, kUnits, kUnits};
    const float corner = 16;
    const auto badge = [&](SVec p) {
        return SdBox(p, {kUnits / 2, kUnits / 2}, {kUnits / 2 - 1, kUnits / 2 - 1}, corner);
    };
    // Meadow sky above, soil below, a strip of grass between.
    icon.Fill(all, badge, [](SVec p) {
        if (p.y < kGround) return Mix(Rgb(0x5E3A1E), Rgb(0x9A6236), p.y / kGround);
        return Mix(Rgb(0xCFEFFF), Rgb(0x4FA8F0), (p.y - kGround) / (kUnits - kGround));
    });
    icon.Fill(
        all, [&](SVec p) { return std::max(badge(p), std::abs(p.y - kGround) - 2.5f); },
        Rgb(0x62C04E));
    // The hole Pimbo has just dug, in front of him.
    icon.Fill(
        BoxAround({64, 14}, 13),
        [&](SVec p) {
            return std::max(badge(p), SdEllipse(p, {64, 15}, 12, 7.5f));
        },
        Rgb(0x2A160A));

    // Pimbo, standing on the grass.
    const float scale = pixels / kUnits;
    CCanvas pimbo(static_cast<int>(std::lround(32 * scale)),
                  static_cast<int>(std::lround(64 * scale)), 32, 64);
    PaintPimbo("idle", pimbo, 0, 19);
    icon.Draw(pimbo, {18, kGround - kPimboSoles + 1});

    std::vector<uint8_t> rgba(static_cast<size_t>(pixels) * pixels * 4);
    const std::vector<float>& px = icon.Pixels();
    for (int row = 0; row < pixels; ++row) {
        const int y = pixels - 1 - row; // the canvas keeps its bottom row first
        for (int x = 0; x < pixels; ++x) {
            const float* from = &px[(static_cast<size_t>(y) * pixels + x) * 4];
            uint8_t* to = &rgba[(static_cast<size_t>(row) * pixels + x) * 4];
            const float a = std::clamp(from[3], 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<uint8_t>(
                    std::lround(255 * std::clamp(a > 0 ? from[c] / a : 0.0f, 0.0f, 1.0f)));
            to[3] = static_cast<uint8_t>(std::lround(255 * a));
        }
    }
    return rgba;
}

int WriteIcons(const std::string& outDir, const std::string& name) {
    int written = 0;
    for (int size : kIconSizes) {
        const std::string folder =
            JoinPath(outDir, std::to_string(size) + "x" + std::to_string(size) + "/apps");
        MakeDirectories(folder);
        const std::string path = JoinPath(folder, name + ".png");
        if (!WritePngRgba(path.c_str(), size, size, PaintIcon(size)))
            throw CDataError("cannot write " + path);
        ++written;
    }
    return written;
}
