// The data files the game opens by fixed name, as data paths. The data check
// requires each of them in a built data folder, from this same list.
#pragma once

namespace datafiles {

inline constexpr const char* kAnims = "anims\\anims.ani";
inline constexpr const char* kFont = "font.tga";
inline constexpr const char* kFirstLevel = "Levels\\level01.lvl";
inline constexpr const char* kEnemies = "Levels\\enemy.en";
inline constexpr const char* kThings = "Levels\\things.thx";
inline constexpr const char* kSounds = "Sounds\\main.sel";
inline constexpr const char* kLevelsMenu = "Levels.mnu";
inline constexpr const char* kMenuVideo = "videos\\menu.avi";

// The winning replays the main menu plays as its demo, in turn; each plays
// the level of its own name.
inline constexpr const char* kDemos[] = {"demos\\level01.keys", "demos\\level23.keys",
                                         "demos\\level56.keys", "demos\\level93.keys"};

inline constexpr const char* kAll[] = {kAnims,    kFont,     kFirstLevel, kEnemies,
                                       kThings,   kSounds,   kLevelsMenu, kMenuVideo,
                                       kDemos[0], kDemos[1], kDemos[2],   kDemos[3]};

// The thing a bomb Pimbo lays becomes; the game asks the thing catalogue for it.
inline constexpr const char* kBombThing = "Bomb";

} // namespace datafiles
