// The picture shown while play is paused.
#include "app/PauseScreen.h"

#include "app/Application.h"
#include "app/Game.h"
#include "app/LevelCard.h"
#include "engine/Font.h"

#include <GL/gl.h>

#include <vector>

// Copies the finished frame from the screen into a texture, then redraws it darkened with a text
// over it. Capture creates the texture on its first call and refills the same one later, so it has
// to run before Draw, with the OpenGL context current. Both assume a picture of 640 x 480, the
// size of the coordinates Draw uses.
CPauseScreen g_pauseScreen;

namespace {

// The 640 x 480 picture in the lower-left corner of a power-of-two texture.
constexpr int kTextureWidth = 1024, kTextureHeight = 512;
constexpr float kUsedS = 640.0f / kTextureWidth, kUsedT = 480.0f / kTextureHeight;

} // namespace

void CPauseScreen::Capture() {
    std::vector<uint8_t> rgb;
    ReadScreen(rgb); // top row first
    if (!texture_) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture_ = name;
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, kTextureWidth, kTextureHeight, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Reads 640 * 480 * 3 = 921600 bytes, so ReadScreen must have delivered at least that many.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 640, 480, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
}

void CPauseScreen::Draw(bool card, bool overBlack) {
    if (card && overBlack) {
        DrawBlackQuad(1.0f);
        g_levelCard.Draw("Press any key to play");
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Dimmed further under a card, whose lines are more than a word.
    const float dim = card ? 0.4f : 0.55f;
    glColor4f(dim, dim, dim, 1);
    // Row 0 of the texture is the top of the picture.
    glBegin(GL_QUADS);
    glTexCoord2f(0, kUsedT);
    glVertex2i(0, 0);
    glTexCoord2f(kUsedS, kUsedT);
    glVertex2i(640, 0);
    glTexCoord2f(kUsedS, 0);
    glVertex2i(640, 480);
    glTexCoord2f(0, 0);
    glVertex2i(0, 480);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    if (card) {
        g_levelCard.Draw("Press any key to go on");
        return;
    }
    constexpr int kScale = 4;
    const char* const text = "Paused";
    const int width = 6 * 9 * kScale;
    g_font.PrintScaled(320 - width / 2 + 2, 240 - 8 * kScale - 2, kScale, 0, 0, 0, 0.6f, text);
    g_font.PrintScaled(320 - width / 2, 240 - 8 * kScale, kScale, 1, 1, 1, 1, text);
}
