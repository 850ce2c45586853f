// The data build: compiles the sources, then draws, synthesises and encodes the rest.
#include "tools/DataBuild.h"

#include "tools/Formats.h"
#include "tools/MenuFormat.h"
#include "tools/MenuVideo.h"
#include "tools/SoundFormat.h"
#include "tools/Source.h"
#include "tools/Synth.h"
#include "tools/ThingFormat.h"

#include "tools/ArtRegistry.h"
#include "tools/ArtScenery.h"
#include "tools/ArtText.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Turns the text sources of a content folder into the data folder. BuildData parses the shared
// sources first and writes their binaries, then compiles the levels, which need enemy heights and
// in turn fill the SArtContext the painters read. The image, backdrop and sound steps each gather
// a list of distinct jobs on the calling thread, run it through ParallelFor and afterwards add the
// paths to the shared set "written". RemoveStaleFiles runs last and deletes from its listed
// folders whatever that set lacks, so a step that writes there has to record its files.
std::vector<std::string> ListFiles(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* entry = readdir(d)) {
            const std::string name = entry->d_name;
            if (name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// stat follows symbolic links, so a link to a folder counts as a folder. A path that cannot be
// examined answers false, and RemoveStaleFiles then handles it as a file.
bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// One image to paint. Jobs are complete before the threads start and are only read afterwards.
struct SImageJob {
    std::string image; // as the animation names it, inside "images"
    std::string stem;
    // Position among the frames of one animation that share the stem, and how many such frames
    // there are. Repeats count: frames A, B, A of one stem give B index 1 and count 3.
    int index = 0, count = 1;
    int unitsW = 1, unitsH = 1;
};

// Runs work(i) for i in 0..n-1 on every core; the first failure is thrown here.
template <class F> void ParallelFor(size_t n, F work) {
    // The shared counter hands each index to exactly one thread. Every thread overshoots n once,
    // which is how it learns that the work is finished.
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::string failure;
    auto worker = [&]() {
        for (size_t i; (i = next++) < n;) {
            try {
                work(i);
            } catch (const std::exception& error) {
                // A failure does not stop the other items: the remaining indices are still worked
                // through, and only the first message recorded is kept.
                std::lock_guard<std::mutex> guard(lock);
                if (failure.empty()) failure = error.what();
            }
        }
    };
    // hardware_concurrency may answer 0, hence the lower bound of 1; the upper bound is 8. The
    // calling thread is one of the workers, so 16 cores give 8 threads, 7 of them in the pool.
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // After the joins no worker is left, so the failure text can be read without the lock.
    for (std::thread& t : pool) t.join();
    if (!failure.empty()) throw CDataError(failure);
}

// Joins folder and name and turns backslashes into slashes: "images" and "a\b.tga" give
// "images/a/b.tga". Upper and lower case stay as written.
std::string DataPathOf(const std::string& folder, const std::string& name) {
    std::string path = folder + "/" + name;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// Paints each distinct image once, however many animations use it. The first animation that names
// an image decides its index, count and size.
void BuildImages(const SAniFile& anims, const SArtContext& context, const std::string& dataDir,
                 std::set<std::string>& written) {
    std::vector<SImageJob> jobs;
    std::set<std::string> seen;
    for (const SAniAnim& a : anims.anims) {
        std::map<std::string, int> perStem;
        // The frames are counted in a pass of their own, because a job needs the total for its
        // stem before the later frames have been visited.
        for (const SAniFrame& f : a.frames) ++perStem[SplitImageName(f.image).stem];
        std::map<std::string, int> position;
        for (const SAniFrame& f : a.frames) {
            const SImageName n = SplitImageName(f.image);
            // The position advances before the duplicate test, so a repeated image still uses up
            // its place and the frames after it keep their true index.
            const int index = position[n.stem]++;
            // Names that differ only in case are one image. Without this test two threads could
            // write the same file at once.
            if (!seen.insert(UpperName(f.image)).second) continue;
            SImageJob job;
            job.image = f.image;
            job.stem = n.stem;
            job.index = index;
            job.count = perStem[n.stem];
            // A size of zero or less is raised to 1, so the canvas is never given an empty area.
            job.unitsW = std::max(1, a.width);
            job.unitsH = std::max(1, a.height);
            jobs.push_back(job);
        }
    }
    ParallelFor(jobs.size(), [&](size_t i) {
        const SImageJob& job = jobs[i];
        // The first two arguments are the texture sides, chosen from the stem and the size; the
        // last two are the animation's own size.
        CCanvas canvas(TextureSideFor(job.stem, job.unitsW), TextureSideFor(job.stem, job.unitsH),
                       static_cast<float>(job.unitsW), static_cast<float>(job.unitsH));
        // A stem that no painter knows makes the build fail. The exception is caught in the worker
        // and thrown again by ParallelFor once the other jobs have run.
        if (!PaintImage(job.stem, job.index, job.count, canvas, context))
            throw CDataError("images\\" + job.image + ": no painter draws '" + job.stem + "'");
        WriteWholeFile(JoinPath(dataDir, DataPathOf("images", job.image)),
                       MakePackedTgaFile(canvas, ImageIsOpaque(job.stem) ? 24 : 32));
    });
    // The set is filled here and not inside the jobs, because std::set must not be changed by
    // several threads at once.
    for (const SImageJob& job : jobs) written.insert(DataPathOf("images", job.image));
}

// Levels may share a backdrop; it is painted once, for the first level and tile that name it in
// the order of context.levels.
void BuildBackdrops(const SArtContext& context, const std::string& dataDir,
                    std::set<std::string>& written) {
    struct SJob {
        // Points into context.levels, which must stay unchanged until the jobs are done.
        const SLevelRec* level;
        int tile;
        std::string name;
    };
    std::vector<SJob> jobs;
    std::set<std::string> seen;
    for (const auto& [file, level] : context.levels)
        for (int tile = 0; tile < 6; ++tile) {
            const std::string& name = level.backgrounds[tile];
            // A tile without a name needs no file, and a name already seen, in whatever case, has
            // its job.
            if (name.empty() || !seen.insert(UpperName(name)).second) continue;
            jobs.push_back({&level, tile, name});
        }
    ParallelFor(jobs.size(), [&](size_t i) {
        CCanvas canvas(128, 128, 213, 176);
        PaintLevelBackdrop(*jobs[i].level, jobs[i].tile, canvas);
        WriteWholeFile(JoinPath(dataDir, DataPathOf("backgrounds", jobs[i].name)),
                       MakePackedTgaFile(canvas, 24));
    });
    for (const SJob& job : jobs) written.insert(DataPathOf("backgrounds", job.name));
}

// Files the build made before but not this time (a renamed level, a dropped image) are removed;
// the game's own files in the data folder (log, options, settings) are left alone.
void RemoveStaleFiles(const std::string& dataDir, const std::set<std::string>& written) {
    // Compared in upper case, so a file whose spelling differs from the recorded one only in case
    // is kept.
    std::set<std::string> keep;
    for (const std::string& w : written) keep.insert(UpperName(w));
    // Files directly in the data folder lie outside this list and are not touched, which is why
    // BuildFont need not record "font.tga".
    std::vector<std::string> folders = {"anims",  "images", "backgrounds",
                                        "Levels", "Sounds", "videos"};
    // The list grows while it is walked, as subfolders are appended below. An index stays valid
    // when push_back moves the elements; an iterator or a kept reference would not.
    for (size_t f = 0; f < folders.size(); ++f) {
        DIR* d = opendir(JoinPath(dataDir, folders[f]).c_str());
        if (!d) continue;
        // The names are collected first, so that nothing is deleted from a folder while it is
        // still being read.
        std::vector<std::string> names;
        while (const dirent* entry = readdir(d)) names.push_back(entry->d_name);
        closedir(d);
        for (const std::string& name : names) {
            // Following ".." would lead the deletion out of the data folder, and "." would queue
            // the same folder without end.
            if (name == "." || name == "..") continue;
            const std::string relative = folders[f] + "/" + name;
            if (IsDirectory(JoinPath(dataDir, relative))) {
                // Subfolders are searched later in the same loop. They are not deleted themselves,
                // even when they end up empty.
                folders.push_back(relative);
            } else if (!keep.count(UpperName(relative))) {
                std::remove(JoinPath(dataDir, relative).c_str());
            }
        }
    }
}

// "font.tga": 16 x 16 cells of 16 x 16 pixels, code c at column c % 16 and row c / 16 from the top.
// The game draws only the upper 15 pixels of a cell and moves 9 pixels per character, so the
// glyphs are white, 13-pixel monospace letters whose descenders end above the cell's last row.
void BuildFont(const std::string& dataDir) {
    constexpr int kSide = 256, kCell = 16;
    // The 18-byte TGA header. Type 2 is uncompressed true colour; width and height are stored low
    // byte first, so 0 and 1 mean 0 + 1 * 256 = 256. Then come 32 bits per pixel and 8 bits of
    // alpha, with the origin at the lower left.
    std::vector<uint8_t> file(18, 0);
    file[2] = 2;
    file[12] = 0;
    file[13] = 1;
    file[14] = 0;
    file[15] = 1;
    file[16] = 32;
    file[17] = 8;
    // Everything starts transparent, so the cells of the codes skipped below stay blank.
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4, 0);
    std::vector<float> coverage;
    for (int code = 33; code < 256; ++code) {
        if (code >= 127 && code < 160) continue; // no glyphs for the control codes
        RenderGlyph(static_cast<unsigned char>(code), FONT_MONO_BOLD, 13, kCell, kCell, 11,
                    coverage);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                // Code 65 lies in column 1 and row 4, so its cell begins at pixel column 16 and at
                // row 64 from the top.
                const int px = (code % 16) * kCell + x;
                const int rowFromTop = (code / 16) * kCell + y;
                // TGA rows run from the bottom up here, so row 64 from the top is stored as row
                // 255 - 64 = 191.
                uint8_t* p =
                    &pixels[(static_cast<size_t>(kSide - 1 - rowFromTop) * kSide + px) * 4];
                // The colour is white even where the glyph has no coverage; the shape lies in the
                // alpha byte alone.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(
                    std::lround(coverage[static_cast<size_t>(y) * kCell + x] * 255));
            }
    }
    file.insert(file.end(), pixels.begin(), pixels.end());
    WriteWholeFile(JoinPath(dataDir, "font.tga"), GzipBytes(file));
}

// Every wave the events name, synthesised from its recipe.
void BuildSounds(const std::string& contentDir, const SSoundFile& sounds,
                 const std::string& dataDir, std::set<std::string>& written) {
    const std::string wavePath = JoinPath(contentDir, "waves.txt"),
                      musicPath = JoinPath(contentDir, "music.txt");
    CTextSource waveText(wavePath, ReadTextFile(wavePath)),
        musicText(musicPath, ReadTextFile(musicPath));
    const std::vector<SWaveRecipe> waves = ParseWaveRecipes(waveText);
    const std::vector<SMusicRecipe> music = ParseMusicRecipes(musicText);
    std::map<std::string, std::function<std::vector<uint8_t>()>> makers;
    for (const SWaveRecipe& w : waves)
        makers[UpperName(w.file)] = [&w]() { return MakeWavFile(SynthWave(w)); };
    for (const SMusicRecipe& m : music)
        makers[UpperName(m.file)] = [&m]() {
            return MakeWavFile(ComposeMusic(m), m.rate, EWaveCoding::MU_LAW);
        };
    std::map<std::string, std::string> needed; // upper-cased name -> name as written
    for (const SSoundGroupRec& g : sounds.groups)
        for (const SSoundEventRec& e : g.events)
            for (const SSoundSlotRec& slot : e.slots)
                if (!slot.file.empty()) needed.emplace(UpperName(slot.file), slot.file);
    std::vector<std::pair<std::string, std::string>> jobs(needed.begin(), needed.end());
    for (const auto& [upper, name] : jobs)
        if (!makers.count(upper))
            throw CDataError(wavePath + ": no recipe for \"" + name + "\", which sounds.txt names");
    ParallelFor(jobs.size(), [&](size_t i) {
        WriteWholeFile(JoinPath(dataDir, DataPathOf("Sounds", jobs[i].second)),
                       makers[jobs[i].first]());
    });
    for (const auto& job : jobs) written.insert(DataPathOf("Sounds", job.second));
}

} // namespace

// The five shared sources are all parsed before the first file is written, so an exception from
// one of them leaves the data folder as it was. Levels are parsed and written one at a time, so a
// later level can fail after earlier ones were replaced.
std::string BuildData(const std::string& contentDir, const std::string& dataDir) {
    auto source = [&](const std::string& name) {
        const std::string path = JoinPath(contentDir, name);
        return CTextSource(path, ReadTextFile(path));
    };
    CTextSource animText = source("anims.txt");
    const SAniFile anims = ParseAniText(animText);
    CTextSource enemyText = source("enemies.txt");
    const SEnemyFile enemies = ParseEnemyText(enemyText);
    CTextSource thingText = source("things.txt");
    const SThingFile things = ParseThingText(thingText);
    CTextSource soundText = source("sounds.txt");
    const SSoundFile sounds = ParseSoundText(soundText);
    CTextSource menuText = source("menu.txt");
    const SMenuFile menu = ParseMenuText(menuText);
    // The levels are parsed with these heights, so anims and enemies have to be ready before the
    // level loop.
    const EnemyHeightFn heights = MakeEnemyHeights(anims, enemies);

    WriteWholeFile(JoinPath(dataDir, "anims/anims.ani"), WriteAniBinary(anims));
    WriteWholeFile(JoinPath(dataDir, "Levels/enemy.en"), WriteEnemyBinary(enemies));
    WriteWholeFile(JoinPath(dataDir, "Levels/things.thx"), WriteThingBinary(things));
    WriteWholeFile(JoinPath(dataDir, "Sounds/main.sel"), WriteSoundBinary(sounds));
    WriteWholeFile(JoinPath(dataDir, "Levels.mnu"), WriteMenuBinary(menu));
    // Paths relative to dataDir. A binary missing from this set would be deleted by
    // RemoveStaleFiles in the same run if it lies in one of the cleaned folders.
    std::set<std::string> written = {"anims/anims.ani", "Levels/enemy.en", "Levels/things.thx",
                                     "Sounds/main.sel", "Levels.mnu"};
    SArtContext context;
    const std::string levelDir = JoinPath(contentDir, "levels");
    for (const std::string& name : ListFiles(levelDir, ".txt")) {
        const std::string path = JoinPath(levelDir, name);
        CTextSource text(path, ReadTextFile(path));
        const SLevelRec level = ParseLevelText(text, heights);
        // Swaps the four characters of ".txt" for ".lvl": "level01.txt" becomes "level01.lvl".
        const std::string file = name.substr(0, name.size() - 4) + ".lvl";
        WriteWholeFile(JoinPath(dataDir, "Levels/" + file), WriteLevelBinary(level));
        written.insert("Levels/" + file);
        // The painters receive this context, so the loop must finish before BuildImages and
        // BuildBackdrops start.
        context.levels.emplace(file, level);
    }

    // The clock starts before the font, so its time is part of the figure reported for images.
    const auto start = std::chrono::steady_clock::now();
    BuildFont(dataDir);
    BuildImages(anims, context, dataDir, written);
    const auto imagesDone = std::chrono::steady_clock::now();
    BuildBackdrops(context, dataDir, written);
    const auto backdropsDone = std::chrono::steady_clock::now();
    BuildSounds(contentDir, sounds, dataDir, written);
    const auto soundsDone = std::chrono::steady_clock::now();
    MakeDirectories(JoinPath(dataDir, "videos"));
    BuildMenuVideo(JoinPath(dataDir, "videos/menu.avi"));
    written.insert("videos/menu.avi");
    const auto videoDone = std::chrono::steady_clock::now();
    auto ms = [](auto a, auto b) {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count());
    };
    // Reached only when every step has succeeded: a failed build throws earlier and deletes
    // nothing.
    RemoveStaleFiles(dataDir, written);
    return "data built: images " + std::to_string(ms(start, imagesDone)) + " ms, backdrops " +
           std::to_string(ms(imagesDone, backdropsDone)) + " ms, sounds " +
           std::to_string(ms(backdropsDone, soundsDone)) + " ms, video " +
           std::to_string(ms(soundsDone, videoDone)) + " ms";
}
