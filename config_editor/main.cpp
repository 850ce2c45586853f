// config: edits the display settings the game reads from config.cfg.
#include "config_editor/FormConfig.h"
#include "core/UserFolder.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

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

} // namespace

int main() {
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
