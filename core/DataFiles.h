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

inline constexpr const char* kAll[] = {kAnims,  kFont,   kFirstLevel, kEnemies,
                                       kThings, kSounds, kLevelsMenu, kMenuVideo};

// The thing a bomb Pimbo lays becomes; the game asks the thing catalogue for it.
inline constexpr const char* kBombThing = "Bomb";

} // namespace datafiles
