// The levels menu and "Levels.mnu".
#include "menus/MenuLevels.h"

#include "core/Anim.h"
#include "core/BinaryIO.h"
#include "core/DataFiles.h"
#include "core/DataPath.h"
#include "core/Log.h"
#include "core/MenuFile.h"
#include "engine/AnimDraw.h"
#include "engine/Controls.h"
#include "engine/Font.h"
#include "engine/PlainRect.h"
#include "menus/AnimNames.h"
#include "menus/Records.h"
#include "platform/KeyCodes.h"
#include "sound/GameSounds.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

// Runs a two-row picker of worlds and levels. Load fills a fixed table from a data file, Update
// moves a selection through it by keys, and Draw shows three items of each row at a time. The
// focus flag, the selection and the scroll offsets are shared by all three, and the move methods
// clamp them so that Draw and Choose can index the table directly. A choice leaves as a path in
// chosenLevel together with a raised request.
MenuLevels g_menuLevels;

namespace {

constexpr const char* kMenuFile = datafiles::kLevelsMenu;
constexpr const char* kLevelFolder = "Levels\\";
static_assert(SMenuWorld::kMaxLevels == kMenuMaxLevels);
// "Levels\" and the name must fit the game's level path with its terminator.
constexpr int32_t kMaxLevelName = kLevelPathSize - 8;
constexpr int kUpperRowY = 288;
constexpr int kLowerRowY = 64;
constexpr int kArrowMargin = 8;
// What Enter and S do, in the free band above the row of worlds.
constexpr int kKeysHintY = 456;
// The text goes on the ground under the lower row, clear of the pictures.
constexpr int kInfoTitleY = 34;
constexpr int kInfoLineY = 10;
constexpr int kGlyphWidth = 9;
constexpr int kFramesPerSecond = 20;

int WidthOf(const CAnim* anim) {
    return anim ? anim->width : 0;
}

int HeightOf(const CAnim* anim) {
    return anim ? anim->height : 0;
}

int DrawAt(CAnim* anim, int x, int y, bool flipX, int frame) {
    return anim ? DrawAnim(*anim, x, y, flipX, false, frame) : frame;
}

// 12340 as "12,340".
void WriteScore(int32_t score, char* text, size_t size) {
    char digits[16];
    const int count = std::snprintf(digits, sizeof digits, "%d", score);
    size_t at = 0;
    for (int i = 0; i < count && at + 1 < size; ++i) {
        if (i > 0 && (count - i) % 3 == 0 && at + 2 < size) text[at++] = ',';
        text[at++] = digits[i];
    }
    text[at] = '\0';
}

// Centred, with a shadow that keeps it legible on the ground and the grass.
void PrintCentred(int y, int scale, const char* text) {
    const int x = 320 - scale * kGlyphWidth * static_cast<int>(std::strlen(text)) / 2;
    g_font.PrintScaled(x + scale, y - scale, scale, 0, 0, 0, 0.8f, text);
    g_font.PrintScaled(x, y, scale, 1, 1, 1, 1, text);
}

} // namespace

// Walks the name once and cuts it into parts at either slash. Subfolders are allowed: "a\b.lvl"
// passes, "a\..\b.lvl" fails at its second part, and "a..b" passes because that part is longer
// than two characters.
bool IsLevelFileName(const CStr& name) {
    const int length = name.Length();
    if (length == 0 || length > kMaxLevelName) return false;
    const char* text = name.c_str();
    if (text[0] == '\\' || text[0] == '/') return false;
    int partStart = 0;
    // Runs up to and including the terminator, which closes the last part; otherwise a name ending
    // in "\.." would get through.
    for (int i = 0; i <= length; ++i) {
        const char c = text[i];
        if (c == ':') return false;
        if (c == '\\' || c == '/' || c == '\0') {
            if (i - partStart == 2 && text[partStart] == '.' && text[partStart + 1] == '.')
                return false;
            partStart = i + 1;
        }
    }
    return true;
}

std::string MenuLevelName(const char* levelPath) {
    std::string name = levelPath ? levelPath : "";
    if (name.size() > 7 && strncasecmp(name.c_str(), "levels", 6) == 0 &&
        (name[6] == '\\' || name[6] == '/'))
        name.erase(0, 7);
    return name;
}

SMenuLevel* MenuLevels::FindLevel(const char* levelFile, SMenuWorld** world) {
    for (SMenuWorld& w : worlds)
        for (int l = 0; l < w.levelCount; ++l) {
            SMenuLevel& level = w.levels[l];
            if (!level.levelFile.Length() || strcasecmp(level.levelFile.c_str(), levelFile) != 0)
                continue;
            if (world) *world = &w;
            return &level;
        }
    return nullptr;
}

// Leaves the table of worlds alone. World 0 and level 0 are a valid start even when nothing was
// loaded.
void MenuLevels::SetUp() {
    cursor = FindAnim(menuanims::kCursor);
    leftArrowActive = FindAnim(menuanims::kLeftArrowActive);
    leftArrowInactive = FindAnim(menuanims::kLeftArrowInactive);
    rightArrowActive = FindAnim(menuanims::kRightArrowActive);
    rightArrowInactive = FindAnim(menuanims::kRightArrowInactive);
    focusOnWorlds = 1;
    worldScroll = levelScroll = 0;
    selectedWorld = selectedLevel = 0;
    worldCursorFrame = levelCursorFrame = 0;
}

// The level records themselves stay in memory; the zero count is what keeps Draw and Choose from
// reaching them.
void MenuLevels::LockFrom(int first) {
    for (int w = first; w < kWorlds; ++w) {
        worlds[w].open = 0;
        worlds[w].levelCount = 0;
    }
}

bool MenuLevels::Load() {
    // Done first, so that a failed load leaves no world open from an earlier one.
    LockFrom(0);
    // Every world has its pictures even when the file is missing: they all show locked then.
    for (int w = 0; w < kWorlds; ++w) {
        char name[16];
        std::snprintf(name, sizeof name, menuanims::kWorldActive, w);
        worlds[w].activePicture = FindAnim(name);
        std::snprintf(name, sizeof name, menuanims::kWorldInactive, w);
        worlds[w].inactivePicture = FindAnim(name);
    }
    FILE* file = OpenDataFile(kMenuFile, "rb");
    if (!file) {
        g_log.Write(loglevel::Survivable, "MenuLevels::Load failed");
        return false;
    }
    CBinaryReader in(file);
    // Counts the worlds read whole, so on failure it is the index of the broken one. If the fourth
    // world fails, w is 3: worlds 3 to 9 are locked and 0 to 2 stay.
    int w = 0;
    while (w < kWorlds && ReadWorld(in, w)) ++w;
    std::fclose(file);
    if (w < kWorlds) {
        // What follows a bad count or a cut cannot be trusted, but the worlds
        // read whole before it stay as they are: a player keeps what he has.
        LockFrom(w);
        g_log.Write(loglevel::Survivable, "MenuLevels::Load failed");
        return false;
    }
    return true;
}

// Writes straight into the table, so a failure part way leaves the world half filled and the
// caller has to lock it.
bool MenuLevels::ReadWorld(CBinaryReader& in, int w) {
    SMenuWorld& world = worlds[w];
    CCheckedFields fields(in);
    int32_t count = 0;
    MenuWorldHead(fields, world, count);
    if (!fields.ok) {
        g_log.Write(loglevel::Survivable, "MenuLevels::Load ends early");
        return false;
    }
    // Must come before the loop, because the count bounds the index into world.levels. 0 and 50
    // pass; 51 or a negative count ends the load.
    if (count < 0 || count > SMenuWorld::kMaxLevels) {
        g_log.Write(loglevel::Survivable, "MenuLevels::Load world %d has %d levels", w, count);
        return false;
    }
    for (int l = 0; l < count; ++l) {
        SMenuLevel& level = world.levels[l];
        SMenuLevelRec record;
        MenuLevelFields(fields, record);
        if (!fields.ok) {
            g_log.Write(loglevel::Survivable, "MenuLevels::Load ends early");
            return false;
        }
        level.open = record.open;
        level.activePictureName = record.activePicture.c_str();
        level.inactivePictureName = record.inactivePicture.c_str();
        level.levelFile = record.levelFile.c_str();
        // A refused name costs this level only. Its record was read whole, so the next one still
        // starts at the right place.
        if (!IsLevelFileName(level.levelFile)) {
            g_log.Write(loglevel::Survivable, "MenuLevels::Load refused level file '%s'",
                        level.levelFile.c_str());
            level.levelFile = "";
            level.open = 0;
        }
        level.activePicture = FindAnim(level.activePictureName);
        level.inactivePicture = FindAnim(level.inactivePictureName);
    }
    // Stored only after all records are in, so a world cut short keeps the zero count that
    // LockFrom gave it.
    world.levelCount = count;
    return true;
}

void MenuLevels::Update() {
    const uint8_t* released = g_controls.keyReleased;
    if (released[vk::Down] || released[vk::Up]) {
        if (worlds[selectedWorld].open) focusOnWorlds = !focusOnWorlds;
        g_gameSounds.PlayCentred(g_gameSounds.menuClick);
    }
    if (released[vk::Right]) MoveRight();
    if (released[vk::Left]) MoveLeft();
    if (released[vk::Return] || released[vk::Space]) Choose();
    if (released[static_cast<uint8_t>('S')] && !focusOnWorlds) {
        Choose();
        if (request == MENU_REQUEST_NEXT_STATE) request = MENU_REQUEST_SOLUTION;
    }
    RefreshInfo();
}

void MenuLevels::RefreshInfo() {
    const int32_t key[4] = {selectedWorld, selectedLevel, focusOnWorlds, g_records.Changes()};
    if (std::equal(key, key + 4, infoMadeFor_)) return;
    std::copy(key, key + 4, infoMadeFor_);
    infoTitle[0] = infoLine[0] = '\0';
    for (int w = 0; w < kWorlds; ++w) {
        int won = 0;
        for (int l = 0; l < worlds[w].levelCount; ++l)
            won += g_records.Find(worlds[w].levels[l].levelFile.c_str()) != nullptr;
        wonLabels_[w][0] = '\0';
        if (worlds[w].open && worlds[w].levelCount > 0)
            std::snprintf(wonLabels_[w], sizeof wonLabels_[w], "%d/%d", won, worlds[w].levelCount);
    }
    const SMenuWorld& world = worlds[selectedWorld];
    if (focusOnWorlds) {
        if (world.levelCount == 0) return;
        int won = 0;
        for (int l = 0; l < world.levelCount; ++l)
            won += g_records.Find(world.levels[l].levelFile.c_str()) != nullptr;
        std::snprintf(infoTitle, sizeof infoTitle, "%d of %d won", won, world.levelCount);
        return;
    }
    if (selectedLevel >= world.levelCount) return;
    const SLevelRecord* record = g_records.Find(world.levels[selectedLevel].levelFile.c_str());
    if (!record) {
        std::snprintf(infoTitle, sizeof infoTitle, "Not won yet");
        return;
    }
    const int32_t seconds = record->timeFrames / kFramesPerSecond;
    char score[24];
    WriteScore(record->score, score, sizeof score);
    std::snprintf(infoTitle, sizeof infoTitle, "Best %02d:%02d - %s points", seconds / 60,
                  seconds % 60, score);
    if (record->livesLost == 0)
        std::snprintf(infoLine, sizeof infoLine, "No life lost - %s", record->date);
    else
        std::snprintf(infoLine, sizeof infoLine, "Fewest lives lost %d - %s", record->livesLost,
                      record->date);
}

// Steps, clamps, then lets the scroll follow. One scroll step is enough because the selection
// moves by one: with worldScroll 0, going from world 2 to 3 passes the last shown index 2, so the
// scroll becomes 1 and worlds 1 to 3 show.
void MenuLevels::MoveRight() {
    if (focusOnWorlds) {
        ++selectedWorld;
        selectedLevel = 0;
        levelScroll = 0;
    } else {
        ++selectedLevel;
    }
    selectedWorld = std::min(selectedWorld, kWorlds - 1);
    const int32_t count = worlds[selectedWorld].levelCount;
    // A world without levels keeps level 0 selected; there is nothing to choose there.
    selectedLevel = std::max(0, std::min(selectedLevel, count - 1));
    if (selectedWorld < worldScroll || selectedWorld > worldScroll + kShown - 1) ++worldScroll;
    if (selectedLevel < levelScroll || selectedLevel > levelScroll + kShown - 1) ++levelScroll;
    worldScroll = std::min(worldScroll, kWorlds - kShown);
    // Five levels allow a scroll of at most 2. With fewer than three the inner limit is negative,
    // and the outer max holds the scroll at 0.
    levelScroll = std::max(0, std::min(levelScroll, count - kShown));
    g_gameSounds.PlayCentred(g_gameSounds.menuClick);
}

// The mirror of MoveRight; only the lower ends need clamping, as nothing grows here. With
// levelScroll 2, going from level 2 to 1 brings the scroll to 1.
void MenuLevels::MoveLeft() {
    if (focusOnWorlds) {
        --selectedWorld;
        selectedLevel = 0;
        levelScroll = 0;
    } else {
        --selectedLevel;
    }
    selectedWorld = std::max(selectedWorld, 0);
    selectedLevel = std::max(selectedLevel, 0);
    if (selectedWorld < worldScroll || selectedWorld > worldScroll + kShown - 1) --worldScroll;
    if (selectedLevel < levelScroll || selectedLevel > levelScroll + kShown - 1) --levelScroll;
    worldScroll = std::max(worldScroll, 0);
    levelScroll = std::max(levelScroll, 0);
    g_gameSounds.PlayCentred(g_gameSounds.menuClick);
}

void MenuLevels::Choose() {
    const SMenuWorld& world = worlds[selectedWorld];
    // An empty world keeps level 0 selected, so the comparison with levelCount is needed to turn
    // that choice down.
    if (!world.open || selectedLevel < 0 || selectedLevel >= world.levelCount) return;
    const SMenuLevel& level = world.levels[selectedLevel];
    if (!level.open) return;
    // Fits without being cut: the folder takes 7 characters, an accepted name at most 248 and the
    // terminator 1, together 256. The path is written before the request is raised.
    std::snprintf(chosenLevel, sizeof chosenLevel, "%s%s", kLevelFolder, level.levelFile.c_str());
    request = MENU_REQUEST_NEXT_STATE;
}

void MenuLevels::Draw() {
    CAnim* upperArrow = focusOnWorlds ? leftArrowActive : leftArrowInactive;
    CAnim* lowerArrow = focusOnWorlds ? leftArrowInactive : leftArrowActive;
    const int mirroredX = 640 - WidthOf(leftArrowActive) - kArrowMargin;
    DrawAt(upperArrow, kArrowMargin, kUpperRowY, false, -1);
    DrawAt(upperArrow, mirroredX, kUpperRowY, true, -1);
    DrawAt(lowerArrow, kArrowMargin, kLowerRowY, false, -1);
    DrawAt(lowerArrow, mirroredX, kLowerRowY, true, -1);
    const int rowStart = WidthOf(lowerArrow) + kArrowMargin;

    for (int i = 0; i < kShown && worldScroll + i < kWorlds; ++i) {
        const int w = worldScroll + i;
        CAnim* picture = worlds[w].open ? worlds[w].activePicture : worlds[w].inactivePicture;
        const int x = rowStart + i * WidthOf(picture);
        DrawAt(picture, x, kUpperRowY, false, -1);
        // How many of the world's levels are won, in the picture's top left
        // corner, clear of its sun or moon.
        if (wonLabels_[w][0]) {
            const int labelX = x + 16;
            const int labelY = kUpperRowY + HeightOf(picture) - 34;
            g_font.Print(labelX + 1, labelY - 1, 0, 0, 0, 0.8f, wonLabels_[w]);
            g_font.Print(labelX, labelY, 1, 1, 1, 1, wonLabels_[w]);
        }
        if (w == selectedWorld)
            worldCursorFrame =
                DrawAt(cursor, x, kUpperRowY, false, focusOnWorlds ? worldCursorFrame : 0);
    }

    DrawInfo();
    const SMenuWorld& world = worlds[selectedWorld];
    if (!world.open) return;
    for (int i = 0; i < kShown && levelScroll + i < world.levelCount; ++i) {
        const int l = levelScroll + i;
        const SMenuLevel& level = world.levels[l];
        CAnim* picture = level.open ? level.activePicture : level.inactivePicture;
        const int x = rowStart + i * WidthOf(picture);
        DrawAt(picture, x, kLowerRowY, false, -1);
        if (l == selectedLevel)
            levelCursorFrame =
                DrawAt(cursor, x, kLowerRowY, false, focusOnWorlds ? 0 : levelCursorFrame);
    }
    const bool levelOpen =
        !focusOnWorlds && selectedLevel < world.levelCount && world.levels[selectedLevel].open;
    if (levelOpen) {
        // What the two keys do, above the row of worlds.
        const char* const keys = "Enter: play    S: watch the solution";
        const int x = 320 - static_cast<int>(std::strlen(keys)) * 9 / 2;
        // A band of the buttons' blue keeps it legible over the moving video.
        DrawPlainRect(x - 10, kKeysHintY - 5, 640 - x + 10, kKeysHintY + 17, 0.09f, 0.15f, 0.40f,
                      0.85f);
        g_font.Print(x + 1, kKeysHintY - 1, 0, 0, 0, 0.8f, keys);
        g_font.Print(x, kKeysHintY, 1, 1, 1, 1, keys);
    }
}

void MenuLevels::DrawInfo() {
    if (infoTitle[0]) PrintCentred(kInfoTitleY, 2, infoTitle);
    if (infoLine[0]) PrintCentred(kInfoLineY, 1, infoLine);
}
