// The window, its OpenGL context and the frame loop.
#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/Demo.h"
#include "app/Game.h"
#include "core/Log.h"
#include "core/Png.h"
#include "engine/Controls.h"
#include "engine/Display.h"
#include "engine/Font.h"
#include "menus/Options.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "platform/System.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Opens the window with its GL context and drives the game from it, one frame at a time. Create
// sets up the window, the font and the game, then Run loops until quit_ is set, passing platform
// events to HandleEvent and starting RunOneFrame when the next frame is due. Input meets the game
// in g_controls.keyDown, which the keyboard, the pad, a replay timeline and the demo all write
// before g_game.Frame reads it. The automation settings must be in place before Create, which
// already reads them for the single-copy check and the first viewport.
CApplication g_app;

namespace {

constexpr const char* kTitle = "The Burrower 2";
constexpr GLenum kMaxTextureUnitsArb = 0x84E2;

const char* WindowErrorText(EWindowError error) {
    switch (error) {
    case EWindowError::WindowNotCreated:
        return "Window Creation Error.";
    case EWindowError::NoPixelFormat:
        return "Can't Find A Suitable PixelFormat.";
    case EWindowError::NoRenderContext:
        return "Can't Create A GL Rendering Context.";
    case EWindowError::ContextNotCurrent:
        return "Can't Activate The GL Rendering Context.";
    case EWindowError::FullScreenRefused:
    case EWindowError::None:
        break;
    }
    return "";
}

// glGetString may return null, for instance without a current context. The empty string lets
// callers compare, print and dereference the result without a check.
const char* GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Software rasterisers draw textures faster and no worse with nearest sampling.
bool IsSoftwareRenderer(const char* renderer) {
    // The first name must match whole. The other two are compared by their first 8 characters,
    // because Mesa appends details to the renderer name.
    return std::strcmp(renderer, "GDI Generic") == 0 ||
           std::strncmp(renderer, "llvmpipe", 8) == 0 || std::strncmp(renderer, "softpipe", 8) == 0;
}

} // namespace

CApplication::CApplication() = default;

CApplication::~CApplication() {
    // g_app is a global, so this also runs at program exit after an explicit Shutdown. Both
    // platform calls then happen a second time.
    Shutdown();
}

void CApplication::Shutdown() {
    PlatformReleaseSingleInstance();
    PlatformDestroyWindow();
}

// In fast mode time stands still within a frame: only Run moves virtualTicks_, by kFrameMs per
// pass. Game time then doesn't depend on how quickly the machine draws.
uint32_t CApplication::Ticks() const {
    return automation_.fast ? virtualTicks_ : PlatformTicks();
}

int CApplication::Create(int width, int height, int bpp, bool fullScreen) {
    if (!automation_.skipSingleCopyCheck && !PlatformClaimSingleInstance()) return 2;

    g_display.width = width;
    g_display.height = height;
    g_display.bpp = bpp;
    g_display.fullScreen = fullScreen;

    EWindowError error = PlatformCreateWindow(kTitle, width, height, bpp, g_display.fullScreen);
    if (error == EWindowError::FullScreenRefused) {
        const EMsgAnswer answer =
            PlatformMessageBox("ERROR",
                               "The Requested Fullscreen Mode Is Not Supported By\nYour Video "
                               "Card. Use Windowed Mode Instead?",
                               EMsgButtons::YesNo, EMsgIcon::Exclamation);
        if (answer != EMsgAnswer::Yes) {
            PlatformMessageBox("ERROR", "Program Will Now Close.", EMsgButtons::Ok, EMsgIcon::Stop);
            return 0;
        }
        g_display.fullScreen = false;
        error = PlatformCreateWindow(kTitle, width, height, bpp, false);
    }
    if (error != EWindowError::None) {
        // Told three ways: the box may not show (no fonts, no dialog at all),
        // and a game started from a menu has its log read later.
        const char* text = WindowErrorText(error);
        g_log.Write(loglevel::Survivable, "CApplication::Create %s", text);
        std::fprintf(stderr, "%s: %s\n", ProgramName(), text);
        PlatformMessageBox("ERROR", text, EMsgButtons::Ok, EMsgIcon::Exclamation);
        return 0;
    }

    int drawableWidth = 0, drawableHeight = 0;
    PlatformDrawableSize(drawableWidth, drawableHeight);
    if (drawableWidth > 0) g_display.width = drawableWidth;
    if (drawableHeight > 0) g_display.height = drawableHeight;
    Resize(g_display.width, g_display.height);
    PlatformShowWindow();
    WriteCapabilityReport();
    g_font.Build();
    g_game.Init();
    return 1;
}

void CApplication::Resize(int width, int height) {
    if (height == 0) height = 1;
    g_display.width = width;
    g_display.height = height;
    // UseViewport works from g_display, so the new size has to be stored first.
    UseViewport(automation_.unseen);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Drawing code works in 640 x 480 units with the origin at the bottom left, whatever the
    // window's size. The viewport does the scaling.
    glOrtho(0, 640, 0, 480, -640, 640);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    // Clearing on both sides of the swap blanks the front and the back buffer, so no old picture
    // flickers in after a resize.
    glClear(GL_COLOR_BUFFER_BIT);
    PlatformSwapBuffers();
    glClear(GL_COLOR_BUFFER_BIT);
}

void CApplication::WriteCapabilityReport() {
    const char* renderer = GlString(GL_RENDERER);
    g_log.Write(loglevel::Diagnostic, "GL_Vendor: %s", GlString(GL_VENDOR));
    g_log.Write(loglevel::Diagnostic, "GL_Renderer: %s", renderer);
    if (IsSoftwareRenderer(renderer)) {
        g_display.textureMinFilter = GL_NEAREST;
        g_display.textureMagFilter = GL_NEAREST;
        g_display.softwareRenderer = true;
    }
    g_log.Write(loglevel::Diagnostic, "GL_Version: %s", GlString(GL_VERSION));
    const char* extensions = GlString(GL_EXTENSIONS);
    g_log.Write(loglevel::Diagnostic, "GL_Extensions: %s", extensions);
    g_log.Write(loglevel::Diagnostic, "GL_MAX_TEXTURE_SIZE: %d", g_display.maxTextureSize);
    GLint value = 0;
    glGetIntegerv(GL_RGBA_MODE, &value);
    g_log.Write(loglevel::Diagnostic, "GL_RGBA_MODE: %d", value);
    glGetIntegerv(GL_MAX_LIGHTS, &maxLights_);
    glGetIntegerv(kMaxTextureUnitsArb, &maxTextureUnits_);
    g_log.Write(loglevel::Diagnostic, "GL_MAX_LIGHTS: %d", maxLights_);
    g_log.Write(loglevel::Diagnostic, "GL_MAX_TEXTURE_UNITS_ARB: %d", maxTextureUnits_);
    const struct {
        GLenum name;
        const char* label;
    } flags[] = {{GL_DITHER, "GL_DITHER"},
                 {GL_STEREO, "GL_STEREO"},
                 {GL_POLYGON_SMOOTH, "GL_POLYGON_SMOOTH"},
                 {GL_POLYGON_SMOOTH_HINT, "GL_POLYGON_SMOOTH_HINT"}};
    for (const auto& flag : flags) {
        // A query GL rejects leaves the variable untouched, so without this reset the log would
        // repeat the previous flag's value.
        value = 0;
        glGetIntegerv(flag.name, &value);
        g_log.Write(loglevel::Diagnostic, "%s: %d", flag.label, value);
    }
    GLint accum[4] = {};
    glGetIntegerv(GL_ACCUM_RED_BITS, &accum[0]);
    glGetIntegerv(GL_ACCUM_GREEN_BITS, &accum[1]);
    glGetIntegerv(GL_ACCUM_BLUE_BITS, &accum[2]);
    glGetIntegerv(GL_ACCUM_ALPHA_BITS, &accum[3]);
    g_log.Write(loglevel::Diagnostic, "GL_ACUM_BITPLANES: RGBA %dx%dx%dx%d", accum[0], accum[1],
                accum[2], accum[3]);
    // glGetError hands out one recorded error per call. Draining them here keeps errors raised by
    // the queries above from turning up at a later check.
    while (glGetError() != GL_NO_ERROR) {
    }
    // With no extension string nothing is known, so nothing is logged as missing either.
    if (*extensions) {
        for (const char* name : {"GL_EXT_bgra", "GL_EXT_abgr", "GL_EXT_texture_env_add"}) {
            if (std::strstr(extensions, name))
                g_log.Write(loglevel::ExtensionSupported, "Supported: %s", name);
            else
                g_log.Write(loglevel::ExtensionMissing, "NOT Supported: %s", name);
        }
    }
}

void CApplication::HandleEvent(const SPlatformEvent& event) {
    switch (event.type) {
    case EPlatformEvent::KeyDown:
        touched_ = true;
        // The key that ends the demo does nothing else.
        if (g_demo.Active()) break;
        [[fallthrough]];
    case EPlatformEvent::KeyUp:
        // A replay owns the keys: the keyboard must not disturb it.
        if (automation_.timeline) break;
        if (event.type == EPlatformEvent::KeyDown) {
            g_controls.keyDown[event.key] = 1;
            downSinceFrame_[event.key] = 1;
            upAfterFrame_[event.key] = 0;
        } else if (downSinceFrame_[event.key]) {
            // A tap quicker than a frame was lost: down and up between two
            // frames left the key table as it was.
            upAfterFrame_[event.key] = 1;
        } else {
            g_controls.keyDown[event.key] = 0;
        }
        break;
    case EPlatformEvent::Resized:
        g_display.minimised = false;
        Resize(event.width, event.height);
        break;
    case EPlatformEvent::Minimised:
        g_display.minimised = true;
        break;
    case EPlatformEvent::Restored:
        g_display.minimised = false;
        break;
    case EPlatformEvent::Quit:
        quit_ = true;
        break;
    case EPlatformEvent::FocusLost:
        // A replay or a run at full speed plays on whatever has the keyboard.
        if (!automation_.fast && !automation_.timeline && !g_demo.Active()) g_game.PauseForFocus();
        break;
    case EPlatformEvent::PadDown:
        touched_ = true;
        if (g_demo.Active()) break;
        [[fallthrough]];
    case EPlatformEvent::PadUp:
        PadChange(static_cast<EPadAction>(event.key), event.type == EPlatformEvent::PadDown);
        break;
    case EPlatformEvent::ToggleFullScreen:
        g_display.fullScreen = !g_display.fullScreen;
        PlatformSetFullScreen(g_display.fullScreen);
        break;
    case EPlatformEvent::None:
        break;
    }
}

// Tells whether an event was taken, which is how the fast loop in Run knows that the queue is
// empty.
bool CApplication::PumpOne() {
    SPlatformEvent event;
    if (!PlatformPollEvent(event)) return false;
    HandleEvent(event);
    return true;
}

void CApplication::RunOneFrame() {
    ++framesThisSecond_;
    if (Ticks() - secondStart_ >= 1000) {
        fps_ = framesThisSecond_;
        framesThisSecond_ = 0;
        secondStart_ = Ticks();
    }
    ++frameNumber_;
    if (automation_.timeline) {
        uint8_t before[256];
        std::memcpy(before, g_controls.keyDown, sizeof before);
        automation_.timeline->Apply(frameNumber_, g_controls.keyDown);
        for (int key = 0; key < 256; ++key)
            touched_ = touched_ || (!before[key] && g_controls.keyDown[key]);
    }
    g_demo.BeforeFrame(touched_);
    touched_ = false;
    if (automation_.recorder) automation_.recorder->Capture(frameNumber_, g_controls.keyDown);
    // Headless, only frames someone will look at are drawn: the screenshots,
    // and the frame that becomes the paused picture, known once the frame's
    // keys are. Any other level frame steps without its picture; the other
    // screens draw into a one-pixel viewport.
    if (automation_.unseen) {
        g_game.frameSeen = ScreenshotDue() || g_game.PausePending();
        UseViewport(!g_game.frameSeen);
    }
    if (g_game.frameSeen) glClear(GL_COLOR_BUFFER_BIT);
    g_game.Frame();
    for (int key = 0; key < 256; ++key) {
        if (upAfterFrame_[key]) g_controls.keyDown[key] = 0;
        upAfterFrame_[key] = downSinceFrame_[key] = 0;
    }
    g_demo.AfterFrame();
    ShowCursorOutsidePlay();
    SaveScreenshots();
    if (automation_.frameLimit > 0 && frameNumber_ >= automation_.frameLimit) quit_ = true;
}

int CApplication::Run() {
    while (!quit_) {
        // Between frames the game sleeps until the next one is due; an event
        // wakes it at once and is handled as it comes.
        const uint32_t sinceFrame = Ticks() - lastFrameTick_;
        if (!automation_.fast && sinceFrame < kFrameMs) {
            if (PlatformWaitForEvent(kFrameMs - sinceFrame))
                while (PumpOne()) {
                }
            continue;
        }
        if (automation_.fast) virtualTicks_ += kFrameMs;
        // Everything waiting is handled before the frame, so runs repeat exactly.
        while (PumpOne()) {
        }
        // A second copy of the game knocks at most once a frame's worth of time.
        PlatformServiceSingleInstance();
        lastFrameTick_ = Ticks();
        if (!g_display.minimised) RunOneFrame();
        // A level frame nobody sees draws nothing; the other screens' few
        // unseen pictures are finished now and then, so that they never queue up.
        if (g_game.frameSeen || frameNumber_ % 4 == 0) PlatformSwapBuffers();
        if (frameNumber_ == 1 && !firstFrameTold_) ReportStartup();
        if (g_display.minimised) PlatformSleep(100);
    }
    return 1;
}

void CApplication::ReportStartup() {
    firstFrameTold_ = true;
    // For scripts/perf-report.sh; the log stays the same from run to run.
    if (!std::getenv("B2_STARTUP_TIMES")) return;
    // Real time even in fast mode, to be comparable with the ticks CGame::Init stored. If sound
    // was ready at 200, Init done at 260 and now is 300, the game's part is 100 ms, split into 60
    // and 40.
    const uint32_t now = PlatformTicks();
    std::fprintf(stderr,
                 "startup: first frame at %u ms; sound device %u ms; the game's own part %u ms "
                 "(data and pipelines %u ms, first frame %u ms)\n",
                 now, g_game.soundReadyTick - g_game.soundStartTick, now - g_game.soundReadyTick,
                 g_game.initDoneTick - g_game.soundReadyTick, now - g_game.initDoneTick);
}

// The bindings are read from g_options at each call, so a changed key takes effect with the next
// press. Actions without a menu meaning give 0 outside play.
uint8_t PadActionKey(EPadAction action, bool inPlay) {
    const uint8_t* keys = g_options.keys;
    switch (action) {
    case PAD_LEFT:
        return inPlay ? keys[KEY_LEFT] : vk::Left;
    case PAD_RIGHT:
        return inPlay ? keys[KEY_RIGHT] : vk::Right;
    case PAD_UP:
        return inPlay ? keys[KEY_UP] : vk::Up;
    case PAD_DOWN:
        return inPlay ? keys[KEY_DOWN] : vk::Down;
    case PAD_SOUTH:
        return inPlay ? keys[KEY_DIG] : vk::Return;
    case PAD_EAST:
        return inPlay ? keys[KEY_DROP_BOMB] : vk::Escape;
    case PAD_WEST:
        return inPlay ? keys[KEY_DROP_MINE] : 0;
    case PAD_NORTH:
        return inPlay ? keys[KEY_USE_BLAST] : 0;
    case PAD_LEFT_SHOULDER:
        return inPlay ? keys[KEY_MAGIC_LADDER] : 0;
    case PAD_RIGHT_SHOULDER:
        return inPlay ? keys[KEY_THROW_BALL] : 0;
    case PAD_START:
        return vk::Escape;
    case PAD_ACTION_COUNT:
        break;
    }
    return 0;
}

void CApplication::PadChange(EPadAction action, bool down) {
    // A replay owns the keys, as it does the keyboard.
    if (automation_.timeline || action >= PAD_ACTION_COUNT) return;
    if (down) {
        const uint8_t key = PadActionKey(action, g_game.CurrentState() == GS_PLAY);
        if (!key) return;
        // Remembered for the release. If play ends while south is held, letting go must clear the
        // dig key, not the Return key that south means by then.
        padKeys_[action] = key;
        g_controls.keyDown[key] = 1;
    } else if (const uint8_t key = padKeys_[action]) {
        // The key it pressed, though play may have begun or ended since.
        g_controls.keyDown[key] = 0;
        // A second release without a press then finds 0 and can't clear a key that the keyboard
        // holds.
        padKeys_[action] = 0;
    }
}

void CApplication::ShowCursorOutsidePlay() {
    const bool show = !g_display.fullScreen && g_game.CurrentState() != GS_PLAY;
    // Runs every frame, but calls the platform only when the answer changes.
    if (show == cursorShown_) return;
    cursorShown_ = show;
    PlatformShowCursor(show);
}

void PictureArea(int& x, int& y, int& width, int& height) {
    // The largest 4:3 rectangle in the middle of the window: the 640 x 480
    // picture scaled with its shape kept, black bars beside or above it.
    const int w = std::max(g_display.width, 1), h = std::max(g_display.height, 1);
    // Compares shapes without fractions. 1920 x 1080 gives 5760 >= 4320, so the picture is 1440 x
    // 1080 at x 240; 800 x 800 gives 2400 < 3200, so it is 800 x 600 at y 100.
    if (w * 3 >= h * 4) {
        height = h;
        width = std::max(1, h * 4 / 3);
    } else {
        width = w;
        height = std::max(1, w * 3 / 4);
    }
    x = (w - width) / 2;
    y = (h - height) / 2;
}

void ReadScreen(std::vector<uint8_t>& rgb) {
    int left = 0, bottom = 0, width = 0, height = 0;
    PictureArea(left, bottom, width, height);
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 3);
    // Rows are packed without padding, as raw is sized. By default GL rounds rows up to 4 bytes: a
    // width of 1022 would take 3068 bytes instead of 3066 and run past the end of raw.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(left, bottom, width, height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
    // Scale to the game's 640 x 480 space, top row first.
    rgb.assign(640 * 480 * 3, 0);
    for (int y = 0; y < 480; ++y) {
        // GL returns the bottom row first, so rows are counted down from the top. With a height of
        // 960, y 0 reads row 959 and y 479 reads row 1.
        const int sourceY = height - 1 - y * height / 480;
        for (int x = 0; x < 640; ++x) {
            const int sourceX = x * width / 640;
            std::memcpy(&rgb[(static_cast<size_t>(y) * 640 + x) * 3],
                        &raw[(static_cast<size_t>(sourceY) * width + sourceX) * 3], 3);
        }
    }
}

void CApplication::UseViewport(bool onePixel) {
    int x = 0, y = 0, width = 0, height = 0;
    PictureArea(x, y, width, height);
    if (onePixel)
        glViewport(x, y, 1, 1);
    else
        glViewport(x, y, width, height);
}

// Asked before drawing, to choose the viewport. It has to pick the same frames as SaveScreenshots,
// or a headless picture would hold a single drawn pixel.
bool CApplication::ScreenshotDue() const {
    if (!automation_.screenshots) return false;
    for (const SScreenshotRequest& request : *automation_.screenshots)
        if (request.frame == frameNumber_) return true;
    return false;
}

void CApplication::SaveScreenshots() {
    if (!automation_.screenshots) return;
    std::vector<uint8_t> rgb;
    for (const SScreenshotRequest& request : *automation_.screenshots) {
        if (request.frame != frameNumber_) continue;
        if (rgb.empty()) ReadScreen(rgb);
        if (WritePng(request.path.c_str(), 640, 480, rgb)) continue;
        std::fprintf(stderr, "%s: cannot write screenshot %s\n", ProgramName(),
                     request.path.c_str());
        screenshotFailed_ = true;
    }
}
