// The binary data formats by name.
#include "tools/Formats.h"

#include "core/Str.h"
#include "tools/MenuFormat.h"
#include "tools/SoundFormat.h"
#include "tools/Source.h"
#include "tools/ThingFormat.h"

#include <map>
#include <memory>

bool IsFormatName(const std::string& kind) {
    return kind == "anims" || kind == "enemies" || kind == "things" || kind == "sounds" ||
           kind == "level" || kind == "menu";
}

const char* FormatNames() {
    return "anims, enemies, things, sounds, level, menu";
}

// Changes only a to z and leaves other bytes as they are, so the result does not depend on the
// locale.
std::string UpperName(const std::string& name) {
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string GameFileName(const std::string& name) {
    return CStr(name.c_str()).FileName().c_str();
}

// Joins two tables: animation name to height, then enemy type to the height of its walking
// animation. If type "Bat" walks with "batwalk" and that is 40 high, asking for "BAT" gives 40.
EnemyHeightFn MakeEnemyHeights(const SAniFile& anims, const SEnemyFile& enemies) {
    // Shared with the returned function, which outlives this call; its copies use the same map.
    auto heights = std::make_shared<std::map<std::string, int>>();
    std::map<std::string, int> animHeights;
    // emplace keeps the first entry, so of two animations with the same upper-cased name the
    // earlier one counts.
    for (const SAniAnim& a : anims.anims)
        animHeights.emplace(UpperName(GameFileName(a.name)), a.height);
    for (const SEnemyTypeRec& t : enemies.types) {
        // Slot 0 is "walk". A type whose walking animation is not found gets no entry.
        auto found = animHeights.find(UpperName(t.anims[0]));
        if (found != animHeights.end())
            heights->emplace(UpperName(GameFileName(t.name)), found->second);
    }
    return [heights](const std::string& type) {
        auto found = heights->find(UpperName(type));
        // -1 tells the caller that the height is unknown.
        return found == heights->end() ? -1 : found->second;
    };
}

std::vector<uint8_t> CompileText(const std::string& kind, const std::string& text,
                                 const std::string& fileName, const EnemyHeightFn& heights) {
    CTextSource source(fileName, text);
    if (kind == "anims") return WriteAniBinary(ParseAniText(source));
    if (kind == "enemies") return WriteEnemyBinary(ParseEnemyText(source));
    if (kind == "things") return WriteThingBinary(ParseThingText(source));
    if (kind == "sounds") return WriteSoundBinary(ParseSoundText(source));
    if (kind == "level") return WriteLevelBinary(ParseLevelText(source, heights));
    if (kind == "menu") return WriteMenuBinary(ParseMenuText(source));
    throw CDataError("unknown format '" + kind + "': expected " + FormatNames());
}

std::string DecompileBinary(const std::string& kind, const std::vector<uint8_t>& bytes,
                            const std::string& fileName, const EnemyHeightFn& heights) {
    if (kind == "anims") return PrintAniText(ReadAniBinary(bytes, fileName));
    if (kind == "enemies") return PrintEnemyText(ReadEnemyBinary(bytes, fileName));
    if (kind == "things") return PrintThingText(ReadThingBinary(bytes, fileName));
    if (kind == "sounds") return PrintSoundText(ReadSoundBinary(bytes, fileName));
    if (kind == "level") return PrintLevelText(ReadLevelBinary(bytes, fileName), heights);
    if (kind == "menu") return PrintMenuText(ReadMenuBinary(bytes, fileName));
    throw CDataError("unknown format '" + kind + "': expected " + FormatNames());
}
