// Lists of collision circles: Pimbo's body, enemies' hit circles, the grid's damage zones.
#pragma once

#include <cstdint>

// Called when a circle is hit: the object that hit it (Pimbo or an enemy),
// what kind of object that is (1 Pimbo, 0 enemy), the circle's centre, and
// the circle's own argument.
using ControlPointCallback = void (*)(void* object, int objectKind, int x, int y, void* argument);

struct SControlPoint {
    int32_t x = 0;
    int32_t y = 0;
    float radius = 16.0f;
    void* argument = nullptr;
    ControlPointCallback callback = nullptr;
};

struct SControlPoints {
    static constexpr int kCapacity = 512;

    bool Add(int x, int y, float radius, ControlPointCallback callback, void* argument);
    bool Add(int x, int y, float radius) { return Add(x, y, radius, nullptr, nullptr); }
    // True when some circle of this list overlaps some circle of other; with
    // invoke set, the callbacks of the first overlapping pair are called first.
    bool Collide(const SControlPoints& other, bool invoke, void* object, int objectKind) const;
    // White outlines of the circles (drawn by the engine, which has OpenGL).
    void DrawDebug() const;
    void Clear() { count = 0; }

    int32_t count = 0;
    SControlPoint points[kCapacity];
};
