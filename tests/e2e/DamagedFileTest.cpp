// Every file the game opens, damaged every way an unlucky player or a hostile
// level pack could: the sanitized game starts level 1 and plays on. Each run must end
// by itself with exit 0 (a refused --level: 2), with no sanitizer report,
// and a file it cannot read must have its own log line.
#include "support/GameRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>

namespace {

enum class EDamage { Missing, Empty, Truncated, Random, Flipped, Oversized, Folder, Fifo, LinkOut };

struct SDamagedFile {
    const char* file;    // on disk, in the data folder
    const char* logPart; // in a log line when the file cannot be read at all
};

const SDamagedFile kFiles[] = {
    {"anims/anims.ani", "anims\\anims.ani"},
    {"Levels/things.thx", "Levels\\things.thx"},
    {"Levels/enemy.en", "Levels\\enemy.en"},
    {"Sounds/main.sel", "Sounds\\main.sel"},
    {"Sounds/bomb_blast.wav", "Cannot load bomb_blast.wav"},
    {"Levels.mnu", "Levels.mnu"},
    {"Levels/level01.lvl", nullptr}, // refused before the start, on stderr
    {"font.tga", "Cannot load font.tga"},
    {"images/hud/timeprogress.tga", "Cannot load images\\hud\\timeprogress.tga"},
    {"backgrounds/level01_0.tga", "Cannot load backgrounds\\level01_0.tga"},
    {"videos/menu.avi", "videos\\menu.avi"},
    {"config.cfg", "config not loaded"},
    {"Options.cfg", "SMenuOptions::Load failed"},
    {"Progress.txt", nullptr}, // nothing remembered is no fault
    {"Records.txt", nullptr},  // nor is a level never won
};

const EDamage kDamages[] = {EDamage::Missing, EDamage::Empty,   EDamage::Truncated,
                            EDamage::Random,  EDamage::Flipped, EDamage::Oversized,
                            EDamage::Folder,  EDamage::Fifo,    EDamage::LinkOut};

const char* DamageName(EDamage damage) {
    switch (damage) {
    case EDamage::Missing:
        return "Missing";
    case EDamage::Empty:
        return "Empty";
    case EDamage::Truncated:
        return "Truncated";
    case EDamage::Random:
        return "Random";
    case EDamage::Flipped:
        return "Flipped";
    case EDamage::Oversized:
        return "Oversized";
    case EDamage::Folder:
        return "Folder";
    case EDamage::Fifo:
        return "Fifo";
    case EDamage::LinkOut:
        return "LinkOut";
    }
    return "";
}

// The file's bytes as shipped; the user files the game makes are made here.
std::string Original(const std::string& file) {
    if (file == "config.cfg") return std::string("\1\0\0\0\x80\2\0\0\xe0\1\0\0", 12);
    if (file == "Options.cfg") return std::string(16, '\1');
    if (file == "Progress.txt") return "Levels\\level01.lvl\nLevels\\level02.lvl\n";
    if (file == "Records.txt")
        return "1831 0 1 2026-12-30 level01.lvl\n99 5 0 2027-01-02 level02.lvl\n";
    return ReadFile(BuiltDataDir() + "/" + file);
}

void Damage(const std::string& data, const std::string& file, EDamage damage) {
    const std::string path = data + "/" + file;
    std::string bytes = Original(file);
    unlink(path.c_str()); // a hard link to the built data: never written through
    std::mt19937 random(7);
    switch (damage) {
    case EDamage::Missing:
        return;
    case EDamage::Empty:
        bytes.clear();
        break;
    case EDamage::Truncated:
        bytes.resize(bytes.size() / 2);
        break;
    case EDamage::Random:
        for (char& byte : bytes) byte = static_cast<char>(random());
        if (bytes.empty()) bytes.assign(4096, 'x');
        break;
    case EDamage::Flipped:
        for (size_t i = 4; i < bytes.size(); i += 1 + random() % 64)
            bytes[i] ^= 1 << (random() % 8);
        break;
    case EDamage::Oversized:
        WriteFile(path, bytes);
        ASSERT_EQ(truncate(path.c_str(), 100 << 20), 0); // 100 MB, sparse
        return;
    case EDamage::Folder:
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        return;
    case EDamage::Fifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        return;
    case EDamage::LinkOut: {
        const std::string outside = data + "-outside";
        mkdir(outside.c_str(), 0755);
        WriteFile(outside + "/file", bytes);
        ASSERT_EQ(symlink((outside + "/file").c_str(), path.c_str()), 0);
        return;
    }
    }
    WriteFile(path, bytes);
}

bool Unreadable(EDamage damage) {
    return damage == EDamage::Missing || damage == EDamage::Folder || damage == EDamage::Fifo ||
           damage == EDamage::LinkOut;
}

// ctest lists each file by its name.
void PrintTo(const SDamagedFile& damaged, std::ostream* out) {
    *out << damaged.file;
}

class DamagedFile : public testing::TestWithParam<SDamagedFile> {};

} // namespace

// One file, every damage in turn: a run each, from a fresh data folder.
TEST_P(DamagedFile, TheGameStartsLevelOneAndPlaysOn) {
#ifndef B2_SANITIZE
    GTEST_SKIP() << "the sanitizer build runs the damaged files";
#endif
    const SDamagedFile& damaged = GetParam();
    for (const EDamage damage : kDamages) {
        SCOPED_TRACE(DamageName(damage));
        const std::string data = LinkedDataDir();
        Damage(data, damaged.file, damage);
        // The last frame is saved, so it is drawn: a headless run draws only
        // what someone will look at, and pictures load when first drawn.
        const SGameRun run = RunGame(data,
                                     {"--level", "Levels\\level01.lvl", "--frames", "60",
                                      "--screenshot", "60:" + data + "/last.png"},
                                     120);
        const bool levelRefused =
            std::string(damaged.file) == "Levels/level01.lvl" && run.exitCode == 2;
        EXPECT_TRUE(run.exitCode == 0 || levelRefused) << "exit " << run.exitCode << "\n"
                                                       << run.stderrText.substr(0, 2000);
        for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
            EXPECT_EQ(run.stderrText.find(report), std::string::npos)
                << run.stderrText.substr(0, 4000);
        if (damaged.logPart && Unreadable(damage)) {
            bool told = false;
            for (const std::string& line : run.log)
                told = told || line.find(damaged.logPart) != line.npos;
            EXPECT_TRUE(told) << "no log line has '" << damaged.logPart << "'";
        }
        if (levelRefused) {
            EXPECT_NE(run.stderrText.find("level01.lvl"), std::string::npos);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedFile, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<SDamagedFile>& info) {
                             std::string name = info.param.file;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
