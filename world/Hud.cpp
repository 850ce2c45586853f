// The heads-up display over the black bands: inventory, score, time limit,
// the key enemy's lives and Pimbo's lives.
#include "world/Hud.h"

#include "core/Anim.h"
#include "enemies/Enemy.h"
#include "runtime/AnimNames.h"
#include "world/World.h"

#include <cstdio>
#include <iterator>

namespace {

void FindNumbered(CAnim* (&anims)[10], const char* prefix) {
    for (int i = 0; i < 10; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%d", prefix, i);
        anims[i] = FindAnim(name);
    }
}

// Shows an animation at another size. Its size goes back afterwards: a name
// missing from the library finds the first animation, which others show too.
void ShowSized(CPicture& shown, CAnim* anim, int x, int y, int width, int height,
               float texU = 1.0f) {
    const int32_t ownWidth = anim->width, ownHeight = anim->height;
    const float ownTexU = anim->texU;
    anim->width = width;
    anim->height = height;
    anim->texU = texU;
    anim->Show(shown, x, y, false, false, -1);
    anim->width = ownWidth;
    anim->height = ownHeight;
    anim->texU = ownTexU;
}

// Shows the left part of a bar picture, as wide as `ratio` of the full bar.
void ShowPart(CPicture& shown, CAnim* bar, const CAnim* full, float ratio, int x, int y) {
    if (!bar || !full || full->width <= 0) return;
    const int width = static_cast<int>(static_cast<float>(full->width) * ratio);
    ShowSized(shown, bar, x, y, width, bar->height,
              static_cast<float>(width) / static_cast<float>(full->width));
}

} // namespace

void CDigitFont::Init() {
    FindNumbered(digits_, runtimeanims::kDigits);
}

void CDigitFont::Show(CPicture& shown, int x, int y, int value, int size) const {
    if (CAnim* digit = digits_[value >= 0 && value <= 9 ? value : 0])
        ShowSized(shown, digit, x, y, size, size);
}

void CScoreDisplay::Init() {
    FindNumbered(digits_, runtimeanims::kPointDigits);
}

void CScoreDisplay::Show(CPicture& shown, int32_t score) const {
    if (!digits_[0] || score <= 0) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    int x = 340;
    const int y = 480 - digits_[0]->height - 8;
    for (const char* c = text; *c; ++c) {
        CAnim* digit = digits_[*c - '0'];
        if (!digit) continue;
        digit->Show(shown, x, y, false, false, -1);
        x += digit->width * 3 / 4;
    }
}

void CTimeBar::Init() {
    total_ = FindAnim(runtimeanims::kTimeTotal);
    progress_ = FindAnim(runtimeanims::kTimeProgress);
    timeTotal = timeLeft = 6000;
}

void CTimeBar::ShowAndCount(CPicture& shown) {
    if (total_) total_->Show(shown, 450, 456, false, false, -1);
    const float ratio =
        timeTotal > 0 ? static_cast<float>(timeLeft) / static_cast<float>(timeTotal) : 0.0f;
    ShowPart(shown, progress_, total_, ratio, 450, 456);
    if (timeLeft > 0) --timeLeft;
}

void CBossBar::Init() {
    total_ = FindAnim(runtimeanims::kBossTotal);
    progress_ = FindAnim(runtimeanims::kBossProgress);
}

void CBossBar::Show(CPicture& shown, const CEnemyList& enemies) const {
    if (!enemies.hasKeyType || !enemies.keyEnemy) return;
    if (total_) total_->Show(shown, 450, 440, false, false, -1);
    ShowPart(shown, progress_, total_, static_cast<float>(enemies.keyEnemy->lives) / 10.0f, 450,
             440);
}

void CHud::Init() {
    static_assert(std::size(runtimeanims::kIcons) == ICON_COUNT);
    for (int i = 0; i < ICON_COUNT; ++i) icons_[i] = FindAnim(runtimeanims::kIcons[i]);
    background_ = FindAnim(runtimeanims::kIconBackground);
    toolbox_ = FindAnim(runtimeanims::kIconToolbox);
    for (int i = 0; i < 5; ++i) keyLabels_[i] = FindAnim(runtimeanims::kKeyLabels[i]);
}

int CHud::ShowIcon(CPicture& shown, int x, int y, EIcon icon, bool kept) const {
    CAnim* anim = icons_[icon];
    if (!anim) return 0;
    if (background_) {
        background_->colour[3] = 0.5f;
        background_->Show(shown, x, y, false, false, -1);
        background_->colour[3] = 1.0f;
    }
    const float shadow[4] = {0, 0, 0, 0.5f};
    for (int i = 0; i < 4; ++i) anim->colour[i] = shadow[i];
    anim->Show(shown, x + 2, y - 2, false, false, -2);
    for (float& c : anim->colour) c = 1.0f;
    anim->Show(shown, x, y, false, false, -1);
    if (kept && toolbox_) ShowSized(shown, toolbox_, x + 16, y + 16, 16, 16);
    return anim->width;
}

int CHud::ShowCounted(CPicture& shown, const CDigitFont& digits, int x, EIcon icon, bool kept,
                      int32_t count, int keyLabel) const {
    if (count <= 0) return x;
    x += ShowIcon(shown, x, 440, icon, kept);
    if (count > 1) digits.Show(shown, x - 16, 440, count, 16);
    if (CAnim* label = keyLabels_[keyLabel]) label->Show(shown, x - 32, 456, false, false, -1);
    return x;
}

void CHud::ShowInventory(CPicture& shown, const CPimbo& p, const CDigitFont& digits) const {
    const uint8_t* keep = p.keepFlags;
    int x = 8;
    const struct {
        bool owned;
        EIcon icon;
        int keepFlag;
    } tools[] = {{p.hasMattock != 0, ICON_PICKAXE, KEEP_DIG_TOOL},
                 {p.hasPowerDrill != 0, ICON_POWER_DRILL, KEEP_DIG_TOOL},
                 {p.hasShovel != 0, ICON_SHOVEL, KEEP_DIG_TOOL},
                 {p.hasHammerMedium != 0, ICON_HAMMER_BIG, KEEP_HAMMER},
                 {p.hasHammerBig != 0, ICON_HAMMER_POWER, KEEP_HAMMER},
                 {p.hasHammerSmall != 0, ICON_HAMMER_SMALL, KEEP_HAMMER}};
    for (const auto& tool : tools)
        if (tool.owned) x += ShowIcon(shown, x, 440, tool.icon, keep[tool.keepFlag] != 0);
    x = ShowCounted(shown, digits, x, ICON_BASEBALL, keep[KEEP_BASEBALLS] != 0, p.baseballs, 0);
    x = ShowCounted(shown, digits, x, ICON_BLAST, keep[KEEP_BLASTS] != 0, p.blasts, 2);
    x = ShowCounted(shown, digits, x, ICON_BOMB, keep[KEEP_BOMBS] != 0, p.bombs, 3);
    x = ShowCounted(shown, digits, x, ICON_MINE, keep[KEEP_MINES] != 0, p.mines, 1);
    if (p.holeBonus) x += ShowIcon(shown, x, 440, ICON_MAGIC_RING, keep[KEEP_HOLE_BONUS] != 0);
    x = ShowCounted(shown, digits, x, ICON_MAGIC_WAND, keep[KEEP_MAGIC_LADDERS] != 0,
                    p.magicLadders, 4);
    for (int i = 0; i < 5; ++i)
        if (p.letters[i])
            x += ShowIcon(shown, x, 440, static_cast<EIcon>(ICON_LETTER_E + i),
                          keep[KEEP_LETTER_E + i] != 0);
}

void CHud::ShowLetterGoal(CPicture& shown, const CPimbo& p, CAnim* heart) const {
    constexpr int kLeft = 8, kBottom = 18, kStep = 34;
    // Missing letters are shown as dim outlines of themselves.
    const float dim[4] = {0.28f, 0.28f, 0.34f, 0.6f};
    for (int i = 0; i < 5; ++i) {
        CAnim* letter = icons_[ICON_LETTER_E + i];
        if (!letter) continue;
        if (!p.letters[i])
            for (int k = 0; k < 4; ++k) letter->colour[k] = dim[k];
        letter->Show(shown, kLeft + i * kStep, kBottom, false, false, -1);
        for (float& c : letter->colour) c = 1.0f;
    }
    if (!heart) return;
    heart->colour[3] = 0.45f;
    heart->Show(shown, kLeft + 5 * kStep + 6, kBottom + 8, false, false, -1);
    heart->colour[3] = 1.0f;
}
