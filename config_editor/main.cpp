// config: edits the display settings the game reads from config.cfg.
#include "config_editor/FormConfig.h"
#include "core/UserFolder.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace {

// Installed, the game reads its display settings from the player's config
// folder, so that is where they are edited; elsewhere, config.cfg in the
// current folder, beside the game's data. A save killed half-way left its
// temporary there; a previous version kept the file in the data folder.
std::string SettingsFile() {
    std::string data, folder, error;
    if (!FindInstalledData(B2_DATA_FROM_PROGRAM, data)) {
        RemoveStaleTemporariesIn(".", {userfiles::kSettings});
        return userfiles::kSettings;
    }
    if (!MakeXdgFolder(USER_CONFIG, "burrower2", folder, error)) {
        fl_alert("%s", error.c_str());
        return ""; // shown from the defaults, and not saved
    }
    RemoveStaleTemporariesIn(folder, {userfiles::kSettings});
    const std::string path = folder + "/" + userfiles::kSettings;
    std::string oldFolder;
    if (XdgFolder(USER_DATA, "burrower2", oldFolder, error)) {
        const std::string oldPath = oldFolder + "/" + userfiles::kSettings;
        if (MoveFileOnce(oldPath, path, error) == EMove::Failed)
            fl_alert("cannot move '%s' to '%s': %s", oldPath.c_str(), path.c_str(), error.c_str());
    }
    return path;
}

// The name the program was started by, for its own messages.
std::string ProgramName(const char* argv0) {
    const char* slash = argv0 ? std::strrchr(argv0, '/') : nullptr;
    return slash ? slash + 1 : (argv0 && argv0[0] ? argv0 : "burrower2-config");
}

void PrintUsage(FILE* out, const std::string& program) {
    std::fprintf(out,
                 "Usage: %s [--help] [--version]\n"
                 "Edits the display settings of The Burrower 2 (config.cfg) in a window.\n",
                 program.c_str());
}

// Answers whether the window may open; otherwise `status` is the exit status.
bool ReadArguments(int argc, char** argv, int& status) {
    const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintUsage(stdout, program);
            status = 0;
            return false;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", program.c_str(), B2_VERSION);
            status = 0;
            return false;
        }
        std::fprintf(stderr, "%s: unknown option '%s'\n", program.c_str(), argv[i]);
        PrintUsage(stderr, program);
        status = 2;
        return false;
    }
    // FLTK would say only "Can't open display" and which variable it read.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !x11[0]) && (!wayland || !wayland[0])) {
        std::fprintf(stderr, "%s: no display (set DISPLAY or WAYLAND_DISPLAY)\n", program.c_str());
        status = 1;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int status = 0;
    if (!ReadArguments(argc, argv, status)) return status;
    // Every window of the program, its messages too, carries the class a
    // desktop groups it by, not FLTK's own.
    Fl_Window::default_xclass("burrower2-config");
    fl_message_title_default(kApplicationTitle);
    // A simple message answers with OK, not FLTK's "Close".
    fl_close = fl_ok;
    try {
        TFormConfig form(SettingsFile().c_str(), [](const char* text) { fl_message("%s", text); });
        form.FormShow();
        form.Show();
        return Fl::run();
    } catch (const std::exception& error) {
        fl_alert("%s", error.what());
        return 1;
    }
}
