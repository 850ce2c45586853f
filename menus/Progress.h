// The levels a player has reached, remembered across runs in "Progress.txt"
// beside Options.cfg: a level reached (started, or come to by winning the
// one before) opens in the levels menu from then on.
#pragma once

#include <string>
#include <vector>

class CProgress {
public:
    // Reads the file; a missing or damaged file remembers nothing, and a
    // line that names no level of the menu is passed over.
    void Load();
    // Opens every remembered level of the levels menu, and its world.
    void OpenInMenu() const;
    // A level was started from its path ("Levels\level05.lvl"): opened in
    // the menu and remembered, if the menu lists it.
    void Reach(const char* levelPath);

    // Off while the game plays its demo: nothing is remembered then.
    bool remember = true;

private:
    void Save() const;

    std::vector<std::string> reached_; // the names as the menu lists them
};

extern CProgress g_progress;
