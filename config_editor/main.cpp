// config: edits the display settings the game reads from config.cfg.
#include "config_editor/FormConfig.h"
#include "core/UserFolder.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <exception>
#include <string>

namespace {

// Installed, the game reads its display settings from the player's data
// folder, so that is where they are edited; elsewhere, config.cfg in the
// current folder, beside the game's data.
std::string SettingsFile() {
    std::string data, folder, error;
    if (!FindInstalledData(B2_DATA_FROM_PROGRAM, data)) return "config.cfg";
    if (MakeXdgDataFolder("burrower2", folder, error)) return folder + "/config.cfg";
    fl_alert("%s", error.c_str());
    return ""; // shown from the defaults, and not saved
}

} // namespace

int main() {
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
