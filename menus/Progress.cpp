// "Progress.txt": one level file name a line, as the levels menu lists them.
#include "menus/Progress.h"

#include "core/Log.h"
#include "core/UserFolder.h"
#include "menus/MenuLevels.h"

#include <cstdio>

// Remembers the file names of levels reached and opens those levels in the menu's table. Names are
// matched against g_menuLevels, so the menu must be loaded before Load runs, or each line is
// dropped as unknown. Load only fills the list and OpenInMenu applies it, while Reach does both
// for one level and saves. The list keeps the menu's own spelling.
CProgress g_progress;

namespace {

constexpr const char* kHeading = "# The Burrower 2: the levels reached, one a line\n";
// Far more than the menu can list: a longer file is not the game's.
constexpr size_t kMaxBytes = 64 * 1024;
constexpr size_t kMaxLevels = MenuLevels::kWorlds * SMenuWorld::kMaxLevels;

} // namespace

void CProgress::Load() {
    reached_.clear();
    std::vector<std::string> lines;
    if (!g_userFolder.ReadTextLines(userfiles::kProgress, kMaxBytes, lines)) {
        g_log.Write(loglevel::Survivable, "Progress.txt is damaged");
        return;
    }
    for (const std::string& line : lines) {
        if (reached_.size() >= kMaxLevels) break;
        const SMenuLevel* level = g_menuLevels.FindLevel(line.c_str(), nullptr);
        if (!level) continue;
        bool known = false;
        for (const std::string& name : reached_) known = known || name == level->levelFile.c_str();
        if (!known) reached_.push_back(level->levelFile.c_str());
    }
}

void CProgress::OpenInMenu() const {
    for (const std::string& name : reached_) {
        SMenuWorld* world = nullptr;
        if (SMenuLevel* level = g_menuLevels.FindLevel(name.c_str(), &world)) {
            level->open = 1;
            world->open = 1;
        }
    }
}

void CProgress::Reach(const char* levelPath) {
    if (!remember) return;
    SMenuWorld* world = nullptr;
    SMenuLevel* level = g_menuLevels.FindLevel(MenuLevelName(levelPath).c_str(), &world);
    if (!level) return;
    level->open = 1;
    world->open = 1;
    for (const std::string& name : reached_)
        if (name == level->levelFile.c_str()) return;
    reached_.push_back(level->levelFile.c_str());
    Save();
}

void CProgress::Save() const {
    std::string text = kHeading;
    for (const std::string& name : reached_) text += name + "\n";
    if (!g_userFolder.Save(userfiles::kProgress, text.data(), text.size()))
        g_log.Write(loglevel::Survivable, "CProgress::Save failed");
}
