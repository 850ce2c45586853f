// A real OpenGL context for tests that look at pixels.
#include "support/GlContext.h"

#include "app/Application.h"
#include "engine/Display.h"
#include "platform/Window.h"

#include <GL/gl.h>

#include <cstdlib>

// Tests draw into one 640 x 480 window made here and read pixels back from it. EnsureGlContext has
// to come first, as the others call OpenGL on the current context. Reads take the back buffer, so
// drawing shows up without a swap.
void EnsureGlContext() {
    if (PlatformHasWindow()) return;
    if (PlatformCreateWindow("The Burrower 2", 640, 480, 0, false) != EWindowError::None)
        std::abort();
    g_app.Resize(640, 480);
}

void ClearScreen() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<uint8_t> ReadBackBuffer() {
    std::vector<uint8_t> rgb(640 * 480 * 3);
    // Rows are packed without padding, so pixel (x, y) starts at byte (y * 640 + x) * 3.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 640, 480, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

SPixel PixelAt(int x, int y) {
    uint8_t rgb[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}
