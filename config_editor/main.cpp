// config: edits the display settings the game reads from config.cfg in its folder.
#include "config_editor/FormConfig.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <exception>

int main() {
    fl_message_title_default(kApplicationTitle);
    // A simple message answers with OK, not FLTK's "Close".
    fl_close = fl_ok;
    try {
        TFormConfig form("config.cfg", [](const char* text) { fl_message("%s", text); });
        form.FormShow();
        form.Show();
        return Fl::run();
    } catch (const std::exception& error) {
        fl_alert("%s", error.what());
        return 1;
    }
}
