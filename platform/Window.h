// The game window with its OpenGL compatibility context, and its event queue.
#pragma once

#include <cstdint>

enum class EWindowError {
    None,
    FullScreenRefused, // the display gives no full-screen window; a window would do
    WindowNotCreated,  // "Window Creation Error."
    NoPixelFormat,     // "Can't Find A Suitable PixelFormat."
    NoRenderContext,   // "Can't Create A GL Rendering Context."
    ContextNotCurrent, // "Can't Activate The GL Rendering Context."
};

// Creates the window with a client area of width x height at the screen's
// top-left corner, with a double-buffered OpenGL context whose colour
// buffer asks for bpp bits (0: whatever the display offers). Full screen is
// the desktop's own mode, the picture scaled to it: the display mode never
// changes (a mode switch blurs a flat panel, and Xvfb and Wayland refuse it).
EWindowError PlatformCreateWindow(const char* title, int width, int height, int bpp,
                                  bool fullScreen);
void PlatformDestroyWindow();
bool PlatformHasWindow();
void PlatformShowWindow();
// Restores a minimised window and brings it to the front.
void PlatformRaiseWindow();
void PlatformSwapBuffers();
void PlatformDrawableSize(int& width, int& height);
bool PlatformWindowHasFocus();

// Switches a made window between full screen (the desktop's own mode) and a
// window; the drawable size arrives as a Resized event.
void PlatformSetFullScreen(bool fullScreen);
// The mouse pointer over the window.
void PlatformShowCursor(bool show);

enum class EPlatformEvent {
    None,
    KeyDown,
    KeyUp,
    Resized,
    Minimised,
    Restored,
    Quit,
    FocusLost,
    ToggleFullScreen, // Alt+Enter
    PadDown,          // a pad's action (EPadAction in key) pressed
    PadUp,
};

struct SPlatformEvent {
    EPlatformEvent type = EPlatformEvent::None;
    uint8_t key = 0; // virtual-key code for KeyDown and KeyUp
    int width = 0;   // drawable size for Resized
    int height = 0;
};

// Takes at most one waiting event off the queue without waiting. Events the
// game has no use for come back as None (the call still answers true).
bool PlatformPollEvent(SPlatformEvent& event);
// Sleeps until an event waits or ms have passed; true when one waits.
bool PlatformWaitForEvent(uint32_t ms);
