// The application: the window with its OpenGL context, and the frame loop
// that runs one game frame every 47 ms.
#pragma once

#include "app/Replay.h"
#include "platform/GamePad.h"
#include "platform/Window.h"

#include <cstdint>
#include <string>
#include <vector>

struct SScreenshotRequest;

// Ways to drive the frame loop for tests, tools and replays.
struct SAutomation {
    bool fast = false;                // frames back to back on a 47 ms clock of their own
    int frameLimit = 0;               // quit after this frame (0: never)
    CKeyTimeline* timeline = nullptr; // replaces the keyboard and the joystick
    CKeyRecorder* recorder = nullptr;
    std::vector<SScreenshotRequest>* screenshots = nullptr;
    bool skipSingleCopyCheck = false;
    // Nobody sees the frames (headless): those not saved as screenshots are drawn
    // into a single pixel, with the same calls and the same game, for a fraction of the time.
    bool unseen = false;
};

class CApplication {
public:
    static constexpr uint32_t kFrameMs = 47;

    CApplication();
    ~CApplication();

    // 0: failed (the user has been told), 1: ready, 2: another copy runs.
    int Create(int width, int height, int bpp, bool fullScreen);
    int Run();
    void RequestQuit() { quit_ = true; }
    void Resize(int width, int height);
    void Automate(const SAutomation& automation) { automation_ = automation; }
    // Frames counted in the last full second.
    int Fps() const { return fps_; }
    // The frames run so far; the current one while it runs.
    int FrameNumber() const { return frameNumber_; }
    uint32_t Ticks() const;
    void Shutdown();
    // Some screenshot asked for could not be written.
    bool ScreenshotFailed() const { return screenshotFailed_; }

private:
    bool PumpOne();
    void HandleEvent(const SPlatformEvent& event);
    void WriteCapabilityReport();
    void RunOneFrame();
    void SaveScreenshots();
    bool ScreenshotDue() const;
    void UseViewport(bool onePixel);
    // The mouse pointer shows over a window, except during play.
    void ShowCursorOutsidePlay();
    void PadChange(EPadAction action, bool down);
    // With B2_STARTUP_TIMES set, tells stderr what the start cost.
    void ReportStartup();

    bool quit_ = false;
    uint32_t lastFrameTick_ = 0;
    int framesThisSecond_ = 0;
    uint32_t secondStart_ = 0;
    int fps_ = 0;
    int maxLights_ = 0;
    int maxTextureUnits_ = 0;
    int frameNumber_ = 0;
    uint32_t virtualTicks_ = 0;
    bool cursorShown_ = true;
    bool firstFrameTold_ = false;
    bool screenshotFailed_ = false;
    bool touched_ = false; // a key or pad went down since the last frame
    // A key let go in the same frame it went down stays down for that
    // frame, so that the frame sees the press and the next one the release.
    uint8_t downSinceFrame_[256] = {};
    uint8_t upAfterFrame_[256] = {};
    uint8_t padKeys_[PAD_ACTION_COUNT] = {}; // the key each held pad action pressed
    SAutomation automation_;
};

extern CApplication g_app;

// Reads the 640 x 480 picture of the back buffer into rgb, top row first.
void ReadScreen(std::vector<uint8_t>& rgb);
// The key a pad's action presses: the player's own keys in play (south digs,
// the other face buttons and the shoulders use the weapons), the menu keys
// elsewhere (south chooses, east goes back); Start is Escape. 0: none.
uint8_t PadActionKey(EPadAction action, bool inPlay);
// Where the 640 x 480 picture lies in the window, in window pixels.
void PictureArea(int& x, int& y, int& width, int& height);
