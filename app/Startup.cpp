// The game's start-up: seed, log, settings, input, window, frame loop.
#include "app/Startup.h"

#include "app/Application.h"
#include "app/Game.h"
#include "app/SetFile.h"
#include "app/StateDump.h"
#include "core/DataFiles.h"
#include "core/DataPath.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/UserFolder.h"
#include "engine/Font.h"
#include "engine/Input.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "platform/System.h"
#include "sound/SoundDevice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Absolute(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n%s", ProgramName(), message.c_str(), CommandLineUsage());
    return 2;
}

// One headless copy per data folder (the working directory), named by the
// folder's device and inode so that every path to it is the same folder.
bool ClaimDataFolder() {
    struct stat st;
    if (stat(".", &st) != 0) return true; // no way to tell: let this copy run
    char name[64];
    std::snprintf(name, sizeof name, "Burrower2-data-%llx-%llx",
                  static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    return PlatformClaimSingleInstance(name);
}

// A trouble the game plays on through: told once, on stderr and, where
// there is a display, in a message box.
void Warn(const std::vector<std::string>& lines, bool headless) {
    std::string text;
    for (const std::string& line : lines) {
        std::fprintf(stderr, "%s: %s\n", ProgramName(), line.c_str());
        text += (text.empty() ? "" : "\n") + line;
    }
    if (!headless && !text.empty()) PlatformMessageBox("", text.c_str());
}

// What a player loses when the folder for a kind of file cannot be made.
constexpr const char* kLostWithoutFolder[USER_KINDS] = {
    "the game runs on with the default settings and does not save them",
    "the game runs on without a log",
    "the game runs on without remembering the levels reached or the records",
};

// Installed, each kind of file goes to its XDG folder; from the build folder
// or with --data they all stay in the data folder, as they always have.
void ChooseUserFolders(bool installed, bool headless) {
    if (!installed) {
        g_userFolder.UseDataFolder();
        return;
    }
    std::vector<std::string> troubles;
    for (int kind = 0; kind < USER_KINDS; ++kind) {
        std::string folder, error;
        if (!MakeXdgFolder(static_cast<EUserKind>(kind), "burrower2", folder, error)) {
            folder.clear();
            troubles.push_back(error + "; " + kLostWithoutFolder[kind]);
        }
        g_userFolder.UseFolder(static_cast<EUserKind>(kind), folder);
    }
    Warn(troubles, headless);
}

// A save the game was killed in left its temporary beside the file, one
// more at every such kill; and the previous version kept every file in the
// data folder. Both are put right before anything is written. The log is
// not open yet: what was done is told once it is (TellTidying).
struct STidying {
    std::vector<std::string> removed;
    std::vector<SMovedFile> moved;
};

STidying TidyUserFolders(bool installed) {
    STidying done;
    done.removed = g_userFolder.RemoveStaleTemporaries();
    if (installed) {
        std::string oldFolder, error;
        if (XdgFolder(USER_DATA, "burrower2", oldFolder, error))
            done.moved = g_userFolder.MoveFilesLeftIn(oldFolder);
    }
    return done;
}

void TellTidying(const STidying& done) {
    for (const std::string& path : done.removed)
        g_log.Write(loglevel::Info, "Removed the unfinished save '%s'", Absolute(path).c_str());
    for (const SMovedFile& move : done.moved) {
        if (move.error.empty())
            g_log.Write(loglevel::Info, "Moved %s from '%s' to '%s'", move.name.c_str(),
                        move.from.c_str(), move.to.c_str());
        else
            g_log.Write(loglevel::Survivable, "Could not move %s from '%s' to '%s': %s",
                        move.name.c_str(), move.from.c_str(), move.to.c_str(), move.error.c_str());
    }
}

void OpenLog(bool headless) {
    const std::string path = g_userFolder.PathOf(userfiles::kLog);
    if (path.empty()) {
        g_log.Discard();
        // Elsewhere a folder that cannot be made was told as it was chosen;
        // in the data folder only a link out of it is refused.
        if (g_userFolder.InDataFolder())
            Warn({"the log file '" + Absolute(userfiles::kLog) +
                  "' leads out of the data folder; the game runs on without a log"},
                 headless);
        return;
    }
    if (g_log.Open(path.c_str())) return;
    const std::string reason = std::strerror(errno);
    // A folder the log cannot be written in is not trusted with the rest.
    g_userFolder.StopSavingBeside(userfiles::kLog);
    g_log.Discard();
    Warn({"cannot write the log file '" + Absolute(path) + "': " + reason +
          (g_userFolder.CanSave() ? "; the game runs on without a log"
                                  : "; the game runs on without saving")},
         headless);
}

// What a player loses when a file cannot be saved during play.
void TellSaveFailed(const char* name, const std::string& path, int error) {
    const char* lost = UserKindOf(name) == USER_CONFIG ? "the music, sound and keys chosen"
                       : std::strcmp(name, userfiles::kRecords) == 0
                           ? "the records of the levels won"
                           : "the levels reached";
    std::fprintf(stderr, "%s: cannot save '%s': %s; %s are not remembered\n", ProgramName(),
                 Absolute(path).c_str(), std::strerror(error), lost);
}

// A size no window can have (one flipped byte makes a width of 16 million)
// would stop the game with "Window Creation Error."; the other fields are
// taken as they are, as the settings editor takes them.
bool IsUsableSize(const CSetFile& s) {
    return s.width >= 320 && s.width <= 16384 && s.height >= 200 && s.height <= 16384;
}

// A data folder without some of the files the game opens by name still
// starts (each missing picture or sound is a blank), but the player hears
// why once rather than finding only the log's lines.
void ReportMissingDataFiles() {
    std::string missing;
    for (const char* name : datafiles::kAll) {
        std::string resolved;
        struct stat st;
        if (ResolveDataPath(name, resolved) && stat(resolved.c_str(), &st) == 0 &&
            S_ISREG(st.st_mode))
            continue;
        missing += missing.empty() ? name : std::string(", ") + name;
    }
    if (missing.empty()) return;
    g_log.Write(loglevel::Survivable, "Data folder lacks %s", missing.c_str());
    char folder[4096] = ".";
    if (!getcwd(folder, sizeof folder)) folder[0] = '.', folder[1] = '\0';
    std::fprintf(stderr, "%s: the data folder '%s' lacks %s; the game runs on without them\n",
                 ProgramName(), folder, missing.c_str());
}

} // namespace

int RunGame(const SRunOptions& given) {
    SRunOptions options = given;
    // Files named on the command line are relative to where the game was started.
    options.keysFile = Absolute(options.keysFile);
    options.recordFile = Absolute(options.recordFile);
    for (SScreenshotRequest& request : options.screenshots) request.path = Absolute(request.path);

    CKeyTimeline timeline;
    if (!options.keysFile.empty()) {
        std::string error;
        if (!timeline.Load(options.keysFile.c_str(), error)) return Fail(error);
    }
    std::string dataDir = options.dataDir;
    const bool installed = dataDir.empty() && FindInstalledData(B2_DATA_FROM_PROGRAM, dataDir);
    if (!dataDir.empty() && chdir(dataDir.c_str()) != 0)
        return Fail("--data: cannot enter '" + dataDir + "'");
    // A level that is not there used to play as an empty white level with
    // its teleport open.
    if (!options.levelFile.empty()) {
        std::string resolved;
        struct stat st;
        if (options.levelFile.size() >= sizeof g_game.levelFile ||
            !ResolveDataPath(options.levelFile.c_str(), resolved) ||
            stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return Fail("--level: no level file '" + options.levelFile + "' in the data folder");
    }

    // Before anything is written: a refused second copy leaves the running
    // copy's log and options alone.
    if (!options.headless && !PlatformClaimSingleInstance()) return 0;
    // Headless copies run side by side, each on a data folder of its own: a
    // second one on the same folder would empty the first one's log.
    if (options.headless && !ClaimDataFolder()) {
        char folder[4096] = ".";
        if (!getcwd(folder, sizeof folder)) folder[0] = '.', folder[1] = '\0';
        std::fprintf(stderr, "%s: another copy of the game runs on the data folder '%s'\n",
                     ProgramName(), folder);
        return 2;
    }

    if (!PlatformInit(options.headless)) {
        std::fprintf(stderr, "%s: the platform layer did not start\n", ProgramName());
        return 1;
    }
    // Without a display SDL would draw into memory, and the game would play
    // its menu unseen until killed.
    if (!options.headless && !PlatformOpenDisplay()) {
        std::fprintf(stderr,
                     "%s: no display (set DISPLAY or WAYLAND_DISPLAY, or run with --headless)\n",
                     ProgramName());
        PlatformShutdown();
        return 1;
    }
    g_log.showMessage = [](const char* text) { PlatformMessageBox("", text); };
    uint32_t seed = PlatformVaryingSeed();
    if (options.hasSeed)
        seed = options.seed;
    else if (timeline.HasSeed())
        seed = timeline.Seed();
    SeedRandom(seed);

    ChooseUserFolders(installed, options.headless);
    g_userFolder.OnSaveFailed(TellSaveFailed);
    const STidying tidying = TidyUserFolders(installed);
    OpenLog(options.headless);
    g_log.Write(loglevel::Info, "first");
    g_log.Write(loglevel::Info, "second");
    TellTidying(tidying);

    CSetFile settings;
    if (settings.Load(g_userFolder.PathOf(userfiles::kSettings).c_str())) {
        g_log.Write(loglevel::Loaded, "Config loaded");
        if (!IsUsableSize(settings)) {
            g_log.Write(loglevel::Survivable,
                        "Config screen size %d x %d not usable, 640 x 480 used", settings.width,
                        settings.height);
            settings.width = 640;
            settings.height = 480;
        }
        g_log.Write(loglevel::Info, "Screen= %d x %d x %d %s", settings.width, settings.height,
                    settings.bpp, settings.fullScreen ? "FullScreen" : "Window");
        g_log.Write(loglevel::Info, "Texture Bpp=%d, ScaleBy=%d, Compress=%d", settings.texBpp,
                    settings.scaleBy, settings.compress);
    } else {
        settings = CSetFile();
        g_log.Write(loglevel::Survivable, "config not loaded");
    }

    ReportMissingDataFiles();

    g_input.Init();
    const bool replaying = !options.keysFile.empty();
    if (replaying) g_input.Disable();

    CKeyRecorder recorder;
    if (!options.recordFile.empty() && !recorder.Open(options.recordFile.c_str(), seed)) {
        std::fprintf(stderr, "%s: cannot write the record file %s\n", ProgramName(),
                     options.recordFile.c_str());
        g_log.Close();
        PlatformShutdown();
        return 2;
    }

    SAutomation automation;
    automation.fast = options.fast;
    automation.frameLimit = options.frames;
    automation.timeline = replaying ? &timeline : nullptr;
    automation.recorder = recorder.IsOpen() ? &recorder : nullptr;
    automation.screenshots = &options.screenshots;
    automation.skipSingleCopyCheck = options.headless;
    automation.unseen = options.headless;
    g_app.Automate(automation);
    // A recording must replay frame for frame, and a replay meets no card.
    g_game.levelCards = !options.headless && !replaying && !recorder.IsOpen();

    if (!options.levelFile.empty()) {
        std::strncpy(g_game.levelFile, options.levelFile.c_str(), sizeof g_game.levelFile - 1);
        g_game.InstallStates({GS_START_GAME});
    }

    // The sound device is looked for while the window and the renderer start.
    PlatformQuietenSoundLibraries();
    g_soundDevice.StartOpening();
    const int created =
        g_app.Create(settings.width, settings.height, settings.bpp, settings.fullScreen != 0);
    if (created == 1) g_app.Run();

    // A recording that could not be written whole is a failed run.
    const bool recorded = recorder.Close();
    const bool dumped = options.dumpStateFile.empty() || created != 1 ||
                        WriteStateDump(options.dumpStateFile.c_str());
    g_soundDevice.Shutdown();
    g_app.Automate(SAutomation{});
    g_font.Destroy();
    g_app.Shutdown();
    PlatformShutdown();
    g_log.Close();
    if (!recorded) {
        std::fprintf(stderr, "%s: the record file %s could not be written whole\n", ProgramName(),
                     options.recordFile.c_str());
        return 2;
    }
    if (!dumped) {
        std::fprintf(stderr, "%s: cannot write the state dump %s\n", ProgramName(),
                     options.dumpStateFile.c_str());
        return 2;
    }
    // A screenshot that could not be written fails the run, as a recording does.
    if (g_app.ScreenshotFailed()) return 2;
    return created == 0 ? 1 : 0;
}
