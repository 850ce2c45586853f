// The one list of names the game looks up; the data check holds the built data against it.
#include "tools/GameNames.h"

#include "core/DataFiles.h"
#include "menus/AnimNames.h"
#include "runtime/AnimNames.h"
#include "sound/SoundEventNames.h"
#include "world/AnimNames.h"

#include <cstdio>
#include <iterator>

namespace {

// Both ends are included, so 0 to 9 gives ten names; a start above the end gives an empty list.
std::vector<std::string> Numbered(const char* prefix, int from, int to, const char* suffix = "") {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) names.push_back(prefix + std::to_string(i) + suffix);
    return names;
}

// The two lists must be different objects, since a vector cannot insert a range of its own
// elements.
void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

} // namespace

const std::vector<std::string>& GameAnimNames() {
    // Built by the lambda on the first call and kept until the program ends, so callers may hold
    // the reference. Names that occur in several lists are not merged.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // The menus' names: single names, lists, pairs and numbered names.
        n.insert(n.end(), std::begin(menuanims::kAll), std::end(menuanims::kAll));
        // Each button holds a list of pictures, which is flattened into single names here.
        for (const auto& pictures : menuanims::kButtons)
            n.insert(n.end(), std::begin(pictures), std::end(pictures));
        n.insert(n.end(), std::begin(menuanims::kKeyLabels), std::end(menuanims::kKeyLabels));
        for (const menuanims::SPicturePair& pair : menuanims::kPairs) {
            n.push_back(pair.active);
            n.push_back(pair.inactive);
        }
        // The digit goes into each of the three formats before the next digit follows, so every
        // format yields ten names, 0 to 9.
        for (int i = 0; i < 10; ++i)
            for (const char* format :
                 {menuanims::kDigit, menuanims::kWorldActive, menuanims::kWorldInactive}) {
                // snprintf cuts a name at 31 characters plus the terminator rather than overrun
                // the array, so a longer format needs a larger array or its name would be listed
                // incomplete.
                char name[32];
                std::snprintf(name, sizeof name, format, i);
                n.push_back(name);
            }
        // The world's names: Pimbo's slots, the effects, the lift and the blast.
        for (const worldanims::SSlotName& slot : worldanims::kPimbo) n.push_back(slot.name);
        n.insert(n.end(), std::begin(worldanims::kEffects), std::end(worldanims::kEffects));
        for (const char* name : {worldanims::kLift, worldanims::kBlastBeam, worldanims::kBlast})
            n.push_back(name);
        // The runtime's names: its single names, lists and digit prefixes.
        n.insert(n.end(), std::begin(runtimeanims::kAll), std::end(runtimeanims::kAll));
        n.insert(n.end(), std::begin(runtimeanims::kIcons), std::end(runtimeanims::kIcons));
        n.insert(n.end(), std::begin(runtimeanims::kKeyLabels), std::end(runtimeanims::kKeyLabels));
        // These constants are prefixes, not formats: the digit is put behind them, so a prefix "n"
        // would give "n0" to "n9".
        Append(n, Numbered(runtimeanims::kDigits, 0, 9));
        Append(n, Numbered(runtimeanims::kPointDigits, 0, 9));
        return n;
    }();
    return names;
}

const std::vector<std::string>& GameSoundEvents() {
    // The blocks are joined in binding order: first, pick-ups, enemies, worlds, last. Moving one
    // would change the position of the names after it.
    static const std::vector<std::string> names = [] {
        using namespace soundnames;
        std::vector<std::string> n(std::begin(kFirst), std::end(kFirst));
        n.insert(n.end(), std::begin(kPickUps), std::end(kPickUps));
        n.insert(n.end(), std::begin(kEnemies), std::end(kEnemies));
        // The world is the outer loop, so all names of world 0 come before those of world 1.
        // Numbering starts at 0 and ends at kWorlds - 1.
        for (int w = 0; w < kWorlds; ++w)
            for (const char* format : kPerWorld) {
                // The same limit applies as for the menu names, here with 63 characters.
                char name[64];
                std::snprintf(name, sizeof name, format, w);
                n.push_back(name);
            }
        n.insert(n.end(), std::begin(kLast), std::end(kLast));
        return n;
    }();
    return names;
}

const std::vector<std::string>& GameThingNames() {
    // A list of one, so that things are returned in the same form as the other kinds of names.
    static const std::vector<std::string> names = {datafiles::kBombThing};
    return names;
}

const std::vector<std::string>& GameFiles() {
    // Copied once from the fixed array in the order it has there.
    static const std::vector<std::string> names(std::begin(datafiles::kAll),
                                                std::end(datafiles::kAll));
    return names;
}
