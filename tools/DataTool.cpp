// b2data: compiles and decompiles the game's data files and builds the data folder from content/.
#include "tools/ContactSheet.h"
#include "tools/DataBuild.h"
#include "tools/DataCheck.h"
#include "tools/Formats.h"
#include "tools/Icon.h"
#include "tools/LevelVariety.h"
#include "tools/Source.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "usage: b2data compile KIND SOURCE.txt OUTPUT\n"
    "       b2data decompile KIND INPUT OUTPUT.txt\n"
    "       b2data fmt KIND SOURCE.txt...        rewrite sources in their canonical form\n"
    "       b2data build CONTENT_DIR DATA_DIR    build the whole data folder\n"
    "       b2data check DATA_DIR                check every name the game looks up\n"
    "       b2data variety DATA_DIR              what each level is built from, and the\n"
    "                                            pairs of levels too much alike\n"
    "       b2data contact-sheet DATA_DIR OUT_DIR  draw every animation into PNG pages\n"
    "       b2data icons OUT_DIR NAME            draw the desktop icons, "
    "OUT_DIR/NxN/apps/NAME.png\n"
    "KIND is one of anims, enemies, things, sounds, level, menu.\n"
    "A level names its enemies by cell; the tool finds their heights in anims.txt and\n"
    "enemies.txt next to the level's folder, or in anims/anims.ani and Levels/enemy.en.\n";

// "content/levels/x.txt" gives "content/levels"; a bare file name gives ".", so that paths can
// still be built on the result.
std::string Folder(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Heights from the content sources beside a level source (content/levels/x.txt).
EnemyHeightFn HeightsForSource(const std::string& path) {
    // The parent folder is tried first, then the level's own. Both files must lie in the same
    // folder; one alone is passed over.
    for (const std::string& dir : {Folder(path) + "/..", Folder(path)}) {
        const std::string anims = dir + "/anims.txt", enemies = dir + "/enemies.txt";
        if (FileExists(anims) && FileExists(enemies)) {
            CTextSource a(anims, ReadTextFile(anims)), e(enemies, ReadTextFile(enemies));
            return MakeEnemyHeights(ParseAniText(a), ParseEnemyText(e));
        }
    }
    // An empty function stands for "no heights found", the same value that the other kinds pass.
    return nullptr;
}

// Heights from a data folder beside a level binary (game/Levels/x.lvl).
EnemyHeightFn HeightsForBinary(const std::string& path) {
    const std::string levels = Folder(path);
    // For "game/Levels/x.lvl" this gives "game/Levels/../anims/anims.ani" and
    // "game/Levels/enemy.en".
    const std::string anims = levels + "/../anims/anims.ani", enemies = levels + "/enemy.en";
    if (!FileExists(anims) || !FileExists(enemies)) return nullptr;
    return MakeEnemyHeights(ReadAniBinary(ReadWholeFile(anims), anims),
                            ReadEnemyBinary(ReadWholeFile(enemies), enemies));
}

int Run(const std::vector<std::string>& args) {
    if (args.empty()) throw CDataError(kUsage);
    const std::string& command = args[0];
    if (command == "compile" || command == "decompile") {
        if (args.size() != 4 || !IsFormatName(args[1])) throw CDataError(kUsage);
        const std::string &kind = args[1], &in = args[2], &out = args[3];
        if (command == "compile")
            WriteWholeFile(out, CompileText(kind, ReadTextFile(in), in,
                                            kind == "level" ? HeightsForSource(in) : nullptr));
        else
            WriteWholeFile(out, DecompileBinary(kind, ReadWholeFile(in), in,
                                                kind == "level" ? HeightsForBinary(in) : nullptr));
        return 0;
    }
    if (command == "fmt") {
        if (args.size() < 3 || !IsFormatName(args[1])) throw CDataError(kUsage);
        for (size_t i = 2; i < args.size(); ++i) {
            const EnemyHeightFn heights = args[1] == "level" ? HeightsForSource(args[i]) : nullptr;
            const std::vector<uint8_t> bytes =
                CompileText(args[1], ReadTextFile(args[i]), args[i], heights);
            WriteWholeFile(args[i], DecompileBinary(args[1], bytes, args[i], heights));
        }
        return 0;
    }
    if (command == "check") {
        if (args.size() != 2) throw CDataError(kUsage);
        const std::vector<std::string> problems = CheckDataSet(LoadDataSet(args[1]));
        for (const std::string& p : problems)
            std::fprintf(stderr, "%s: %s\n", args[1].c_str(), p.c_str());
        if (!problems.empty()) return 1;
        std::printf("%s: every name the game looks up is there\n", args[1].c_str());
        return 0;
    }
    if (command == "variety") {
        if (args.size() != 2) throw CDataError(kUsage);
        const SVarietyReport report = CheckVariety(CampaignLevels(LoadDataSet(args[1]).levels));
        for (const SLevelTraits& level : report.levels) {
            std::string mechanics;
            for (const std::string& m : level.mechanics)
                mechanics += (mechanics.empty() ? "" : ", ") + m;
            std::printf("%s: %s, %.0f%% of the field; %s\n", level.name.c_str(),
                        RowsKey(level.floorRows).c_str(), 100 * level.fieldShare,
                        mechanics.c_str());
        }
        const std::vector<std::string> faults = VarietyFaults(report);
        for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
        std::printf("%zu levels, %zu faults\n", report.levels.size(), faults.size());
        return faults.empty() ? 0 : 1;
    }
    if (command == "contact-sheet") {
        if (args.size() != 3) throw CDataError(kUsage);
        const int pages = WriteContactSheet(args[1], args[2]);
        std::printf("%d page%s in %s\n", pages, pages == 1 ? "" : "s", args[2].c_str());
        return 0;
    }
    if (command == "icons") {
        if (args.size() != 3) throw CDataError(kUsage);
        std::printf("%d icons in %s\n", WriteIcons(args[1], args[2]), args[1].c_str());
        return 0;
    }
    if (command == "build") {
        if (args.size() != 3) throw CDataError(kUsage);
        std::printf("%s\n", BuildData(args[1], args[2]).c_str());
        return 0;
    }
    throw CDataError(kUsage);
}

} // namespace

int main(int argc, char** argv) {
    // Skips argv[0], so args[0] is the command.
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return Run(args);
    } catch (const CDataError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
