// The replays are the solutions players watch: each should win without a
// lost life, before the icebergs fall, and without standing about. The
// replays that do not yet are listed, and the list only shrinks.
#include "app/Replay.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kIcebergFrame = 6000; // a level's time limit, after which icebergs fall
constexpr int kLongestIdle = 100;

const std::string kReplays = std::string(B2_SOURCE_DIR) + "/tests/replays/";

std::vector<std::string> ReplayNames() {
    std::vector<std::string> names;
    if (DIR* dir = opendir(kReplays.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.starts_with("level") && name.ends_with(".keys"))
                names.push_back(name.substr(0, name.size() - 5));
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The number after `prefix` on the expected file's first line that has it.
int ExpectedNumber(const std::string& level, const std::string& prefix) {
    std::ifstream in(kReplays + level + ".expected");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(prefix)) return std::stoi(line.substr(prefix.size()));
    return -1;
}

struct SIdle {
    int from = 0, frames = 0;
};

// The longest stretch between the first key and `until` with no key held.
SIdle LongestIdle(const CKeyTimeline& timeline, int until) {
    SIdle longest;
    std::set<uint8_t> held;
    int idleSince = -1;
    for (const SKeyEvent& event : timeline.Events()) {
        if (event.frame > until) break;
        if (event.down) {
            if (idleSince >= 0 && held.empty() && event.frame - idleSince > longest.frames)
                longest = {idleSince, event.frame - idleSince};
            held.insert(event.key);
        } else {
            held.erase(event.key);
            if (held.empty()) idleSince = event.frame;
        }
    }
    if (idleSince >= 0 && held.empty() && until - idleSince > longest.frames)
        longest = {idleSince, until - idleSince};
    return longest;
}

// "KEY: text" lines, the key naming the replay and what it fails.
std::vector<std::string> QualityFaults(const std::string& level) {
    std::vector<std::string> faults;
    CKeyTimeline timeline;
    std::string error;
    if (!timeline.Load((kReplays + level + ".keys").c_str(), error)) return {level + ": " + error};
    const int wonAt = ExpectedNumber(level, "outcome won at frame ");
    const int livesLost = ExpectedNumber(level, "lives lost ");
    if (livesLost > 0)
        faults.push_back(level + " lives: " + std::to_string(livesLost) + " lost on the way");
    if (wonAt > kIcebergFrame)
        faults.push_back(level + " late: won at frame " + std::to_string(wonAt) +
                         ", after the time limit");
    const SIdle idle = LongestIdle(timeline, wonAt);
    if (idle.frames > kLongestIdle)
        faults.push_back(level + " idle: no key for " + std::to_string(idle.frames) +
                         " frames from frame " + std::to_string(idle.from));
    return faults;
}

} // namespace

TEST(ReplayQuality, IdleStretchesAreCountedBetweenTheKeys) {
    CKeyTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Parse("seed 1\n40 down RIGHT\n60 up RIGHT\n61 down LEFT\n62 down UP\n"
                               "80 up LEFT\n300 up UP\n350 down SPACE\n351 up SPACE\n",
                               "t", error))
        << error;
    const SIdle idle = LongestIdle(timeline, 400);
    EXPECT_EQ(idle.from, 300) << "the longest of 300..350 and 351..the win";
    EXPECT_EQ(idle.frames, 50);
    EXPECT_EQ(LongestIdle(timeline, 345).frames, 45) << "from 300, cut at the win";
}

TEST(ReplayQuality, NoReplayFallsShortOfTheKnownOnes) {
    std::set<std::string> known;
    std::ifstream list(kReplays + "quality-known.txt");
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') known.insert(line);
    const std::vector<std::string> levels = ReplayNames();
    ASSERT_GE(levels.size(), 100u);
    std::set<std::string> found;
    for (const std::string& level : levels)
        for (const std::string& fault : QualityFaults(level)) {
            const std::string key = fault.substr(0, fault.find(": "));
            found.insert(key);
            if (!known.count(key)) ADD_FAILURE() << fault;
        }
    for (const std::string& key : known)
        if (!found.count(key)) ADD_FAILURE() << key << " holds now: take it off quality-known.txt";
}
