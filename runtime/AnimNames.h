// The animations the runtime's code looks up by name. The data check holds
// the built animation library against kAll, so each name is written once.
#pragma once

namespace runtimeanims {

inline constexpr const char* kBaseball = "BaseBall";
inline constexpr const char* kBaseballLight = "BaseballLight";
inline constexpr const char* kIceberg = "Iceberg";
inline constexpr const char* kIcebergSmall = "IcebergSmall";
inline constexpr const char* kRaindrop = "Raindrop";
inline constexpr const char* kThunder = "Thunder";
inline constexpr const char* kCloud = "Cloud";
inline constexpr const char* kFlash = "Flash";
inline constexpr const char* kGlow = "Glow";
inline constexpr const char* kComet = "Comet";
inline constexpr const char* kCometParticle = "CometParticle";
inline constexpr const char* kLavaStone = "LavaStone";
inline constexpr const char* kLavaParticle = "LavaParticle";
inline constexpr const char* kTeleportFront = "teleport_front";
inline constexpr const char* kTeleportBack = "teleport_back";
inline constexpr const char* kTeleportOff = "teleport_off";
inline constexpr const char* kMineActive = "MineActive";
inline constexpr const char* kMineInactive = "MineInActive";

// The HUD: digits (the prefix and 0 .. 9), bars, item icons in the HUD's
// icon order, and the labels of the five action keys.
inline constexpr const char* kDigits = "Num";
inline constexpr const char* kPointDigits = "PointNum";
inline constexpr const char* kTimeTotal = "TimeTotal";
inline constexpr const char* kTimeProgress = "TimeProgress";
inline constexpr const char* kBossTotal = "BossTotal";
inline constexpr const char* kBossProgress = "BossProgress";
inline constexpr const char* kIcons[] = {
    "IconBaseball",    "IconBlast",     "IconBomb",      "IconLetterE",   "IconLetterX",
    "IconLetterT",     "IconLetterR",   "IconLetterA",   "IconHammerBig", "IconHammerPower",
    "IconHammerSmall", "IconMagicRing", "IconMagicWand", "IconMine",      "IconPickaxe",
    "IconPowerDrill",  "IconShovel"};
inline constexpr const char* kIconBackground = "IconBackGr";
inline constexpr const char* kIconToolbox = "IconSmallToolBox";
inline constexpr const char* kKeyLabels[] = {"key_f1", "key_f2", "key_f3", "key_f4", "key_f5"};

// Every single name above; the digit prefixes and the lists come on their own.
inline constexpr const char* kAll[] = {
    kBaseball,     kBaseballLight, kIceberg,      kIcebergSmall, kRaindrop,       kThunder,
    kCloud,        kFlash,         kGlow,         kComet,        kCometParticle,  kLavaStone,
    kLavaParticle, kTeleportFront, kTeleportBack, kTeleportOff,  kMineActive,     kMineInactive,
    kTimeTotal,    kTimeProgress,  kBossTotal,    kBossProgress, kIconBackground, kIconToolbox,
};

} // namespace runtimeanims
