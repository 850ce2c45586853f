// Tools, weapons, potions, letters and treasures.
#include "tools/ArtItems.h"

#include "tools/ArtText.h"

// Draws tools and items as layered shapes through a CPen, in local coordinates where larger y is
// higher. DrawItem picks the art for an item: hand tools go on to DrawTool through a placed and
// scaled pen, potions to Flask, letters to LetterTile, and several others add a DrawSparkle. Later
// shapes paint over earlier ones, so statement order is depth order. Functions change the outline
// on their own copy of the pen, which leaves the caller's pen alone. No state is kept between
// calls; animation comes wholly from t or spin. kInk has external linkage despite const because
// the header declares it extern.
const SColor kInk = Rgb(0x1E1420);

namespace {

const SColor kWood = Rgb(0xA0642D), kWoodDark = Rgb(0x6E3F1A);
const SColor kSteel = Rgb(0xC9D2DC), kSteelDark = Rgb(0x6F7C8A);

// The gradient runs from lightened steel at a to dark steel at b, so callers choose the points in
// the same local coordinates as the blade they are filling.
SPaint Steel(SVec a, SVec b) {
    return SPaint::Linear(Shade(kSteel, 1.25f), a, kSteelDark, b);
}

// The shaft lies on the x axis. Its gradient spans exactly its thickness, from r down to -r, which
// makes it look round at any radius.
void Handle(const CPen& pen, float from, float to, float r) {
    pen.Capsule({from, 0}, {to, 0}, r, r,
                SPaint::Linear(Shade(kWood, 1.2f), {0, r}, kWoodDark, {0, -r}));
}

// Layers the glass, then the liquid and highlights over it. Potion cases call this first and add
// their own mark afterwards, otherwise the liquid would cover the mark.
void Flask(const CPen& pen, const SColor& liquid, float t) {
    CPen p = pen;
    p.Rim(kInk, 1.0f);
    p.Box({0, 8}, {2.6f, 3.2f}, 1.0f, 0, Rgb(0xD9E6EE));     // neck
    p.Box({0, 11.2f}, {3.4f, 1.4f}, 0.8f, 0, Rgb(0x9B6A3C)); // cork
    p.Circle({0, -2}, 8.5f, SPaint::Radial(Rgb(0xF4FAFF, 0.95f), {-3, 1}, Rgb(0xB8D4E4, 0.9f), 10));
    // q starts again from the caller's pen, so the liquid takes the caller's outline setting and
    // not the one given to p.
    CPen q = pen;
    // The liquid, with a gently moving surface.
    q.Shape(
        {-9, -11, 9, 3},
        [t](SVec v) {
            // The wave moves between y = -0.3 and 1.3. Since t is multiplied by a full turn, the
            // surface at t = 1 matches the one at t = 0.
            const float surface = 0.5f + 0.8f * std::sin(v.x * 0.6f + t * 2 * kPi);
            // The max of two distances is an intersection: the part of the circle that lies below
            // the surface. Radius 7 inside the 8.5 glass leaves a wall of 1.5 showing.
            return std::max(SdCircle(v, {0, -2}, 7.0f), v.y - surface);
        },
        SPaint::Linear(Shade(liquid, 1.3f), {0, 1}, Shade(liquid, 0.7f), {0, -9}));
    q.Ellipse({-3.2f, 0.5f}, 1.6f, 3.2f, Deg(-25), Rgb(0xFFFFFF, 0.75f));
    // The bubble climbs from y = -4 and starts again after 5 units: t = 0.5 gives -4 + 4 = 0, and
    // at t = 0.625 it is back at -4.
    q.Circle({2.5f + std::sin(t * 2 * kPi) * 1.5f, -4 + std::fmod(t * 8, 5.0f)}, 0.9f,
             Rgb(0xFFFFFF, 0.7f));
}

// The tile is drawn through the pen, but the letter goes straight to the canvas, so its position
// and sizes have to be converted from local units here.
void LetterTile(const CPen& pen, char letter, const SColor& colour) {
    CPen p = pen;
    p.Rim(kInk, 1.0f);
    p.Box({0, 0}, {10, 10}, 3, 0,
          SPaint::Linear(Shade(colour, 1.35f), {0, 10}, Shade(colour, 0.75f), {0, -10}));
    p.Rim(kInk, 0);
    p.Box({0, 4.5f}, {8, 4}, 2.5f, 0, Rgb(0xFFFFFF, 0.25f));
    STextStyle style;
    style.top = Rgb(0xFFFFFF);
    style.bottom = Rgb(0xFFF3C4);
    style.outline = kInk;
    // The text style knows nothing of the pen's frame. Without this factor the outline would keep
    // one width while the tile grew or shrank.
    style.outlineWidth = 1.2f * pen.Frame().scale;
    const SFrameXf& f = pen.Frame();
    DrawText(pen.Canvas(), std::string(1, letter), f.ToWorld({0, -6.5f}), 13 * f.scale, style);
}

} // namespace

void DrawSparkle(const CPen& pen, SVec c, float size, const SColor& colour) {
    CPen p = pen;
    p.Rim(kInk, 0);
    p.Poly({{c.x, c.y + size},
            {c.x + size * 0.22f, c.y + size * 0.22f},
            {c.x + size, c.y},
            {c.x + size * 0.22f, c.y - size * 0.22f},
            {c.x, c.y - size},
            {c.x - size * 0.22f, c.y - size * 0.22f},
            {c.x - size, c.y},
            {c.x - size * 0.22f, c.y + size * 0.22f}},
           colour);
}

// Each tool is built along +x from the grip. The handle comes first so that the head covers its
// end, and unoutlined details come last, after the rim is set to 0. TOOL_NONE draws nothing.
void DrawTool(const CPen& pen0, ETool tool, float spin) {
    CPen pen = pen0;
    pen.Rim(kInk, 0.9f);
    switch (tool) {
    case TOOL_NONE:
        break;
    case TOOL_MATTOCK:
        Handle(pen, -3, 14, 1.3f);
        // A curved pick blade with a point and a flat adze end.
        pen.Poly(
            {{13.5f, -1}, {16, -1.5f}, {17.5f, -4}, {18.5f, -8.5f}, {16.2f, -4.2f}, {14.5f, -3}},
            Steel({14, 0}, {18, -8}), 0.4f);
        pen.Poly({{13.5f, 1}, {16, 1.5f}, {17.8f, 4.5f}, {19.2f, 6.5f}, {15.8f, 5.2f}, {14.2f, 3}},
                 Steel({14, 0}, {18, 6}), 0.4f);
        // The collar is drawn after both blades to cover the place where they meet the handle.
        pen.Box({15.3f, 0}, {2.2f, 2.4f}, 0.6f, 0, Rgb(0x5B6470));
        break;
    case TOOL_SHOVEL:
        Handle(pen, -1, 12, 1.2f);
        pen.Capsule({-3.5f, -2.5f}, {-3.5f, 2.5f}, 1.0f, 1.0f, kWoodDark); // grip bar
        pen.Box({12.5f, 0}, {1.2f, 1.6f}, 0.3f, 0, kSteelDark);
        pen.Poly({{13, -4.2f},
                  {19.5f, -4.6f},
                  {22.5f, -1.5f},
                  {23, 0},
                  {22.5f, 1.5f},
                  {19.5f, 4.6f},
                  {13, 4.2f}},
                 SPaint::Linear(Shade(Rgb(0x8FA3B5), 1.3f), {14, 4}, Rgb(0x55626F), {22, -4}),
                 0.6f);
        pen.Rim(kInk, 0);
        pen.Line({15, 0}, {21, 0}, 0.7f, Rgb(0x3F4A55, 0.6f));
        break;
    case TOOL_DRILL: {
        // Pistol grip at the origin, body above it, the spinning bit forward.
        pen.Box({0.5f, 3.5f}, {2.0f, 4.5f}, 1.2f, Deg(-10), Rgb(0x2B2B33));
        pen.Box({4.5f, 8.0f}, {7.0f, 3.4f}, 2.0f, 0,
                SPaint::Linear(Rgb(0xFFD84A), {4, 11}, Rgb(0xD98A12), {4, 5}));
        pen.Box({12.0f, 8.0f}, {1.6f, 2.2f}, 0.6f, 0, Rgb(0x3A3A42));
        pen.Capsule({13, 8}, {22, 8}, 1.3f, 0.5f, Steel({14, 9.5f}, {14, 6.5f}));
        pen.Rim(kInk, 0);
        for (int k = 0; k < 4; ++k) {
            // The stripes are 2 apart and slide by up to 2, so a full turn of spin moves each one
            // to its neighbour's place and the loop has no visible jump.
            const float x = 14.5f + k * 2.0f + std::fmod(spin * 2.0f, 2.0f);
            // Drops the stripe that would run off the tip at x = 22. With spin = 0.5 the stripes
            // start at 15.5, 17.5, 19.5 and 21.5, and the last is skipped.
            if (x < 21.5f) pen.Line({x, 6.9f}, {x + 1.0f, 9.1f}, 0.55f, Rgb(0x4D5966));
        }
        pen.Circle({1.5f, 9}, 1.2f, Rgb(0x2B2B33));
        break;
    }
    case TOOL_HAMMER_SMALL:
        Handle(pen, -2, 10, 1.0f);
        pen.Box({10.5f, 0.6f}, {1.8f, 3.8f}, 0.6f, 0, Steel({9, 4}, {12, -3}));
        break;
    case TOOL_HAMMER:
        Handle(pen, -2, 12, 1.2f);
        pen.Box({12.5f, 0}, {3.0f, 5.2f}, 1.4f, 0,
                SPaint::Linear(Rgb(0xC98A4B), {11, 5}, Rgb(0x7A4A20), {14, -5}));
        pen.Rim(kInk, 0);
        pen.Box({12.5f, 3.6f}, {3.0f, 0.7f}, 0.3f, 0, Rgb(0x7A808C));
        pen.Box({12.5f, -3.6f}, {3.0f, 0.7f}, 0.3f, 0, Rgb(0x7A808C));
        break;
    case TOOL_HAMMER_BIG:
        Handle(pen, -2, 14, 1.5f);
        pen.Box({15, 0}, {4.4f, 7.5f}, 1.2f, 0, Steel({12, 7}, {18, -7}));
        pen.Rim(kInk, 0);
        pen.Box({15, 0}, {4.4f, 1.6f}, 0.2f, 0, Rgb(0xC8322B));
        pen.Box({13.4f, 4.5f}, {1.0f, 2.2f}, 0.8f, 0, Rgb(0xFFFFFF, 0.45f));
        break;
    }
}

void DrawItem(const CPen& pen0, EItem item, float t) {
    CPen pen = pen0;
    pen.Rim(kInk, 1.0f);
    // Puts the tool's grip at the given point and tilts and shrinks the tool to fit the icon. t is
    // passed on as spin, which only the drill uses.
    auto tool = [&](ETool tl, float angle, SVec at, float scale) {
        SFrameXf f;
        f.origin = at;
        f.angle = angle;
        f.scale = scale;
        DrawTool(pen.With(f), tl, t);
    };
    // There is no default case, so a value outside the enum draws nothing. A new item needs its
    // own case here.
    switch (item) {
    case ITEM_MATTOCK:
        tool(TOOL_MATTOCK, Deg(50), {-7, -8}, 0.85f);
        break;
    case ITEM_SHOVEL:
        tool(TOOL_SHOVEL, Deg(50), {-7, -9}, 0.78f);
        break;
    case ITEM_DRILL:
        tool(TOOL_DRILL, Deg(15), {-8, -6}, 0.8f);
        break;
    case ITEM_HAMMER_SMALL:
        tool(TOOL_HAMMER_SMALL, Deg(55), {-5, -8}, 1.05f);
        break;
    case ITEM_HAMMER:
        tool(TOOL_HAMMER, Deg(55), {-5, -9}, 0.95f);
        break;
    case ITEM_HAMMER_BIG:
        tool(TOOL_HAMMER_BIG, Deg(55), {-6, -9}, 0.8f);
        break;
    // The braces are required: C++ does not allow a jump to a later case label past an initialised
    // local such as flicker.
    case ITEM_BOMB: {
        pen.Circle({-1, -2}, 8.5f, SPaint::Radial(Rgb(0x6A6F86), {-4, 1}, Rgb(0x15161E), 11));
        pen.Box({3.5f, 5}, {2.2f, 1.8f}, 0.5f, Deg(40), Rgb(0x4A4F60));
        CPen fuse = pen;
        fuse.Rim(kInk, 0);
        fuse.Capsule({5, 6.5f}, {8, 9.5f}, 0.7f, 0.6f, Rgb(0xC7A16B));
        // Ranges from 0.4 to 1.0, three times per cycle of t, and scales both flame and sparkle so
        // that they pulse together.
        const float flicker = 0.7f + 0.3f * std::sin(t * 2 * kPi * 3);
        fuse.Circle({8.5f, 10}, 2.6f * flicker, Rgb(0xFF8A1F, 0.9f));
        DrawSparkle(fuse, {8.5f, 10}, 3.6f * flicker, Rgb(0xFFF2A8));
        fuse.Ellipse({-4, 1.5f}, 2.2f, 3.2f, Deg(-35), Rgb(0xFFFFFF, 0.35f));
        break;
    }
    case ITEM_MINE:
    case ITEM_MINE_OFF: {
        const bool on = item == ITEM_MINE;
        pen.Ellipse({0, -5}, 10.5f, 4.5f, 0,
                    SPaint::Linear(Rgb(0x7A8290), {0, 0}, Rgb(0x2E323C), {0, -9}));
        pen.Ellipse({0, -2.5f}, 8, 3.2f, 0, Rgb(0x5B6270));
        // The comparison adds 1 to the height of the middle stud only: it sits at y = -0.5 and the
        // other four at -1.5, following the curve of the dome.
        for (int k = -2; k <= 2; ++k)
            pen.Box({k * 3.6f, -1.5f + (k == 0)}, {0.8f, 1.4f}, 0.4f, 0, Rgb(0x9AA2AE));
        // Fully lit at t = 0 and dark at t = 0.5. A disarmed mine stays at 0 and gets a fixed dull
        // lamp without a glow.
        const float blink = on ? 0.5f + 0.5f * std::cos(t * 2 * kPi) : 0.0f;
        pen.Circle({0, 1.8f}, 2.6f, on ? Mix(Rgb(0x551111), Rgb(0xFF2A2A), blink) : Rgb(0x3A4A3A));
        if (on) {
            CPen glow = pen;
            glow.Rim(kInk, 0);
            // Radius and opacity grow together: blink = 1 gives radius 7 at 0.3, while blink = 0
            // makes the glow fully transparent.
            glow.Circle({0, 1.8f}, 3 + 4 * blink, Rgb(0xFF4030, 0.3f * blink));
        }
        break;
    }
    case ITEM_BLAST: {
        for (int k = -1; k <= 1; ++k)
            pen.Box({k * 4.6f, -2}, {2.4f, 8.5f}, 1.2f, 0,
                    SPaint::Linear(Rgb(0xF0584A), {-2, 0}, Rgb(0xA31E1E), {2, 0}));
        // The strap reaches 7.8 to each side, just past the outer sticks, which end at 4.6 + 2.4 =
        // 7.
        pen.Box({0, -1}, {7.8f, 1.6f}, 0.5f, 0, Rgb(0x3B2A20));
        CPen p = pen;
        p.Rim(kInk, 0);
        p.Capsule({0, 6.5f}, {2.5f, 10.5f}, 0.6f, 0.5f, Rgb(0xC7A16B));
        DrawSparkle(p, {3, 11}, 3.2f * (0.75f + 0.25f * std::sin(t * 6 * kPi)), Rgb(0xFFF2A8));
        p.Poly({{-1.5f, 5.5f}, {1.5f, 0.5f}, {0, 0.5f}, {1.5f, -4}, {-1.5f, 1}, {0, 1}},
               Rgb(0xFFE14A));
        break;
    }
    case ITEM_BASEBALL: {
        pen.Circle({0, 0}, 8.5f, SPaint::Radial(Rgb(0xFFFFFF), {-3, 3}, Rgb(0xC9C2B4), 11));
        CPen p = pen;
        p.Rim(kInk, 0);
        const float turn = t * 2 * kPi;
        for (int side = -1; side <= 1; side += 2)
            for (int k = -3; k <= 3; ++k) {
                const float a = k * 0.32f;
                // Each seam is a parabola bulging outwards. The middle stitch is at x = 5.5, y =
                // 0; the end one, a = 0.96, is at about 4.1, 5.8, still inside the ball. Centre
                // and stitch ends are turned by the same angle, so the seams rotate as one piece.
                const SVec c = Rotate({side * (5.5f - 1.5f * a * a), a * 6}, turn);
                p.Line(c + Rotate({-1.2f, 0.6f}, turn), c + Rotate({1.2f, -0.6f}, turn), 0.7f,
                       Rgb(0xD8322C));
            }
        break;
    }
    case ITEM_MAGIC_RING: {
        pen.Shape(
            {-9, -9, 9, 6},
            [](SVec v) {
                return std::fabs(SdEllipse(v, {0, -2}, 7.5f, 6.5f)) - 1.8f;
            },
            SPaint::Linear(Rgb(0xFFF09A), {-6, 3}, Rgb(0xC48A12), {6, -8}));
        pen.Poly({{0, 11}, {4, 6.5f}, {0, 3}, {-4, 6.5f}},
                 SPaint::Linear(Rgb(0xD6A8FF), {0, 11}, Rgb(0x7A2FD0), {0, 3}));
        // The size swings between 1 and 4, so it never reaches zero or turns negative.
        DrawSparkle(pen, {5 + 2 * std::sin(t * 2 * kPi), 9}, 2.5f + 1.5f * std::sin(t * 4 * kPi),
                    Rgb(0xFFFFFF));
        break;
    }
    case ITEM_MAGIC_WAND: {
        pen.Capsule({-7, -8}, {4, 3}, 1.3f, 1.1f,
                    SPaint::Linear(Rgb(0x6B3FA0), {-7, -8}, Rgb(0x2A1648), {4, 3}));
        // The shaft runs at 45 degrees, and this centre lies on its axis, so the rotated square
        // sits as a band across it.
        pen.Box({-5.6f, -6.6f}, {1.6f, 1.6f}, 0.4f, Deg(45), Rgb(0xFFFFFF));
        std::vector<SVec> star;
        // Ten points 36 degrees apart alternate between radius 6.5 and 2.8, giving five tips. At t
        // = 0 the first tip points straight up.
        for (int k = 0; k < 10; ++k)
            star.push_back(SVec{5, 5} +
                           Polar(k % 2 ? 2.8f : 6.5f, kPi / 2 + k * kPi / 5 + t * 0.6f));
        pen.Poly(star, SPaint::Radial(Rgb(0xFFFDE0), {5, 5}, Rgb(0xFFC21A), 6.5f));
        DrawSparkle(pen, {-2 + 3 * std::cos(t * 2 * kPi), 8}, 2.2f, Rgb(0xFFFFFF));
        break;
    }
    case ITEM_ALARM_CLOCK: {
        pen.Circle({-5.5f, 7}, 3.2f, Rgb(0xFFCC33));
        pen.Circle({5.5f, 7}, 3.2f, Rgb(0xFFCC33));
        pen.Line({-6, -9}, {-4, -6}, 1.4f, kInk);
        pen.Line({6, -9}, {4, -6}, 1.4f, kInk);
        // Rocks the body by up to 0.12 radians, four times per cycle. Bells and legs use the
        // unrotated pen and stay still.
        const float shake = std::sin(t * 2 * kPi * 4) * 0.12f;
        SFrameXf f;
        f.angle = shake;
        CPen body = pen.With(f);
        body.Rim(kInk, 1.0f);
        body.Circle({0, -0.5f}, 8.2f,
                    SPaint::Linear(Rgb(0xF0564A), {0, 8}, Rgb(0xA81E22), {0, -8}));
        body.Circle({0, -0.5f}, 6.2f, Rgb(0xFFF8E8));
        body.Rim(kInk, 0);
        body.Line({0, -0.5f}, {0, 4}, 1.0f, kInk);
        body.Line({0, -0.5f}, {3.2f, -1.6f}, 1.0f, kInk);
        break;
    }
    case ITEM_POTION_RAINBOW:
        Flask(pen, Rgb(0xFF5FA2), t);
        // Steps of 2.1 radians are close to a third of a turn, so the three sparkles stay evenly
        // spread while they orbit once per cycle.
        for (int k = 0; k < 3; ++k)
            DrawSparkle(pen, Polar(9, t * 2 * kPi + k * 2.1f), 2.0f,
                        Rgb(k == 0   ? 0xFFE14A
                            : k == 1 ? 0x6FE3FF
                                     : 0xA6FF7A));
        break;
    case ITEM_POTION_FREEZE:
        Flask(pen, Rgb(0x6FD8FF), t);
        DrawSparkle(pen, {0, -3}, 3.5f, Rgb(0xFFFFFF));
        break;
    case ITEM_POTION_CRYSTAL:
        Flask(pen, Rgb(0xB26BFF), t);
        pen.Poly({{0, 1}, {2.5f, -3}, {0, -7}, {-2.5f, -3}}, Rgb(0xF2E0FF));
        break;
    case ITEM_POTION_THUNDER:
        Flask(pen, Rgb(0xFFD23A), t);
        pen.Rim(kInk, 0.6f);
        pen.Poly({{0.5f, 2}, {-3, -3}, {-0.5f, -3}, {-1.5f, -8}, {3, -2}, {0.5f, -2}},
                 Rgb(0xFFFFFF));
        break;
    case ITEM_POTION_RAIN:
        Flask(pen, Rgb(0x3B7BFF), t);
        pen.Rim(kInk, 0);
        // The outer drops hang 1.5 lower than the middle one, at y = -4.5 against -3.
        for (int k = -1; k <= 1; ++k)
            pen.Ellipse({k * 3.0f, -3 - std::abs(k) * 1.5f}, 0.9f, 1.5f, 0, Rgb(0xFFFFFF, 0.9f));
        break;
    case ITEM_TOOLBOX: {
        // The handle is an outline cut off at y = 2 by these bounds. The body, drawn next, reaches
        // up to y = 3.5 and hides the cut.
        pen.Shape(
            {-7, 2, 7, 11},
            [](SVec v) {
                // Taking the absolute distance and subtracting 1.1 keeps only a band 1.1 to either
                // side of the box edge, which turns the solid box into a hollow loop.
                return std::fabs(SdBox(v, {0, 5}, {5, 4}, 2)) - 1.1f;
            },
            Rgb(0x5E6470));
        pen.Box({0, -3}, {10.5f, 6.5f}, 1.5f, 0,
                SPaint::Linear(Rgb(0xF05A48), {0, 3}, Rgb(0xA8231E), {0, -9}));
        pen.Box({0, 1.5f}, {10.5f, 1.3f}, 0.4f, 0, Rgb(0x8A1C18));
        pen.Box({0, 0}, {2.2f, 1.8f}, 0.5f, 0, Rgb(0xE8C24A));
        break;
    }
    case ITEM_COIN: {
        // The cosine fakes a spin by narrowing the width. The floor of 0.15 keeps an edge-on coin
        // visible: at t = 0.25 the half-width is 9 * 0.15 = 1.35.
        const float squash = std::fabs(std::cos(t * 2 * kPi)) * 0.85f + 0.15f;
        pen.Ellipse({0, 0}, 9 * squash, 9, 0,
                    SPaint::Linear(Rgb(0xFFF1A0), {-6, 6}, Rgb(0xD08A10), {6, -6}));
        pen.Rim(kInk, 0);
        pen.Ellipse({0, 0}, 6 * squash, 6, 0, Rgb(0xF5B82E));
        // The mark is left out while the coin is half as wide or less, where it would be only a
        // sliver.
        if (squash > 0.5f) pen.Box({0, 0}, {1.2f * squash, 3.8f}, 0.5f, 0, Rgb(0xFFF6C8));
        break;
    }
    case ITEM_GEM: {
        pen.Poly({{-9, 3}, {-5, 8}, {5, 8}, {9, 3}, {0, -9}},
                 SPaint::Linear(Rgb(0x9FFFE4), {-6, 8}, Rgb(0x0E9C7A), {6, -8}));
        pen.Rim(kInk, 0);
        // The pale facet shares its top corners with the gem's outline and ends on the girdle line
        // at y = 3, so these coordinates have to change together.
        pen.Poly({{-5, 8}, {-2.5f, 3}, {2.5f, 3}, {5, 8}}, Rgb(0xFFFFFF, 0.35f));
        pen.Line({-9, 3}, {9, 3}, 0.6f, Rgb(0x0A5A48, 0.7f));
        DrawSparkle(pen, {-3, 5.5f}, 2 + 1.5f * std::sin(t * 2 * kPi), Rgb(0xFFFFFF));
        break;
    }
    case ITEM_CROWN: {
        pen.Poly({{-10, -6}, {-10, 5}, {-5, 0}, {0, 8}, {5, 0}, {10, 5}, {10, -6}},
                 SPaint::Linear(Rgb(0xFFF08A), {0, 8}, Rgb(0xC98A10), {0, -6}), 0.5f);
        pen.Rim(kInk, 0.6f);
        pen.Circle({0, -2}, 1.8f, Rgb(0xE0283A));
        pen.Circle({-6, -2.5f}, 1.3f, Rgb(0x2A7BFF));
        pen.Circle({6, -2.5f}, 1.3f, Rgb(0x2AD07B));
        // The sparkle slides from x = -6 to 6 and back, just above the middle peak at y = 8.
        DrawSparkle(pen, {6 * std::cos(t * 2 * kPi), 9}, 2.2f, Rgb(0xFFFFFF));
        break;
    }
    // The letter cases differ only in character and colour, and since t is not passed on, the
    // tiles do not animate.
    case ITEM_LETTER_E:
        LetterTile(pen, 'E', Rgb(0xE8453C));
        break;
    case ITEM_LETTER_X:
        LetterTile(pen, 'X', Rgb(0xF29A1F));
        break;
    case ITEM_LETTER_T:
        LetterTile(pen, 'T', Rgb(0x3DB34A));
        break;
    case ITEM_LETTER_R:
        LetterTile(pen, 'R', Rgb(0x2F7FE0));
        break;
    case ITEM_LETTER_A:
        LetterTile(pen, 'A', Rgb(0x9A4FE0));
        break;
    }
}
