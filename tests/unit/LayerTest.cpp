// The game's layers include one way only: from a folder to the same layer
// or to one below it. The libraries link in the same order, so an include
// that points up would also fail to link, but later and less clearly.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Lowest first. The level's play is four layers, each handed what it needs
// of the ones above: its ground (terrain/), the objects that move over it
// and reach Pimbo through CPlayerTouch (runtime/), the enemies, which meet
// the level through CEnemyLevel (enemies/), and the world that holds and
// steps them all (world/). Their pictures are drawn above them (view/).
const std::map<std::string, int> kLayers = {
    {"platform", 0}, {"core", 1},  {"engine", 2}, {"sound", 3}, {"terrain", 4}, {"runtime", 5},
    {"enemies", 6},  {"world", 7}, {"view", 8},   {"menus", 9}, {"app", 10},
};

std::vector<std::string> SourcesIn(const std::string& folder) {
    std::vector<std::string> files;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.ends_with(".cpp") || name.ends_with(".h")) files.push_back(name);
        }
        closedir(dir);
    }
    return files;
}

// The game folder an include line names, if it names one.
std::string IncludedFolder(const std::string& line) {
    const std::string prefix = "#include \"";
    if (!line.starts_with(prefix)) return "";
    const size_t slash = line.find('/', prefix.size());
    return slash == std::string::npos ? "" : line.substr(prefix.size(), slash - prefix.size());
}

} // namespace

TEST(Layers, NoIncludePointsUpALayer) {
    std::vector<std::string> upward;
    size_t files = 0;
    for (const auto& [folder, rank] : kLayers) {
        for (const std::string& name : SourcesIn(std::string(B2_SOURCE_DIR) + "/" + folder)) {
            ++files;
            std::ifstream in(std::string(B2_SOURCE_DIR) + "/" + folder + "/" + name);
            std::string line;
            while (std::getline(in, line)) {
                const auto included = kLayers.find(IncludedFolder(line));
                if (included != kLayers.end() && included->second > rank)
                    upward.push_back(folder + "/" + name + ": " + line);
            }
        }
    }
    EXPECT_GT(files, 100u) << "the sources were found";
    for (const std::string& include : upward) ADD_FAILURE() << include;
}

// The level's rules stand on core alone: they choose what a frame shows
// and which sound plays, and never draw or sound it themselves (view/ and
// the layers above do).
TEST(Layers, TheLevelsRulesStandOnCoreAlone) {
    for (const char* folder : {"terrain", "runtime", "enemies", "world"}) {
        for (const std::string& name : SourcesIn(std::string(B2_SOURCE_DIR) + "/" + folder)) {
            std::ifstream in(std::string(B2_SOURCE_DIR) + "/" + folder + "/" + name);
            std::string line;
            while (std::getline(in, line)) {
                const std::string included = IncludedFolder(line);
                if (included == "engine" || included == "sound" || included == "platform" ||
                    line == "#include <GL/gl.h>")
                    ADD_FAILURE() << folder << "/" << name << ": " << line;
            }
        }
    }
}
