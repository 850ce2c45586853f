// The game window, its OpenGL context and its events, on SDL2.
#include "platform/Window.h"

#include "platform/GamePad.h"
#include "platform/KeyCodes.h"
#include "platform/SingleInstance.h"
#include "platform/System.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <dlfcn.h>

#include <cstring>

namespace {

// Keeps one SDL window and its GL context in two file-level pointers, and turns SDL's events into
// the game's own. PlatformCreateWindow fills both pointers and leaves the window hidden until
// PlatformShowWindow; PlatformDestroyWindow empties them, and creation calls it too when a step
// fails after the window exists. The functions that act on the window test g_window first, so they
// can be called without one. PlatformPollEvent gives out queued pad changes before it takes an SDL
// event, and sends key events through TranslateKey to get virtual-key codes.
SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;

#ifdef B2_SANITIZE
// LeakSanitizer cannot name allocations of libraries unloaded at exit, so
// the GL driver stays loaded until the very end in sanitizer builds.
void PinGlLibraries() {
    const char* names[] = {"libEGL.so.1",      "libEGL_mesa.so.0",
                           "libGLX_mesa.so.0", "libGL.so.1",
                           "libGLX.so.0",      "libGLdispatch.so.0",
                           "swrast_dri.so",    "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
    // RTLD_NOLOAD touches only libraries already in the process and RTLD_NODELETE then pins them;
    // a name that is not loaded gives null and is passed over. The handles are dropped on purpose,
    // as nothing is to be unloaded.
    for (const char* name : names) dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

// Maps a place on the keyboard to a virtual-key code, or -1 when there is none. The range tests
// rely on both sides running in the same order: F5 lies 4 past SDL_SCANCODE_F1, so it gives vk::F1
// + 4.
int KeyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return vk::F1 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return vk::Numpad0 + 1 + (sc - SDL_SCANCODE_KP_1);
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return vk::LetterA + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    switch (sc) {
    // SDL numbers 0 after 9, both in the digit row and on the keypad, so zero cannot join the
    // ranges above: '1' + 9 would be ':'.
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_KP_0:
        return vk::Numpad0;
    case SDL_SCANCODE_BACKSPACE:
        return vk::Back;
    case SDL_SCANCODE_TAB:
        return vk::Tab;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return vk::Return;
    // Left and right share one code, here and for control, so a KeyUp says only that one of the
    // two was released.
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return vk::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return vk::Control;
    case SDL_SCANCODE_PAUSE:
        return vk::Pause;
    case SDL_SCANCODE_CAPSLOCK:
        return vk::Capital;
    case SDL_SCANCODE_ESCAPE:
        return vk::Escape;
    case SDL_SCANCODE_SPACE:
        return vk::Space;
    case SDL_SCANCODE_PAGEUP:
        return vk::Prior;
    case SDL_SCANCODE_PAGEDOWN:
        return vk::Next;
    case SDL_SCANCODE_END:
        return vk::End;
    case SDL_SCANCODE_HOME:
        return vk::Home;
    case SDL_SCANCODE_LEFT:
        return vk::Left;
    case SDL_SCANCODE_UP:
        return vk::Up;
    case SDL_SCANCODE_RIGHT:
        return vk::Right;
    case SDL_SCANCODE_DOWN:
        return vk::Down;
    case SDL_SCANCODE_INSERT:
        return vk::Insert;
    case SDL_SCANCODE_DELETE:
        return vk::Delete;
    case SDL_SCANCODE_KP_MULTIPLY:
        return vk::Multiply;
    case SDL_SCANCODE_KP_PLUS:
        return vk::Add;
    case SDL_SCANCODE_KP_MINUS:
        return vk::Subtract;
    case SDL_SCANCODE_KP_PERIOD:
        return vk::Decimal;
    case SDL_SCANCODE_KP_DIVIDE:
        return vk::Divide;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return vk::NumLock;
    case SDL_SCANCODE_SCROLLLOCK:
        return vk::Scroll;
    case SDL_SCANCODE_SEMICOLON:
        return vk::Oem1;
    case SDL_SCANCODE_EQUALS:
        return vk::OemPlus;
    case SDL_SCANCODE_COMMA:
        return vk::OemComma;
    case SDL_SCANCODE_MINUS:
        return vk::OemMinus;
    case SDL_SCANCODE_PERIOD:
        return vk::OemPeriod;
    case SDL_SCANCODE_SLASH:
        return vk::Oem2;
    case SDL_SCANCODE_GRAVE:
        return vk::Oem3;
    case SDL_SCANCODE_LEFTBRACKET:
        return vk::Oem4;
    case SDL_SCANCODE_BACKSLASH:
        return vk::Oem5;
    case SDL_SCANCODE_RIGHTBRACKET:
        return vk::Oem6;
    case SDL_SCANCODE_APOSTROPHE:
        return vk::Oem7;
    case SDL_SCANCODE_NONUSBACKSLASH:
        return vk::Oem102;
    default:
        return -1;
    }
}

// Letters and digits follow the keyboard layout, as virtual keys do; every
// other key is taken by its place on the keyboard.
int TranslateKey(const SDL_Keysym& sym) {
    // On a French layout the key in the Q position types "a" and gives vk::LetterA. The digit row
    // there types signs without shift, so those keys match neither range and fall through to their
    // place, which still gives '1' to '9' and '0'.
    if (sym.sym >= SDLK_a && sym.sym <= SDLK_z) return vk::LetterA + (sym.sym - SDLK_a);
    if (sym.sym >= SDLK_0 && sym.sym <= SDLK_9) return '0' + (sym.sym - SDLK_0);
    return KeyFromScancode(sym.scancode);
}

// Xlib ends the process on an X protocol error unless a handler is set:
// GLX reports a context the server cannot make that way (no OpenGL driver),
// and the game vanished without a word. The X library is the one SDL loaded;
// its types stay opaque here.
bool g_xErrorSeen = false;

int NoteXError(void*, void*) {
    g_xErrorSeen = true;
    return 0;
}

void CatchXErrors() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    using Handler = int (*)(void*, void*);
    if (auto setHandler = reinterpret_cast<Handler (*)(Handler)>(dlsym(x11, "XSetErrorHandler")))
        setHandler(NoteXError);
    dlclose(x11);
}

// Which step failed when the window could not be made: trial windows, made
// hidden and destroyed at once, tell a refused full screen and a display
// without OpenGL for the game from one that gives no window at all.
EWindowError WhyNoWindow(const char* title, int width, int height, bool fullScreen) {
    const auto canMake = [&](Uint32 flags) {
        SDL_Window* trial = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_HIDDEN | flags);
        if (trial) SDL_DestroyWindow(trial);
        return trial != nullptr;
    };
    if (fullScreen && canMake(SDL_WINDOW_OPENGL)) return EWindowError::FullScreenRefused;
    if (canMake(0)) return EWindowError::NoPixelFormat;
    return EWindowError::WindowNotCreated;
}

} // namespace

EWindowError PlatformCreateWindow(const char* title, int width, int height, int bpp,
                                  bool fullScreen) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return EWindowError::WindowNotCreated;
    SDL_DisableScreenSaver();

    // The game draws with the fixed-function pipeline: ask for a compatibility context.
    bool formatOk =
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY) == 0;
    formatOk = formatOk && SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1) == 0;
    if (bpp == 16) {
        formatOk = formatOk && SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5) == 0 &&
                   SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6) == 0 &&
                   SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5) == 0;
    } else if (bpp > 16) {
        formatOk = formatOk && SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8) == 0 &&
                   SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8) == 0 &&
                   SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8) == 0;
    }
    // Nothing is ever depth-tested: a depth buffer would only take memory.
    formatOk = formatOk && SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0) == 0 &&
               SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0) == 0 &&
               SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0) == 0;
    if (!formatOk) return EWindowError::NoPixelFormat;

    // Headless there is no desktop to fill: the picture keeps the size asked for.
    const bool fillDesktop = fullScreen && !PlatformIsHeadless();
    const Uint32 windowed = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALWAYS_ON_TOP;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN |
                         (fillDesktop ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : windowed);
    // Made as large as the desktop, the window covers it even where no
    // window manager is there to make it full screen.
    SDL_DisplayMode desktop{};
    if (fillDesktop && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0) {
        width = desktop.w;
        height = desktop.h;
    }
    // SDL makes a first context of its own while it makes the window.
    CatchXErrors();
    g_xErrorSeen = false;
    g_window = SDL_CreateWindow(title, 0, 0, width, height, flags);
    if (!g_window) return WhyNoWindow(title, width, height, fullScreen);
    if (fillDesktop) SDL_ShowCursor(SDL_DISABLE);
    g_context = g_xErrorSeen ? nullptr : SDL_GL_CreateContext(g_window);
    if (!g_context || g_xErrorSeen) {
        PlatformDestroyWindow();
        return EWindowError::NoRenderContext;
    }
    // A context the driver could not really make answers no version.
    if (SDL_GL_MakeCurrent(g_window, g_context) != 0 || g_xErrorSeen || !glGetString(GL_VERSION)) {
        PlatformDestroyWindow();
        return EWindowError::ContextNotCurrent;
    }
    // The frame loop keeps its own pace; never wait for the display's refresh.
    SDL_GL_SetSwapInterval(0);
#ifdef B2_SANITIZE
    PinGlLibraries();
#endif
    return EWindowError::None;
}

// The context goes before the window it was made for. Null pointers make a second call do nothing;
// SDL's video part stays up for the next window.
void PlatformDestroyWindow() {
    if (g_context) SDL_GL_DeleteContext(g_context);
    g_context = nullptr;
    // Destroying a full-screen window gives the desktop its own mode back.
    if (g_window) SDL_DestroyWindow(g_window);
    g_window = nullptr;
}

bool PlatformHasWindow() {
    return g_window != nullptr;
}

void PlatformShowWindow() {
    if (!g_window) return;
    SDL_ShowWindow(g_window);
    SDL_RaiseWindow(g_window);
}

void PlatformRaiseWindow() {
    if (!g_window) return;
    // Asked first because SDL_RestoreWindow would also shrink a maximised window back to its
    // normal size.
    if (SDL_GetWindowFlags(g_window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(g_window);
    SDL_RaiseWindow(g_window);
}

void PlatformSwapBuffers() {
    if (!g_window) return;
    // Headless there is nothing to present, and swapping the offscreen
    // surface never waits for the renderer: llvmpipe then queues frame after
    // frame and a long run grows by gigabytes. Finishing the frame keeps it
    // to one.
    if (PlatformIsHeadless()) {
        glFinish();
        return;
    }
    SDL_GL_SwapWindow(g_window);
}

void PlatformDrawableSize(int& width, int& height) {
    // Without a window the answer is 0 x 0 rather than whatever the caller's variables held, so
    // check before dividing by it.
    width = height = 0;
    if (g_window) SDL_GL_GetDrawableSize(g_window, &width, &height);
}

void PlatformSetFullScreen(bool fullScreen) {
    if (!g_window) return;
    // Unlike full screen at creation, this keeps the desktop's display mode and stretches the
    // window over it. The pointer is left as it was; PlatformShowCursor changes it.
    SDL_SetWindowFullscreen(g_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // A window created full screen never got the resizable flag. SDL ignores the change while a
    // window is full screen, so it comes after leaving it.
    if (!fullScreen) SDL_SetWindowResizable(g_window, SDL_TRUE);
}

void PlatformShowCursor(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool PlatformWindowHasFocus() {
    return g_window && (SDL_GetWindowFlags(g_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool PlatformWaitForEvent(uint32_t ms) {
    // Blocks on the display's connection (SDL polls only while a joystick is
    // plugged in); the event stays queued for PlatformPollEvent.
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) == 1;
}

bool PlatformPollEvent(SPlatformEvent& event) {
    event = SPlatformEvent{};
    EPadAction action = PAD_LEFT;
    bool down = false;
    if (PlatformTakePadChange(action, down)) {
        event.type = down ? EPlatformEvent::PadDown : EPlatformEvent::PadUp;
        event.key = action;
        return true;
    }
    SDL_Event e;
    if (!SDL_PollEvent(&e)) return false;
    // A pad's event queues its changes; they come out on the next calls.
    if (PlatformPadEvent(e)) return true;
    switch (e.type) {
    case SDL_QUIT:
        event.type = EPlatformEvent::Quit;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        // Alt combinations and F10 are system keys: the game never sees them,
        // and Alt+F4 closes the window.
        if (e.key.keysym.mod & KMOD_ALT) {
            if (down && e.key.keysym.scancode == SDL_SCANCODE_F4) event.type = EPlatformEvent::Quit;
            if (down && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_RETURN)
                event.type = EPlatformEvent::ToggleFullScreen;
            break;
        }
        const int key = TranslateKey(e.key.keysym);
        if (key < 0 || key == vk::F10 || key == vk::Menu) break;
        event.type = down ? EPlatformEvent::KeyDown : EPlatformEvent::KeyUp;
        event.key = static_cast<uint8_t>(key);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            event.type = EPlatformEvent::Resized;
            PlatformDrawableSize(event.width, event.height);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            event.type = EPlatformEvent::Minimised;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            event.type = EPlatformEvent::Restored;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            event.type = EPlatformEvent::Quit;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            event.type = EPlatformEvent::FocusLost;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return true;
}
