// Lists of collision circles.
#include "core/ControlPoints.h"

#include "core/Log.h"

#include <cmath>

// Fixed-capacity circle lists are filled by appending and compared pair by pair; the scan stops at
// the first overlap, so insertion order decides which callbacks run.
bool SControlPoints::Add(int x, int y, float radius, ControlPointCallback callback,
                         void* argument) {
    if (count >= kCapacity) {
        g_log.Write(loglevel::Survivable, "SControlPoints::Add reached maximum");
        return false;
    }
    // The initialiser follows the struct's field order, argument before callback, unlike the
    // parameters.
    points[count++] = SControlPoint{x, y, radius, argument, callback};
    return true;
}

bool SControlPoints::Collide(const SControlPoints& other, bool invoke, void* object,
                             int objectKind) const {
    for (int i = 0; i < count; ++i) {
        const SControlPoint& a = points[i];
        for (int j = 0; j < other.count; ++j) {
            const SControlPoint& b = other.points[j];
            // Squares need 64 bits: a difference of 50000 gives 2500000000, beyond int32_t.
            const int64_t dx = a.x - b.x, dy = a.y - b.y;
            const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            // Strict comparison: two radii of 16 overlap at distance 31 but not at 32, where they
            // merely touch.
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
