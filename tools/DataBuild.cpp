// The data build: compiles the sources, then draws, synthesises and encodes the rest.
#include "tools/DataBuild.h"

#include "tools/Formats.h"
#include "tools/MenuFormat.h"
#include "tools/SoundFormat.h"
#include "tools/Source.h"
#include "tools/ThingFormat.h"

#include "tools/ArtRegistry.h"

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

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

struct SImageJob {
    std::string image; // as the animation names it, inside "images"
    std::string stem;
    int index = 0, count = 1;
    int unitsW = 1, unitsH = 1;
};

// Runs work(i) for i in 0..n-1 on every core; the first failure is thrown here.
template <class F> void ParallelFor(size_t n, F work) {
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::string failure;
    auto worker = [&]() {
        for (size_t i; (i = next++) < n;) {
            try {
                work(i);
            } catch (const std::exception& error) {
                std::lock_guard<std::mutex> guard(lock);
                if (failure.empty()) failure = error.what();
            }
        }
    };
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    if (!failure.empty()) throw CDataError(failure);
}

std::string DataPathOf(const std::string& folder, const std::string& name) {
    std::string path = folder + "/" + name;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

void BuildImages(const SAniFile& anims, const SArtContext& context, const std::string& dataDir,
                 std::set<std::string>& written) {
    std::vector<SImageJob> jobs;
    std::set<std::string> seen;
    for (const SAniAnim& a : anims.anims) {
        std::map<std::string, int> perStem;
        for (const SAniFrame& f : a.frames) ++perStem[SplitImageName(f.image).stem];
        std::map<std::string, int> position;
        for (const SAniFrame& f : a.frames) {
            const SImageName n = SplitImageName(f.image);
            const int index = position[n.stem]++;
            if (!seen.insert(UpperName(f.image)).second) continue;
            SImageJob job;
            job.image = f.image;
            job.stem = n.stem;
            job.index = index;
            job.count = perStem[n.stem];
            job.unitsW = std::max(1, a.width);
            job.unitsH = std::max(1, a.height);
            jobs.push_back(job);
        }
    }
    ParallelFor(jobs.size(), [&](size_t i) {
        const SImageJob& job = jobs[i];
        CCanvas canvas(TextureSide(job.unitsW), TextureSide(job.unitsH),
                       static_cast<float>(job.unitsW), static_cast<float>(job.unitsH));
        if (!PaintImage(job.stem, job.index, job.count, canvas, context))
            throw CDataError("images\\" + job.image + ": no painter draws '" + job.stem + "'");
        WriteWholeFile(JoinPath(dataDir, DataPathOf("images", job.image)),
                       MakeTgaFile(canvas, ImageIsOpaque(job.stem) ? 24 : 32));
    });
    for (const SImageJob& job : jobs) written.insert(DataPathOf("images", job.image));
}

} // namespace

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
    const EnemyHeightFn heights = MakeEnemyHeights(anims, enemies);

    WriteWholeFile(JoinPath(dataDir, "anims/anims.ani"), WriteAniBinary(anims));
    WriteWholeFile(JoinPath(dataDir, "Levels/enemy.en"), WriteEnemyBinary(enemies));
    WriteWholeFile(JoinPath(dataDir, "Levels/things.thx"), WriteThingBinary(things));
    WriteWholeFile(JoinPath(dataDir, "Sounds/main.sel"), WriteSoundBinary(sounds));
    WriteWholeFile(JoinPath(dataDir, "Levels.mnu"), WriteMenuBinary(menu));
    const std::string levelDir = JoinPath(contentDir, "levels");
    for (const std::string& name : ListFiles(levelDir, ".txt")) {
        const std::string path = JoinPath(levelDir, name);
        CTextSource text(path, ReadTextFile(path));
        const SLevelRec level = ParseLevelText(text, heights);
        WriteWholeFile(JoinPath(dataDir, "Levels/" + name.substr(0, name.size() - 4) + ".lvl"),
                       WriteLevelBinary(level));
    }
    SArtContext context;
    std::set<std::string> written;
    const auto start = std::chrono::steady_clock::now();
    BuildImages(anims, context, dataDir, written);
    const auto imagesDone = std::chrono::steady_clock::now();
    auto ms = [](auto a, auto b) {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count());
    };
    return "data built: images " + std::to_string(ms(start, imagesDone)) + " ms";
}
