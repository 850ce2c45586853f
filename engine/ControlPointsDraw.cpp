// The debug overlay's outlines of collision circles; here, not with the
// circles themselves, because drawing needs OpenGL and the circles do not.
#include "core/ControlPoints.h"

#include <GL/gl.h>

#include <cmath>

void SControlPoints::DrawDebug() const {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    for (int i = 0; i < count; ++i) {
        glBegin(GL_LINE_LOOP);
        for (int degrees = 0; degrees < 360; degrees += 18) {
            const double angle = degrees * M_PI / 180.0;
            glVertex2d(points[i].x + std::cos(angle) * points[i].radius,
                       points[i].y + std::sin(angle) * points[i].radius);
        }
        glEnd();
    }
    glEnable(GL_TEXTURE_2D);
}
