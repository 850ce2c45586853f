// Shapes in a local frame (moved, turned, scaled, mirrored) with flat or gradient paint and a
// cartoon rim.
#pragma once

#include "tools/Canvas.h"

#include <vector>

// Turns shapes given in local coordinates into fills on a canvas. A pen holds a canvas, a frame
// and its rim and opacity settings; each shape method supplies a local box and a signed distance,
// and Shape maps both to the canvas. For each point asked about, the frame is undone first, so
// distance and paint are evaluated in the same local coordinates and gradients move with the
// shape. Rim and Opacity change the pen itself, so they must be called before the shapes they
// affect.
struct SPaint {
    enum EKind { FLAT, LINEAR, RADIAL } kind = FLAT;
    SColor a, b;
    SVec p0, p1; // LINEAR: a at p0, b at p1; RADIAL: a at p0, b at distance p1.x
    SPaint() = default;
    SPaint(const SColor& c) : a(c), b(c) {} // NOLINT: a colour is a flat paint
    static SPaint Linear(const SColor& a, SVec p0, const SColor& b, SVec p1) {
        SPaint p;
        p.kind = LINEAR;
        p.a = a;
        p.b = b;
        p.p0 = p0;
        p.p1 = p1;
        return p;
    }
    static SPaint Radial(const SColor& a, SVec centre, const SColor& b, float radius) {
        SPaint p;
        p.kind = RADIAL;
        p.a = a;
        p.b = b;
        p.p0 = centre;
        p.p1 = {radius, 0};
        return p;
    }
    SColor At(SVec q) const {
        if (kind == FLAT) return a;
        if (kind == LINEAR) {
            const SVec d = p1 - p0;
            const float len2 = Dot(d, d);
            // Projects q onto the gradient line: with p0 (0,0), p1 (10,0) and q (4,7) this is
            // 40/100, a mix of 0.4. Coinciding end points give plain a.
            return Mix(a, b, len2 > 0 ? Clamp01(Dot(q - p0, d) / len2) : 0);
        }
        // The radius divides here, so it must be above zero.
        return Mix(a, b, Clamp01(Length(q - p0) / p1.x));
    }
};

// A local frame: local point q lands at origin + rotate(q * scale, angle), mirrored in x when flip.
struct SFrameXf {
    SVec origin{0, 0};
    float angle = 0;
    float scale = 1;
    bool flip = false;

    SVec ToWorld(SVec q) const {
        if (flip) q.x = -q.x;
        return origin + Rotate(q * scale, angle);
    }
    SVec ToLocal(SVec p) const {
        // Undoes ToWorld in reverse order: move, turn, scale, then mirror. Scale must not be zero.
        SVec q = Rotate(p - origin, -angle) * (1.0f / scale);
        if (flip) q.x = -q.x;
        return q;
    }
    SFrameXf Then(const SFrameXf& inner) const { // inner frame expressed in this frame
        SFrameXf f;
        f.origin = ToWorld(inner.origin);
        f.flip = flip != inner.flip;
        // A mirror reverses the sense of a turn, so a flipped frame at angle 0.5 holding an inner
        // one at 0.2 gives 0.3.
        f.angle = angle + (flip ? -inner.angle : inner.angle);
        f.scale = scale * inner.scale;
        return f;
    }
};

class CPen {
public:
    CPen(CCanvas& canvas, SFrameXf frame = {}) : canvas_(canvas), xf_(frame) {}
    // The new pen starts with no rim and full opacity; neither setting is inherited.
    CPen With(const SFrameXf& inner) const { return CPen(canvas_, xf_.Then(inner)); }
    const SFrameXf& Frame() const { return xf_; }
    CCanvas& Canvas() const { return canvas_; }

    // The rim (outline) colour and width used by the shapes below; width 0 for none.
    CPen& Rim(const SColor& colour, float width) {
        rim_ = colour;
        rimWidth_ = width;
        return *this;
    }
    CPen& Opacity(float o) {
        opacity_ = o;
        return *this;
    }

    void Circle(SVec c, float r, const SPaint& paint) const {
        Shape(
            {c.x - r, c.y - r, c.x + r, c.y + r}, [=](SVec q) { return SdCircle(q, c, r); }, paint);
    }
    void Ellipse(SVec c, float rx, float ry, float angle, const SPaint& paint) const {
        const float m = std::max(rx, ry);
        Shape(
            {c.x - m, c.y - m, c.x + m, c.y + m},
            [=](SVec q) { return SdEllipse(q, c, rx, ry, angle); }, paint);
    }
    void Capsule(SVec a, SVec b, float ra, float rb, const SPaint& paint) const {
        const float m = std::max(ra, rb);
        Shape(
            {std::min(a.x, b.x) - m, std::min(a.y, b.y) - m, std::max(a.x, b.x) + m,
             std::max(a.y, b.y) + m},
            [=](SVec q) { return SdCapsule(q, a, b, ra, rb); }, paint);
    }
    void Box(SVec c, SVec half, float radius, float angle, const SPaint& paint) const {
        // The half diagonal reaches the corners at any angle: half (3,4) needs a margin of 5.
        const float m = Length(half);
        Shape(
            {c.x - m, c.y - m, c.x + m, c.y + m},
            [=](SVec q) { return SdBox(q, c, half, radius, angle); }, paint);
    }
    void Poly(const std::vector<SVec>& points, const SPaint& paint, float round = 0) const {
        const SBox b = BoxOf(points, round);
        Shape(
            b, [points, round](SVec q) { return SdPolygon(q, points) - round; }, paint);
    }
    void Line(SVec a, SVec b, float width, const SPaint& paint) const {
        Capsule(a, b, width / 2, width / 2, paint);
    }
    // Any local signed distance inside a local box.
    template <class Sdf> void Shape(SBox local, Sdf sdf, const SPaint& paint) const {
        const SBox world = WorldBox(local, rimWidth_);
        const float scale = xf_.scale;
        // Scaling back keeps distances in canvas units: 2 local units at scale 3 are 6. Scale must
        // be positive, or inside and outside would swap.
        auto worldSdf = [&](SVec p) { return sdf(xf_.ToLocal(p)) * scale; };
        auto worldPaint = [&](SVec p) { return paint.At(xf_.ToLocal(p)); };
        if (rimWidth_ > 0) {
            const float w = rimWidth_;
            // The rim is the whole shape grown by w, drawn first so the paint covers its middle.
            // Its width is in canvas units and does not grow with the frame's scale.
            canvas_.Fill(
                world, [&](SVec p) { return worldSdf(p) - w; }, rim_, opacity_);
        }
        canvas_.Fill(world, worldSdf, worldPaint, opacity_);
    }

private:
    SBox WorldBox(const SBox& b, float margin) const {
        // All four corners are needed because a turned box can have its extremes at any of them.
        std::vector<SVec> corners{xf_.ToWorld({b.x0, b.y0}), xf_.ToWorld({b.x1, b.y0}),
                                  xf_.ToWorld({b.x0, b.y1}), xf_.ToWorld({b.x1, b.y1})};
        return BoxOf(corners, margin + 1.0f);
    }

    // Held by reference and shared with pens made by With, so the canvas must outlive them.
    CCanvas& canvas_;
    SFrameXf xf_;
    SColor rim_ = Rgb(0x1E1420);
    float rimWidth_ = 0;
    float opacity_ = 1;
};
