// Platform start and stop, headless mode, the millisecond clock and sleeping.
#pragma once

#include <cstdint>

// Starts the platform layer. Headless runs use a display-less video driver
// (a real OpenGL context rendered by Mesa) and never block on a dialog.
bool PlatformInit(bool headless);
void PlatformShutdown();
bool PlatformIsHeadless();
// Opens the display a window will be made on. False when there is no real
// one (no X server, no Wayland compositor): the game would otherwise run
// unseen on an offscreen driver.
bool PlatformOpenDisplay();
// The sound libraries print their failures to stderr (no sound card: a dozen
// lines); the game tells a silent start in its log instead. Call before the
// sound device is looked for.
void PlatformQuietenSoundLibraries();

// Milliseconds since the platform started; wraps after about 49 days.
uint32_t PlatformTicks();
void PlatformSleep(uint32_t ms);
// A number that differs from run to run: the system's random source, or the
// wall clock's microseconds when that cannot be read.
uint32_t PlatformVaryingSeed();
