// Lists of collision circles.
#include "world/ControlPoints.h"

#include "app/Log.h"

#include <GL/gl.h>

#include <cmath>

// Keeps circles in a fixed array and tests one list against another. Add stores the callback and
// its argument pointer with each circle, and Collide hands them back on a hit, so what the
// argument points to must still exist then. A full list logs the event, drops the new circle and
// returns false.
bool SControlPoints::Add(int x, int y, float radius, ControlPointCallback callback, void* argument) {
    if (count >= kCapacity) {
        g_log.Write(loglevel::Survivable, "SControlPoints::Add reached maximum");
        return false;
    }
    points[count++] = SControlPoint{x, y, radius, argument, callback};
    return true;
}

// Stops at the first overlapping pair, so one call reports at most one hit. Both circles'
// callbacks get the same object and objectKind, but each its own centre and argument. Without
// invoke it is a plain test.
bool SControlPoints::Collide(const SControlPoints& other, bool invoke, void* object, int objectKind) const {
    for (int i = 0; i < count; ++i) {
        const SControlPoint& a = points[i];
        for (int j = 0; j < other.count; ++j) {
            const SControlPoint& b = other.points[j];
            const int64_t dx = a.x - b.x, dy = a.y - b.y;
            const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            // Circles that just touch do not count: radii of 16 and 8 collide below a distance of
            // 24, not at it.
            if (static_cast<double>(a.radius + b.radius) > distance) {
                if (invoke) {
                    if (a.callback) a.callback(object, objectKind, a.x, a.y, a.argument);
                    if (b.callback) b.callback(object, objectKind, b.x, b.y, b.argument);
                }
                return true;
            }
        }
    }
    return false;
}

void SControlPoints::DrawDebug() const {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    for (int i = 0; i < count; ++i) {
        glBegin(GL_LINE_LOOP);
        // Steps of 18 degrees give 20 corners, and the line loop joins the last, at 342, to the
        // first.
        for (int degrees = 0; degrees < 360; degrees += 18) {
            const double angle = degrees * M_PI / 180.0;
            glVertex2d(points[i].x + std::cos(angle) * points[i].radius, points[i].y + std::sin(angle) * points[i].radius);
        }
        glEnd();
    }
    glEnable(GL_TEXTURE_2D);
}
