// The data check against the game's own list of names.
#include "tools/DataCheck.h"

#include "tools/Canvas.h"

#include "tools/Formats.h"
#include "tools/GameNames.h"
#include "tools/LevelCheck.h"
#include "tools/Source.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Reads a data folder back and reports the names in it that lead nowhere. LoadDataSet first lists
// the folder as upper-case paths and then reads the binaries it finds; FindDataFile relies on that
// listing, so the listing has to come first. CheckDataSet works on the loaded set and adds a line
// per problem instead of stopping at the first. Names are compared in upper case, and FindDataFile
// recovers the on-disk spelling where a file must be opened, as for the header checks of images
// and waves.
void ListAll(const std::string& root, const std::string& relative, std::set<std::string>& out) {
    DIR* d = opendir(JoinPath(root, relative).c_str());
    if (!d) return;
    // The folder is closed before the recursion, so only one is open at a time, however deep the
    // tree.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(d)) names.push_back(entry->d_name);
    closedir(d);
    for (const std::string& name : names) {
        // Without this the recursion would climb into the parent folder or re-enter the same one.
        if (name == "." || name == "..") continue;
        // At the root the relative path is empty, and the name stands alone without a leading
        // slash, as the lookups expect.
        const std::string path = relative.empty() ? name : relative + "/" + name;
        struct stat st;
        // An entry that cannot be examined, such as a dangling link, is left out and so counts as
        // absent.
        if (stat(JoinPath(root, path).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            ListAll(root, path, out);
        else
            out.insert(UpperName(path));
    }
}

// Brings a name into the form of SDataSet::files: "sounds\a.wav" becomes "SOUNDS/A.WAV".
std::string Normal(const std::string& gamePath) {
    std::string p = UpperName(gamePath);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

template <class F>
std::vector<uint8_t> Read(const SDataSet& data, const std::string& gamePath, F fallback) {
    const std::string path = FindDataFile(data, gamePath);
    if (path.empty()) return fallback();
    return ReadWholeFile(path);
}

// v & (v - 1) clears the lowest set bit, which leaves 0 only for a power of two: 64 & 63 is 0, but
// 96 & 95 is 64. The test v > 0 is needed because 0 would pass the bit test as well.
bool PowerOfTwo(int v) {
    return v > 0 && v <= 1024 && (v & (v - 1)) == 0;
}

// Answers "" for a usable image, otherwise the end of a sentence that the caller starts with the
// image's name.
std::string TgaProblem(const std::string& path) {
    if (!FileExists(path)) return "cannot be read";
    const std::vector<uint8_t> packedOrPlain = ReadWholeFile(path);
    // Gzipped and plain images are both accepted; the tests below see the unpacked bytes.
    const std::vector<uint8_t> h =
        IsGzip(packedOrPlain) ? GunzipBytes(packedOrPlain) : packedOrPlain;
    if (IsGzip(packedOrPlain) && h.empty()) return "is a damaged gzip file";
    // This must come before the header is read, since bytes up to index 16 are used below.
    if (h.size() < 18) return "has no TGA header";
    // Sizes are 16 bits, low byte first: bytes 0 and 1 give 0 | (1 << 8) = 256.
    const int w = h[12] | (h[13] << 8), ht = h[14] | (h[15] << 8), bpp = h[16];
    // Byte 1 set would mean a colour map, and type 2 is uncompressed true colour.
    if (h[1] != 0 || h[2] != 2) return "is not a true-colour TGA without run-length packing";
    if (!PowerOfTwo(w) || !PowerOfTwo(ht))
        return "is " + std::to_string(w) + " x " + std::to_string(ht) +
               ", not powers of two up to 1024";
    if (bpp != 24 && bpp != 32) return "has " + std::to_string(bpp) + " bits per pixel";
    // The size must match exactly, which leaves no room for an image ID or a footer: 256 x 256 at
    // 32 bits needs 18 + 262144 = 262162 bytes.
    if (h.size() != 18 + static_cast<size_t>(w) * ht * (bpp / 8))
        return "has the wrong size for its header";
    return "";
}

std::string WavProblem(const std::vector<uint8_t>& b) {
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return "is not a RIFF WAVE file";
    // The sound library reads PCM and mu-law (the music's coding).
    if ((b[20] != 1 && b[20] != 7) || b[21] != 0) return "is not PCM or mu-law";
    return "";
}

} // namespace

std::string FindDataFile(const SDataSet& data, const std::string& gamePath) {
    const std::string want = Normal(gamePath);
    // The listing answers for absent files, so the disk is searched only for names known to exist.
    if (!data.files.count(want)) return "";
    // The on-disk spelling: search the listing again without regard to case.
    std::set<std::string> exact;
    std::string resolved = data.dir;
    std::string part;
    std::string rest = gamePath;
    for (char& c : rest)
        if (c == '\\') c = '/';
    size_t start = 0;
    // One path segment per round. For "Levels\ENEMY.EN" the first round matches the folder and
    // sets start to 7, and the second finds "enemy.en" inside it.
    while (start <= rest.size()) {
        const size_t slash = rest.find('/', start);
        part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        DIR* d = opendir(resolved.c_str());
        // If the folder cannot be opened or nothing matches, the segment is used as given.
        std::string match = part;
        if (d) {
            // The scan does not stop at a match, so of two entries that differ only in case the
            // one read last is taken.
            while (const dirent* entry = readdir(d))
                if (UpperName(entry->d_name) == UpperName(part)) match = entry->d_name;
            closedir(d);
        }
        resolved = JoinPath(resolved, match);
        // No further slash means that this was the file name itself.
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return resolved;
}

// The listing is filled before anything is loaded, because each load goes through FindDataFile.
SDataSet LoadDataSet(const std::string& dir) {
    SDataSet data;
    data.dir = dir;
    ListAll(dir, "", data.files);
    auto none = []() { return std::vector<uint8_t>(); };
    // A file that is absent leaves its member as constructed, so the rest can still be loaded and
    // checked. A file that is present but unreadable is left to throw.
    auto load = [&](const char* path, auto read, auto& into) {
        const std::string found = FindDataFile(data, path);
        if (!found.empty()) into = read(ReadWholeFile(found), found);
    };
    load("anims\\anims.ani", ReadAniBinary, data.anims);
    load("Levels\\enemy.en", ReadEnemyBinary, data.enemies);
    load("Levels\\things.thx", ReadThingBinary, data.things);
    load("Sounds\\main.sel", ReadSoundBinary, data.sounds);
    load("Levels.mnu", ReadMenuBinary, data.menu);
    (void)none;
    // rfind from position 0 tests for the prefix. The listing is in upper case, so the prefix and
    // the ending are too.
    for (const std::string& file : data.files)
        if (file.rfind("LEVELS/", 0) == 0 && file.size() > 4 &&
            file.compare(file.size() - 4, 4, ".LVL") == 0) {
            const std::string path = FindDataFile(data, file);
            // Dropping the 7 characters of "LEVELS/" leaves "LEVEL01.LVL", the form of key that
            // the walk through the levels looks up.
            data.levels.emplace(file.substr(7), ReadLevelBinary(ReadWholeFile(path), path));
        }
    return data;
}

std::vector<std::string> CheckDataSet(const SDataSet& data) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& text) { problems.push_back(text); };
    auto has = [&](const std::string& gamePath) { return data.files.count(Normal(gamePath)) > 0; };

    for (const std::string& file : GameFiles())
        if (!has(file)) problem("file \"" + file + "\" is missing");

    std::map<std::string, const SAniAnim*> anims;
    for (const SAniAnim& a : data.anims.anims)
        // The game finds the first of two animations with one name: the second never shows.
        if (!anims.emplace(UpperName(GameFileName(a.name)), &a).second)
            problem("animation \"" + a.name + "\" is named twice in anims\\anims.ani");
    auto animExists = [&](const std::string& name) { return anims.count(UpperName(name)) > 0; };
    for (const std::string& name : GameAnimNames())
        if (!animExists(name))
            problem("animation \"" + name + "\" is missing from anims\\anims.ani");
    std::set<std::string> checkedImages;
    for (const SAniAnim& a : data.anims.anims) {
        if (a.frames.empty()) problem("animation \"" + a.name + "\" has no frames");
        if (a.width <= 0 || a.height <= 0) problem("animation \"" + a.name + "\" has no size");
        for (const SAniFrame& f : a.frames) {
            const std::string path = "images\\" + f.image;
            if (!checkedImages.insert(UpperName(path)).second) continue;
            const std::string found = FindDataFile(data, path);
            if (found.empty()) {
                problem("image \"" + path + "\" of animation \"" + a.name + "\" is missing");
                continue;
            }
            const std::string tga = TgaProblem(found);
            if (!tga.empty()) problem("image \"" + path + "\" " + tga);
        }
        if (!a.sound.empty() && !has("sounds\\" + a.sound))
            problem("sound \"" + a.sound + "\" of animation \"" + a.name + "\" is missing");
    }

    std::map<std::string, const SSoundEventRec*> events;
    for (const SSoundGroupRec& g : data.sounds.groups) {
        if (!g.on) continue;
        for (const SSoundEventRec& e : g.events)
            if (e.on) events.emplace(UpperName(e.name), &e);
    }
    std::set<std::string> checkedWaves;
    for (const std::string& name : GameSoundEvents()) {
        auto found = events.find(UpperName(name));
        if (found == events.end()) {
            problem("sound event \"" + name + "\" is missing from Sounds\\main.sel");
            continue;
        }
        int waves = 0;
        for (const SSoundSlotRec& s : found->second->slots) {
            if (!s.on) continue;
            ++waves;
            const std::string path = "sounds\\" + s.file;
            if (!checkedWaves.insert(UpperName(path)).second) continue;
            const std::string file = FindDataFile(data, path);
            if (file.empty())
                problem("wave \"" + path + "\" of event \"" + name + "\" is missing");
            else if (const std::string wav = WavProblem(ReadWholeFile(file)); !wav.empty())
                problem("wave \"" + path + "\" " + wav);
        }
        if (waves == 0) problem("sound event \"" + name + "\" has no wave");
    }

    std::set<std::string> things;
    for (const SThingRec& t : data.things.things) {
        things.insert(UpperName(t.name));
        if (!animExists(t.anim))
            problem("animation \"" + t.anim + "\" of thing \"" + t.name + "\" is missing");
    }
    for (const std::string& name : GameThingNames())
        if (!things.count(UpperName(name)))
            problem("thing \"" + name + "\" is missing from Levels\\things.thx");

    std::set<std::string> types;
    for (const SEnemyTypeRec& t : data.enemies.types) {
        types.insert(UpperName(GameFileName(t.name)));
        for (int s = 0; s < 9; ++s)
            if (!animExists(t.anims[s]))
                problem("animation \"" + t.anims[s] + "\" (" + kEnemySlotNames[s] +
                        ") of enemy \"" + t.name + "\" is missing");
        for (const SEnemyDropRec& d : t.drops)
            if (!things.count(UpperName(d.thing)))
                problem("thing \"" + d.thing + "\" dropped by \"" + t.name + "\" is missing");
    }

    const EnemyHeightFn heights = MakeEnemyHeights(data.anims, data.enemies);
    for (const auto& [file, l] : data.levels) {
        const std::string where = "level " + file;
        for (const SLevelFault& fault : CheckLevel(l, data.enemies, heights, &data.things))
            problem(FaultLine(where, fault));
        for (const std::string& b : l.backgrounds)
            if (!has("backgrounds\\" + b))
                problem(where + ": background \"" + b + "\" is missing");
            else if (const std::string tga = TgaProblem(FindDataFile(data, "backgrounds\\" + b));
                     !tga.empty())
                problem(where + ": background \"" + b + "\" " + tga);
        for (const SPropRec& p : l.props)
            if (!animExists(p.anim))
                problem(where + ": prop animation \"" + p.anim + "\" is missing");
        if (!animExists(l.holeAnim))
            problem(where + ": hole animation \"" + l.holeAnim + "\" is missing");
        for (const SLevelEnemyRec& e : l.enemies)
            if (!types.count(UpperName(e.type)))
                problem(where + ": enemy type \"" + e.type + "\" is missing");
        if (!l.finalLevel && !has("levels\\" + l.strings[7]))
            problem(where + ": next level \"" + l.strings[7] + "\" is missing");
    }
    // From the first level the chain must end at a final level.
    std::string at = "LEVEL01.LVL";
    std::set<std::string> seen;
    for (;;) {
        auto found = data.levels.find(at);
        if (found == data.levels.end()) break;
        if (!seen.insert(at).second) {
            problem("the levels from level01.lvl run in a circle and never reach a final level");
            break;
        }
        if (found->second.finalLevel) break;
        at = UpperName(found->second.strings[7]);
    }

    if (!data.menu.worlds[0].open) problem("world 0 is not open in Levels.mnu");
    for (int w = 0; w < 10; ++w)
        for (const SMenuLevelRec& l : data.menu.worlds[w].levels) {
            for (const std::string& picture : {l.activePicture, l.inactivePicture})
                if (!animExists(picture))
                    problem("Levels.mnu: picture \"" + picture + "\" is missing");
            if (!has("Levels\\" + l.levelFile))
                problem("Levels.mnu: level \"" + l.levelFile + "\" is missing");
        }
    return problems;
}
