// The settings editor's window: the screen resolution and full-screen mode of config.cfg.
#pragma once

#include "app/SetFile.h"

#include <functional>
#include <memory>
#include <string>

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Double_Window;
class Fl_Input_Choice;
class Fl_Slider;

// The caption of the editor's message boxes.
inline constexpr const char* kApplicationTitle = "Configuration of Lodestar:Nine game";

class TFormConfig {
public:
    // Shows one message and returns once the user has answered it.
    using ShowMessage = std::function<void(const char* text)>;

    TFormConfig(const char* fileName, ShowMessage showMessage);
    ~TFormConfig();
    TFormConfig(const TFormConfig&) = delete;
    TFormConfig& operator=(const TFormConfig&) = delete;

    // Reads the file into the controls; run before the window is shown.
    void FormShow();
    // Centres the window on the screen and shows it with Save focused.
    void Show();
    void btn_saveClick();
    void btn_cancelClick();
    // True once Save succeeded or the form was cancelled or closed.
    bool Closed() const { return closed_; }

    Fl_Double_Window* Window() const { return window_.get(); }

    Fl_Box* Label3 = nullptr;
    Fl_Box* Bevel1 = nullptr;
    Fl_Box* Label1 = nullptr;
    Fl_Input_Choice* ComboBoxRes = nullptr;
    Fl_Check_Button* CheckBoxFullScreen = nullptr;
    Fl_Button* btn_save = nullptr;
    Fl_Button* btn_cancel = nullptr;
    // Hidden below the client area, out of the user's reach: they carry the
    // texture settings and the screen depth from the file back into it.
    Fl_Input_Choice* ComboBoxScrBpp = nullptr;
    Fl_Slider* TrackBarScale = nullptr;
    Fl_Input_Choice* ComboBoxTexBpp = nullptr;
    Fl_Input_Choice* ComboBoxCompress = nullptr;

private:
    void Close();

    std::string fileName_;
    ShowMessage showMessage_;
    CSetFile settings_;
    std::unique_ptr<Fl_Double_Window> window_;
    bool closed_ = false;
};
