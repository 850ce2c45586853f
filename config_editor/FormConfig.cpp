// The settings editor's window: the controls, the text <-> value mapping and the save.
#include "config_editor/FormConfig.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hor_Nice_Slider.H>
#include <FL/Fl_Input_Choice.H>

#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

// The window's font, the nearest to a small dialog font of 8 points.
constexpr int kFontSize = 11;

// The text is both what the list shows and what a save must match; the numbers are what goes into
// the file.
struct SResolution {
    const char* text;
    int32_t width, height;
};

// For most choices text and entry are equal. "24/32" needs the escaped entry to stay one menu
// line, while the input field holds the plain text that FindText compares.
struct SChoice {
    const char* text;  // as shown, and as a menu entry
    const char* entry; // the menu path: FLTK reads '/' as a submenu
    int32_t value;
};

constexpr SResolution kResolutions[] = {{"640x480", 640, 480},
                                        {"800x600", 800, 600},
                                        {"1024x768", 1024, 768},
                                        {"1280x1024", 1280, 1024},
                                        {"1600x1200", 1600, 1200}};
constexpr SChoice kScreenBpp[] = {{"16", "16", 16}, {"32", "32", 32}, {"desktop", "desktop", 0}};
constexpr SChoice kTexBpp[] = {
    {"16", "16", 16}, {"24/32", "24\\/32", 32}, {"auto", "auto", 1}, {"desktop", "desktop", 0}};
// The values are those kept in the settings, not list positions: "auto" is second but stands for
// 2, "all" is third but stands for 1.
constexpr SChoice kCompress[] = {{"none", "none", 0}, {"auto", "auto", 2}, {"all", "all", 1}};

// A button that Return presses while it has the focus, as in any dialog;
// FLTK's own buttons answer only Space.
class CDialogButton : public Fl_Button {
public:
    using Fl_Button::Fl_Button;

    // Fl::event_key() keeps the last key during other events too, so the event type is tested
    // along with it. Return with Shift, Ctrl, Alt or Meta held goes on to FLTK's own handling, as
    // does everything else.
    int handle(int event) override {
        const int key = Fl::event_key();
        if (event == FL_KEYBOARD && Fl::focus() == this &&
            (key == FL_Enter || key == FL_KP_Enter) &&
            !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
            simulate_key_action();
            do_callback();
            // Answering 1 marks the key as used, so FLTK offers it to no other widget.
            return 1;
        }
        return Fl_Button::handle(event);
    }
};

// A label whose text starts at x, as in a dialog: FLTK insets the text of a
// left-aligned label by 3 pixels.
Fl_Box* MakeLabel(int x, int y, int width, const char* text) {
    // The box grows to the left only: for x = 16 and width 60 it spans 13 to 76, and the inset
    // puts the text back at 16.
    auto* label = new Fl_Box(x - 3, y, width + 3, 13, text);
    label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    return label;
}

template <size_t N>
Fl_Input_Choice* MakeList(int x, int y, const char* label, const SChoice (&items)[N],
                          const char* initial) {
    // The new widget joins the group that is open at the time, so this must run before the
    // window's end().
    auto* list = new Fl_Input_Choice(x, y, 121, 21, label);
    for (const SChoice& item : items) list->add(item.entry);
    list->value(initial);
    list->hide();
    return list;
}

// Texts are compared exactly, letter case included: "1280X1024" is no resolution.
template <size_t N> const SChoice* FindText(const SChoice (&items)[N], const char* text) {
    for (const SChoice& item : items)
        if (std::strcmp(item.text, text) == 0) return &item;
    return nullptr;
}

// A value the list does not know leaves its text as it is.
template <size_t N>
void ShowValue(Fl_Input_Choice* list, const SChoice (&items)[N], int32_t value) {
    // The text left in place decides what a save writes: a screen depth of 24 leaves the initial
    // "desktop", which is saved as 0.
    for (const SChoice& item : items)
        if (item.value == value) {
            list->value(item.text);
            return;
        }
}

// FLTK calls back plain functions with the form as their data.
template <void (TFormConfig::*Click)()> void Forward(Fl_Widget*, void* form) {
    (static_cast<TFormConfig*>(form)->*Click)();
}

} // namespace

TFormConfig::TFormConfig(const char* fileName, ShowMessage showMessage)
    : fileName_(fileName), showMessage_(std::move(showMessage)) {
    // Constructing the window opens it as FLTK's current group. Each control made before end()
    // becomes its child and is deleted with it, so the form's plain pointers own nothing.
    window_ = std::make_unique<Fl_Double_Window>(312, 129, "Configuration of The Burrower 2 game");
    // Closing the window, or Escape, is a Cancel.
    window_->callback(Forward<&TFormConfig::btn_cancelClick>, this);

    Bevel1 = new Fl_Box(FL_ENGRAVED_FRAME, 8, 24, 297, 65, nullptr);
    Label3 = MakeLabel(8, 10, 110, "Screen properties");
    Label3->labelfont(FL_HELVETICA_BOLD);
    Label1 = MakeLabel(16, 36, 60, "Resolution:");
    ComboBoxRes = new Fl_Input_Choice(80, 32, 217, 21);
    for (const SResolution& resolution : kResolutions) ComboBoxRes->add(resolution.text);
    ComboBoxRes->value("640x480");
    CheckBoxFullScreen = new Fl_Check_Button(16, 64, 105, 17, "Fullscreen mode");
    btn_save = new CDialogButton(8, 98, 145, 25, "&Save");
    btn_save->callback(Forward<&TFormConfig::btn_saveClick>, this);
    btn_cancel = new CDialogButton(160, 98, 145, 25, "&Cancel");
    btn_cancel->callback(Forward<&TFormConfig::btn_cancelClick>, this);

    // The window is 129 high, so controls at 170 and below lie outside it.
    ComboBoxScrBpp = MakeList(40, 170, "Bpp:", kScreenBpp, "desktop");
    TrackBarScale = new Fl_Hor_Nice_Slider(40, 200, 121, 21, "Tex size: ");
    // Whole steps from 1 to 5 let the save turn the slider's double into an integer without loss.
    TrackBarScale->bounds(1, 5);
    TrackBarScale->step(1);
    TrackBarScale->value(2);
    TrackBarScale->hide();
    ComboBoxTexBpp = MakeList(40, 230, "Bpp:", kTexBpp, "auto");
    ComboBoxCompress = MakeList(200, 230, "Compress:", kCompress, "auto");
    window_->end();

    // One pass over the children covers the labels, hidden controls included. The lists' typed
    // text and menus have sizes of their own, set in the loop after it.
    for (int i = 0; i < window_->children(); ++i) window_->child(i)->labelsize(kFontSize);
    for (Fl_Input_Choice* list : {ComboBoxRes, ComboBoxScrBpp, ComboBoxTexBpp, ComboBoxCompress}) {
        list->textsize(kFontSize);
        list->menubutton()->textsize(kFontSize);
    }
}

// Defined here because the header only forward-declares Fl_Double_Window, and unique_ptr needs the
// whole type to delete it.
TFormConfig::~TFormConfig() = default;

// Starts again from default settings, so nothing from an earlier load remains. A failed load is
// reported, and the controls are still filled from what settings_ holds.
void TFormConfig::FormShow() {
    settings_ = CSetFile();
    if (!settings_.Load(fileName_.c_str())) showMessage_("can't load config.cfg.");
    // The width alone picks the entry, as no two entries share one. An unlisted width leaves the
    // text as it was.
    for (const SResolution& resolution : kResolutions)
        if (resolution.width == settings_.width) ComboBoxRes->value(resolution.text);
    ShowValue(ComboBoxScrBpp, kScreenBpp, settings_.bpp);
    CheckBoxFullScreen->value(settings_.fullScreen == 1);
    // A scale outside the slider's range is pulled to the nearest end: 0 shows as 1, 9 as 5.
    TrackBarScale->value(TrackBarScale->clamp(settings_.scaleBy));
    ShowValue(ComboBoxTexBpp, kTexBpp, settings_.texBpp);
    ShowValue(ComboBoxCompress, kCompress, settings_.compress);
}

void TFormConfig::Show() {
    int x, y, w, h;
    // The work area may start away from 0, hence the added x and y. With 1920 free pixels from 0,
    // the window's left edge lands at (1920 - 312) / 2 = 804.
    Fl::screen_work_area(x, y, w, h);
    window_->position(x + (w - window_->w()) / 2, y + (h - window_->h()) / 2);
    window_->show();
    btn_save->take_focus();
}

// Works on a copy of the loaded settings, so fields without a control keep their values. Any text
// that is not in its table ends the save with a message, before the file is touched and with the
// window still open.
void TFormConfig::btn_saveClick() {
    CSetFile edited = settings_;
    const SResolution* resolution = nullptr;
    for (const SResolution& known : kResolutions)
        if (std::strcmp(known.text, ComboBoxRes->value()) == 0) resolution = &known;
    if (!resolution) {
        showMessage_("incorrect resolution");
        return;
    }
    edited.width = resolution->width;
    edited.height = resolution->height;

    const SChoice* bpp = FindText(kScreenBpp, ComboBoxScrBpp->value());
    if (!bpp) {
        showMessage_("incorrect screen bpp");
        return;
    }
    edited.bpp = bpp->value;
    edited.fullScreen = CheckBoxFullScreen->value() ? 1 : 0;
    edited.scaleBy = static_cast<int32_t>(TrackBarScale->value());

    const SChoice* texBpp = FindText(kTexBpp, ComboBoxTexBpp->value());
    if (!texBpp) {
        showMessage_("incorrect texture bpp");
        return;
    }
    edited.texBpp = texBpp->value;
    const SChoice* compress = FindText(kCompress, ComboBoxCompress->value());
    if (!compress) {
        showMessage_("incorrect texture compression");
        return;
    }
    edited.compress = compress->value;

    // After a failed write the form stays open with the user's choices, so Save can be pressed
    // again.
    if (!edited.Save(fileName_.c_str())) {
        showMessage_("Can't save config.cfg");
        return;
    }
    Close();
}

void TFormConfig::btn_cancelClick() {
    Close();
}

// Hiding the last window shown also makes Fl::run() return, which ends the editor.
void TFormConfig::Close() {
    closed_ = true;
    window_->hide();
}
