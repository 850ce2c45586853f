// Platform start and stop, headless mode, the millisecond clock and sleeping.
#pragma once

#include <cstdint>

// Starts the platform layer. Headless runs use a display-less video driver
// (a real OpenGL context rendered by Mesa) and never block on a dialog.
bool PlatformInit(bool headless);
void PlatformShutdown();
bool PlatformIsHeadless();

// Milliseconds since the platform started; wraps after about 49 days.
uint32_t PlatformTicks();
void PlatformSleep(uint32_t ms);
// A number that differs from run to run: the system's random source, or the
// wall clock's microseconds when that cannot be read.
uint32_t PlatformVaryingSeed();
