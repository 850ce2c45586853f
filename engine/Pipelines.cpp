// Builds the renderer's pipelines ahead of the first frame.
#include "engine/Pipelines.h"

#include "engine/Display.h"

#include <GL/gl.h>

#include <cstdint>

namespace {

void DrawTexel(GLenum minFilter, GLenum magFilter, bool blended) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter));
    if (blended)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The layout of every quad the game draws: a colour and texture
    // coordinates on each corner.
    const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBegin(GL_QUADS);
    for (const auto& corner : corners) {
        glColor4f(1, 1, 1, 0);
        glTexCoord2i(corner[0], corner[1]);
        glVertex2i(corner[0], corner[1]);
    }
    glEnd();
}

} // namespace

void WarmUpPipelines() {
    const GLboolean blending = glIsEnabled(GL_BLEND);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Blue-green-red-alpha bytes without a size: the layout of the game's own textures.
    const uint32_t clear = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &clear);
    glEnable(GL_TEXTURE_2D);
    DrawTexel(GL_LINEAR, GL_LINEAR, false);
    DrawTexel(g_display.textureMinFilter, g_display.textureMagFilter, true);
    glFinish();
    glDeleteTextures(1, &name);
    glColor4f(1, 1, 1, 1);
    if (!blending) glDisable(GL_BLEND);
    if (!texturing) glDisable(GL_TEXTURE_2D);
}
