// Things, icons, effects, HUD pieces, props and the level's furniture (hole, lift, teleport).
#include "tools/ArtSprites.h"

#include "tools/ArtItems.h"
#include "tools/ArtText.h"
#include "tools/Pen.h"

#include <map>

namespace {

// Paints the game's small pictures by name: items, effects, HUD pieces, level furniture and props.
// Four public functions at the end match the name, turn the frame index and count into a phase,
// and hand the canvas to a helper or draw the picture on the spot; they return false for a name
// they do not know. Looping pictures use index / count, so the last frame leads back into the
// first, while one-shot pictures use index / (count - 1), so the last frame lands on the end
// state. Shapes are layered in call order, later ones on top, with y growing upwards. The only
// thing kept between calls is the table of item names.
const std::map<std::string, EItem>& ItemNames() {
    // Built on the first call and kept for the rest of the program, so the reference and the
    // iterators PaintThing takes from it stay valid. Names must match exactly, including case.
    static const std::map<std::string, EItem> names = {
        {"mattock", ITEM_MATTOCK},
        {"shovel", ITEM_SHOVEL},
        {"drill", ITEM_DRILL},
        {"smallhammer", ITEM_HAMMER_SMALL},
        {"hammer", ITEM_HAMMER},
        {"bighammer", ITEM_HAMMER_BIG},
        {"bomb", ITEM_BOMB},
        {"mine", ITEM_MINE},
        {"mineoff", ITEM_MINE_OFF},
        {"blast", ITEM_BLAST},
        {"baseball", ITEM_BASEBALL},
        {"ring", ITEM_MAGIC_RING},
        {"wand", ITEM_MAGIC_WAND},
        {"clock", ITEM_ALARM_CLOCK},
        {"rainbow", ITEM_POTION_RAINBOW},
        {"freeze", ITEM_POTION_FREEZE},
        {"crystal", ITEM_POTION_CRYSTAL},
        {"thunder", ITEM_POTION_THUNDER},
        {"rain", ITEM_POTION_RAIN},
        {"toolbox", ITEM_TOOLBOX},
        {"coin", ITEM_COIN},
        {"gem", ITEM_GEM},
        {"crown", ITEM_CROWN},
        {"lettere", ITEM_LETTER_E},
        {"letterx", ITEM_LETTER_X},
        {"lettert", ITEM_LETTER_T},
        {"letterr", ITEM_LETTER_R},
        {"lettera", ITEM_LETTER_A},
    };
    return names;
}

// Scales a pen so that a picture of 32 x 32 units fills the canvas.
CPen Fitted(CCanvas& canvas, float centreX = 16, float centreY = 16) {
    // The frame's origin goes to the centre, so callers draw with coordinates from about -16 to
    // 16. The shorter side sets the scale, which keeps the picture undistorted: on a 48 x 32
    // canvas the origin is {24, 16}, the scale is 1, and 8 units stay free at each side. Moving
    // centreX or centreY shifts the whole picture in those 32nds, which is how PaintThing bobs an
    // item.
    SFrameXf f;
    f.origin = {canvas.UnitsW() * centreX / 32, canvas.UnitsH() * centreY / 32};
    f.scale = std::min(canvas.UnitsW(), canvas.UnitsH()) / 32;
    return CPen(canvas, f);
}

// A disc that fades outwards: the colour's alpha is multiplied by (1 - distance / r) to the power
// 1.6, so halfway out about a third of it is left. The radius must be above zero because the
// distance is divided by it.
void Glow(CCanvas& canvas, SVec c, float r, const SColor& colour) {
    canvas.Fill(
        BoxAround(c, r), [&](SVec p) { return SdCircle(p, c, r); },
        [&](SVec p) {
            // The clamp keeps the base of pow at zero or more for points at or beyond the rim; a
            // negative base with a fractional power would give NaN.
            return WithAlpha(colour, colour.a * std::pow(1 - Clamp01(Length(p - c) / r), 1.6f));
        });
}

// Sizes hang on the canvas height, so the outline and shadow keep their proportion at any
// resolution. The number is converted as a whole, so 10 is drawn as two characters.
void Digit(CCanvas& canvas, int digit, const SColor& top, const SColor& bottom, float sizeFrac) {
    STextStyle style;
    style.top = top;
    style.bottom = bottom;
    style.outline = kInk;
    style.outlineWidth = canvas.UnitsH() * 0.09f;
    style.shadow = Rgb(0x000000, 0.5f);
    style.shadowOffset = {canvas.UnitsH() * 0.05f, -canvas.UnitsH() * 0.05f};
    // The text is centred vertically by splitting what is left: with a height of 20 and sizeFrac
    // 0.7 the size is 14 and the text starts at y = 3.
    const float size = canvas.UnitsH() * sizeFrac;
    DrawText(canvas, std::to_string(digit), {canvas.UnitsW() / 2, (canvas.UnitsH() - size) / 2},
             size, style);
}

// Draws one of two layers meant for equal canvases: the dark trough when frame is true, in which
// case a and b are ignored, or the coloured filling with its gloss.
void Bar(CCanvas& canvas, const SColor& a, const SColor& b, bool frame) {
    const float w = canvas.UnitsW(), h = canvas.UnitsH();
    CPen pen(canvas);
    if (frame) {
        pen.Rim(kInk, 1.0f);
        pen.Box({w / 2, h / 2}, {w / 2 - 1.5f, h / 2 - 1.5f}, h / 2 - 1.5f, 0,
                SPaint::Linear(Rgb(0x2A2F3A), {0, h}, Rgb(0x12151B), {0, 0}));
        return;
    }
    // The filling is inset 3 units against the trough's 1.5, so the trough shows all round it. On
    // a bar 16 high the half heights are 5 and 6.5. The corner radius equals the half height,
    // which makes the ends round, and the height must exceed 6 units for anything to be left.
    pen.Box({w / 2, h / 2}, {w / 2 - 3, h / 2 - 3}, h / 2 - 3, 0,
            SPaint::Linear(a, {0, h}, b, {0, 0}));
    pen.Box({w / 2, h * 0.66f}, {w / 2 - 6, h * 0.12f}, h * 0.12f, 0, Rgb(0xFFFFFF, 0.35f));
}

// The pulse is expected between -1 and 1, which scales the heart from 0.92 to 1.08. At the largest
// size the tip reaches y = -12.96, still inside the box of 14 given to Shape; a stronger pulse
// needs a larger box.
void Heart(CCanvas& canvas, float pulse) {
    CPen pen = Fitted(canvas);
    pen.Rim(kInk, std::min(canvas.UnitsW(), canvas.UnitsH()) / 16);
    const float s = 1 + 0.08f * pulse;
    pen.Shape(
        {-14, -14, 14, 14},
        [s](SVec q) {
            // Dividing the point by s enlarges the shape by s. The resulting distance is
            // multiplied by s again below, so that it stays a true distance and the rim keeps its
            // width while the heart beats.
            q = q * (1 / s);
            const float a = SdCircle(q, {-5, 3}, 6.5f), b = SdCircle(q, {5, 3}, 6.5f);
            const float tip = SdPolygon(q, {{-11.2f, 1}, {11.2f, 1}, {0, -12}});
            return std::min(std::min(a, b), tip) * s;
        },
        SPaint::Linear(Rgb(0xFF6B7A), {-5, 9}, Rgb(0xC01830), {4, -10}));
    // A rim setting holds for the shapes that follow until it is changed, so it is switched off
    // here before the highlight. The same switch comes before the fine details in the other
    // pictures.
    pen.Rim(kInk, 0);
    pen.Ellipse({-5.5f, 5}, 2.5f, 1.6f, Deg(30), Rgb(0xFFFFFF, 0.6f));
}

void Ring(CCanvas& canvas, const SColor& colour, float width) {
    const SVec c{canvas.UnitsW() / 2, canvas.UnitsH() / 2};
    // The band is centred on r and is as wide as width, so half a width stays free at the canvas
    // edge. With a half size of 16 and a width of 3.84, r is 12.16 and the band runs from 10.24 to
    // 14.08.
    const float r = std::min(c.x, c.y) - width;
    canvas.Fill(
        BoxAround(c, r + width), [&](SVec p) { return std::fabs(Length(p - c) - r) - width / 2; },
        colour);
}

// One moment of the burst, with t from 0 to 1: a glow, nine puffs that cool from fire to smoke,
// and eight rays. At t = 1 all of it has faded out; PaintEffect stops at 0.88 so that the last
// frame still shows smoke.
void Explosion(CCanvas& canvas, float t) {
    const SVec c{canvas.UnitsW() / 2, canvas.UnitsH() / 2};
    // The measures below are for a canvas 64 units wide, and s carries them over to any other
    // width.
    const float s = canvas.UnitsW() / 64;
    // The square root makes the burst grow fast and then slow down: the radius is 8 at the start,
    // already 19 at t = 0.25, and 30 at the end.
    const float r = (8 + 22 * std::sqrt(t)) * s;
    // The generator starts from the same number for each frame, so every puff gets the same random
    // values throughout and moves smoothly. An extra draw inside the loop that depended on t would
    // make the puffs jump between frames.
    CArtRandom rnd(11);
    Glow(canvas, c, r * 1.3f, Rgb(0xFFB030, 0.7f * (1 - t)));
    for (int k = 0; k < 9; ++k) {
        const SVec at =
            c + Polar(r * 0.45f * rnd.Range(0.3f, 1), rnd.Range(0, 2 * kPi)) + SVec{0, t * 8 * s};
        const float pr = r * rnd.Range(0.35f, 0.6f) * (1 - 0.3f * t);
        // The fire goes from pale yellow to orange by t = 0.625, and smoke takes over between 0.35
        // and 0.8, so the two changes overlap.
        const SColor hot = Mix(Rgb(0xFFF6B0), Rgb(0xFF7A1A), Clamp01(t * 1.6f));
        const SColor smoke = Mix(Rgb(0x5A4A44), Rgb(0x2A2526), t);
        const SColor col = Mix(hot, smoke, Smooth(0.35f, 0.8f, t));
        canvas.Fill(
            BoxAround(at, pr),
            [&](SVec p) {
                // Noise added to the distance makes the puff's edge ragged. It is sampled in units
                // divided by s, so the pattern has the same look at any canvas size.
                return SdCircle(p, at, pr) + 1.5f * s * Noise2(p.x * 0.3f / s, p.y * 0.3f / s, 5);
            },
            [&](SVec p) {
                return WithAlpha(Mix(Shade(col, 1.2f), col, Clamp01(Length(p - at) / pr)),
                                 1 - Smooth(0.75f, 1.0f, t));
            });
    }
    CPen pen(canvas);
    for (int k = 0; k < 8; ++k) {
        const float a = k * kPi / 4 + 0.3f;
        // The rays start just inside the fireball and outrun it, their tips going from 1.1 to 1.7
        // times r, while their width and alpha fall to zero.
        const SVec from = c + Polar(r * 0.9f, a), to = c + Polar(r * (1.1f + 0.6f * t), a);
        pen.Line(from, to, 2.2f * s * (1 - t), Rgb(0xFFE9A0, 1 - t));
    }
}

// The block of ice stands still, and t moves only the sparkle.
void Crystal(CCanvas& canvas, float t) {
    CPen pen = Fitted(canvas);
    pen.Rim(Rgb(0x1E5A8A), 1.0f);
    pen.Poly({{-12, -15}, {12, -15}, {14, 4}, {8, 15}, {-9, 14}, {-14, 3}},
             SPaint::Linear(Rgb(0xD8F6FF, 0.85f), {-8, 14}, Rgb(0x5EB8F0, 0.75f), {8, -14}));
    pen.Rim(kInk, 0);
    pen.Ellipse({0, -3}, 7, 7.5f, 0, Rgb(0x2A3A5A, 0.45f)); // the frozen creature inside
    pen.Poly({{-10, 9}, {-4, 13}, {-9, -2}}, Rgb(0xFFFFFF, 0.55f));
    pen.Line({5, -12}, {11, 2}, 1.0f, Rgb(0xFFFFFF, 0.5f));
    // One full turn per loop, so the sparkle leaves the last frame where the first picks it up.
    DrawSparkle(pen, Polar(11, t * 2 * kPi) + SVec{0, 4}, 3, Rgb(0xFFFFFF));
}

void Lightning(CCanvas& canvas, int index) {
    // The picture is as wide as the cloud, and the strike kills along the cloud's middle: the bolt
    // zigzags no further from it than the strike's reach.
    const float w = canvas.UnitsW(), h = canvas.UnitsH();
    const float reach = 8;
    // The frame index picks the zigzag, so successive frames flicker between different bolts while
    // any one frame can be painted again unchanged.
    CArtRandom rnd(static_cast<uint32_t>(31 + index));
    std::vector<SVec> points;
    float x = w / 2;
    for (float y = h; y >= 0; y -= h / 10) {
        points.push_back({x, y});
        // Each step starts from the last x, so without the clamp the small shifts could add up and
        // carry the bolt away. On a canvas 64 wide, x stays between 24 and 40.
        x = std::clamp(x + rnd.Range(-reach, reach), w / 2 - reach, w / 2 + reach);
    }
    CPen pen(canvas);
    for (size_t k = 1; k < points.size(); ++k) {
        // Three strokes of falling width and rising brightness make the glow; the white core has
        // to come last to stay on top.
        pen.Line(points[k - 1], points[k], 14, Rgb(0x9FD8FF, 0.25f));
        pen.Line(points[k - 1], points[k], 6.4f, Rgb(0xCFF0FF, 0.8f));
        pen.Line(points[k - 1], points[k], 2.6f, Rgb(0xFFFFFF));
    }
}

// One cell of the magic ladder. Each segment is placed half a cell left of the ladder's cell, so
// the picture is two cells wide with the ladder in its middle. The sparks gather into rails and
// rungs; the last frame is the glowing segment, held for as long as the ladder lasts.
void MagicLadder(CCanvas& canvas, float u) {
    const float w = canvas.UnitsW(), h = canvas.UnitsH(), cx = w / 2;
    // The rails and rungs are faintly visible from the first frame, at 0.3, and reach full
    // strength at u = 1.
    const float solid = 0.3f + 0.7f * u;
    // A blue haze between the rails, strongest at the middle and gone at 14 units from it. It is
    // absent at u = 0 and grows with u.
    canvas.Fill(
        {cx - 15, 0, cx + 15, h}, [&](SVec p) { return std::fabs(p.x - cx) - 14; },
        [&](SVec p) { return Rgb(0x5AC8FF, 0.18f * u * (1 - std::fabs(p.x - cx) / 14)); });
    // Rails and rungs where a painted ladder has them, so that segments stack into one ladder.
    for (float side : {-9.0f, 9.0f}) {
        const float rail = cx + side;
        canvas.Fill(
            {rail - 4, 0, rail + 4, h}, [&](SVec p) { return std::fabs(p.x - rail) - 3.2f; },
            Rgb(0x8FE4FF, 0.35f * solid));
        canvas.Fill(
            {rail - 2, 0, rail + 2, h}, [&](SVec p) { return std::fabs(p.x - rail) - 1.1f; },
            Rgb(0xF2FCFF, solid));
    }
    // The rungs grow outwards from the middle: the half width is 2.7 at u = 0 and 9 at u = 1,
    // where it meets the rails.
    const float half = 9 * (0.3f + 0.7f * u);
    for (int k = 0; k < 4; ++k) {
        // Rungs at 4, 12, 20 and 28 leave half a gap at each end of a cell 32 high, so the next
        // segment's first rung falls at 36 and the spacing of 8 carries on across the joint.
        const SVec c{cx, 4.0f + 8 * k};
        canvas.Fill(
            BoxAround(c, 12),
            [&](SVec p) {
                return SdBox(p, c, {half, 1.9f}, 1.9f);
            },
            Rgb(0x8FE4FF, 0.35f * solid));
        canvas.Fill(
            BoxAround(c, 12),
            [&](SVec p) {
                return SdBox(p, c, {half, 0.7f}, 0.7f);
            },
            Rgb(0xFFF6C8, solid));
    }
    // Sparks swirl in onto the rails and settle as a few still glints.
    CPen pen(canvas);
    for (int k = 0; k < 6; ++k) {
        const SVec home{cx + (k % 2 ? 9.0f : -9.0f), 3.0f + 5.2f * k};
        const SVec from = home + Polar(14, k * 2.3f);
        // Sparks 0 and 3 shrink from 4.7 to 2.2 and remain as the still glints; the others shrink
        // to nothing and are skipped once they are 0.2 or smaller.
        const float size = k % 3 == 0 ? 2.2f + 2.5f * (1 - u) : 3.5f * (1 - u);
        if (size > 0.2f)
            DrawSparkle(pen, from + (home - from) * u, size, k % 2 ? Rgb(0xB7F4FF) : Rgb(0xFFF0A0));
    }
}

void Cloud(CCanvas& canvas, float t) {
    const float w = canvas.UnitsW(), h = canvas.UnitsH();
    CPen pen(canvas);
    pen.Rim(Rgb(0x2A2E40), 1.2f);
    // Centres are fractions of the canvas width and height, while the radii go by the width alone,
    // so the puffs stay round.
    const SVec puffs[] = {
        {0.22f, 0.38f}, {0.42f, 0.55f}, {0.62f, 0.5f}, {0.8f, 0.36f}, {0.5f, 0.3f}};
    const float radii[] = {0.2f, 0.26f, 0.24f, 0.18f, 0.24f};
    for (int k = 0; k < 5; ++k) {
        // The k in the sine puts each puff out of step with the rest, so the cloud billows instead
        // of sliding as one piece. The paint is anchored to the same centre, so the shading
        // travels with the puff.
        const SVec c{puffs[k].x * w + std::sin(t * 2 * kPi + k) * 1.5f, puffs[k].y * h};
        pen.Circle(c, radii[k] * w * 0.55f,
                   SPaint::Linear(Rgb(0x8890A8), c + SVec{0, h * 0.2f}, Rgb(0x4A5068),
                                  c - SVec{0, h * 0.25f}));
    }
}

void Hole(CCanvas& canvas, float depth) {
    // 32 x 48: the dug cell is the lower 32 units, cut open to show how deep the hole goes; the
    // upper 16 are the top of the ground over it, where the hole's mouth opens.
    CPen pen(canvas);
    const float d = depth; // 0..1
    // The floor sinks from y = 32, the top of the cell, to y = 2 at full depth; halfway it is at
    // 17. The mouth widens at the same time from 7 x 2.5 to 13 x 6.
    const float bottom = 32 - 30 * d;
    const SVec mouth{16, 39};
    const float rx = 7 + 6 * d, ry = 2.5f + 3.5f * d;
    // Spoil heaped behind the mouth, growing as the hole deepens.
    CArtRandom rnd(3);
    pen.Rim(Rgb(0x2A1A0E), 0.6f);
    for (int k = 0; k < 9; ++k) {
        // The angles run from 18 to 162 degrees, the far side of the mouth only, so no soil covers
        // the cut front. The crumbs are drawn before the shaft, so the opening lies over any that
        // overlap it.
        const float a = kPi * (0.1f + 0.8f * k / 8);
        const SVec at = mouth + SVec{(rx + 1.5f) * std::cos(a), (ry + 0.8f) * std::sin(a)};
        pen.Circle(at, 0.8f + (0.6f + 0.9f * rnd.Unit()) * d,
                   Mix(Rgb(0x9A6A3A), Rgb(0x6A4020), rnd.Unit()));
    }
    // The shaft down through the cell, and the mouth on the top.
    const SColor deep = Rgb(0x0E0804), shallow = Rgb(0x3A2412);
    canvas.Part(
        {0, 0, 32, 48},
        [&](SVec p) {
            const float mouthD = SdEllipse(p, mouth, rx, ry);
            // Without any depth there is only the mouth. The shaft reaches up to the mouth's
            // centre at y = 39, so it would otherwise show 7 units of wall even with the floor at
            // the cell's top.
            if (d <= 0) return mouthD;
            // The shaft is a rounded box from the floor to the mouth's centre, joined to the mouth
            // by the smaller of the two distances. At d = 0.5 the floor is at 17, so the box is
            // centred on y = 28 with a half height of 11 and a half width of 10.
            const float shaft = SdBox(p, {16, (bottom + mouth.y) / 2},
                                      {std::min(rx, 13 - 3 * (1 - d)), (mouth.y - bottom) / 2}, 4);
            return std::min(shaft, mouthD);
        },
        [&](SVec p) {
            // Above y = 32 the colour starts again from dark and lightens up to the far lip, since
            // 32 + ry + 7 is the top of the mouth. This sets the ground's top apart from the cut
            // front, which lightens over the first 20 units above the floor.
            if (p.y > 32) return Mix(deep, shallow, Clamp01((p.y - 32) / (ry + 7)));
            return Mix(deep, shallow, Clamp01((p.y - bottom) / 20));
        },
        Rgb(0x2A1A0E), 0.8f);
    // This shadow has a fixed place at y 0.5 to 2.5, so it waits until the floor has come down to
    // about there: at d = 0.95 the floor is at 3.5.
    if (d > 0.95f) {
        pen.Rim(kInk, 0);
        pen.Box({16, 1.5f}, {9, 1.0f}, 1, 0, Rgb(0x000000, 0.5f));
    }
}

void Lift(CCanvas& canvas) {
    // 32 x 48: the platform's edge tops the lower 32 units, and its deck is the upper 16, as deep
    // as the top of the ground, so that Pimbo rides standing in its middle.
    CPen pen(canvas);
    pen.Rim(kInk, 1.0f);
    // The post is drawn first and runs far below the canvas, so the deck and the edge hide its top
    // and it seems to come up from beneath.
    pen.Box({16, 1}, {3, 31}, 1, 0, SPaint::Linear(Rgb(0x9AA4B0), {13, 0}, Rgb(0x566070), {19, 0}));
    pen.Box({16, 38}, {14.5f, 8.5f}, 1.5f, 0,
            SPaint::Linear(Rgb(0xB8BEC8), {0, 47}, Rgb(0x7A828E), {0, 30}));
    // The front edge comes after the deck and covers its lower rim, where the two overlap between
    // y = 29.5 and 31.6.
    pen.Box({16, 29}, {15, 2.6f}, 1.2f, 0,
            SPaint::Linear(Rgb(0xE0C060), {0, 31}, Rgb(0x9A7A20), {0, 26}));
    pen.Rim(kInk, 0);
    for (int k = 0; k < 5; ++k)
        pen.Line({4.0f + k * 6, 27.2f}, {6.0f + k * 6, 30.6f}, 1.2f, Rgb(0x2A2A2A, 0.7f));
    for (int k = 0; k < 3; ++k)
        pen.Line({4, 35.0f + 4 * k}, {28, 35.0f + 4 * k}, 0.6f, Rgb(0x5A606C, 0.6f));
    pen.Box({16, 26}, {4, 1.2f}, 0.5f, 0, Rgb(0x3A3F48));
}

// The part is 0 for the back half, 1 for the front half and 2 for the whole ring switched off. The
// halves meet at the ring's centre line, so drawn one after the other they form a closed ring, and
// a figure drawn between them appears to pass through it.
void Teleport(CCanvas& canvas, int part, float t) {
    // A floating portal ring beside the start square: back half, front half, or switched off.
    CPen pen(canvas);
    const SVec c{22, 22};
    const bool on = part != 2;
    const SColor ring = on ? Rgb(0x7A4DFF) : Rgb(0x505060);
    pen.Rim(kInk, 1.0f);
    canvas.Fill(
        {0, 0, 48, 48},
        [&](SVec p) {
            // The absolute value turns the filled ellipse into a band 5.2 units thick around its
            // outline. Taking the larger of this and a half-plane then keeps only the part on one
            // side of the centre.
            const float ringD = std::fabs(SdEllipse(p, c, 15, 20)) - 2.6f;
            if (part == 0) return std::max(ringD, p.x - c.x); // back: the left half
            if (part == 1) return std::max(ringD, c.x - p.x); // front: the right half
            return ringD;
        },
        [&](SVec p) {
            return Mix(Shade(ring, 1.4f), Shade(ring, 0.7f), Clamp01((p.y - c.y + 20) / 40));
        });
    if (!on) return;
    if (part == 0) {
        canvas.Fill(
            {4, 0, 40, 44}, [&](SVec p) { return SdEllipse(p, c, 12.5f, 17.5f); },
            [&](SVec p) {
                // Three times the angle gives three spiral arms, and the length bends them. The
                // factor must be a whole number: atan2 jumps by a full turn at the left, and only
                // then does the sine hide the seam. The last term moves the pattern on by one
                // whole period per loop.
                const float a =
                    3 * std::atan2(p.y - c.y, p.x - c.x) + Length(p - c) * 0.75f - t * 2 * kPi;
                return WithAlpha(Mix(Rgb(0x2A1060), Rgb(0xB090FF), 0.5f + 0.5f * std::sin(a)),
                                 0.75f);
            });
    } else {
        // The sparkles sit about a third of a turn apart and follow the ring's own ellipse, 15 by
        // 20, once round per loop.
        for (int k = 0; k < 3; ++k)
            DrawSparkle(pen,
                        c + SVec{15 * std::cos(t * 2 * kPi + k * 2.1f),
                                 20 * std::sin(t * 2 * kPi + k * 2.1f)},
                        2.8f, Rgb(0xFFFFFF));
    }
}

// Props stand on y = 0 and use fixed units, each with its own canvas size in mind. An unknown name
// draws nothing and is not reported, so the list of names in PaintWorldSprite has to agree with
// the branches here.
void Prop(const std::string& what, CCanvas& canvas, float t) {
    CPen pen(canvas);
    pen.Rim(kInk, 1.0f);
    const float w = canvas.UnitsW();
    if (what == "flower") {
        pen.Line({16, 0}, {16 + std::sin(t * 2 * kPi), 20}, 1.6f, Rgb(0x3F9A3A));
        pen.Ellipse({12, 7}, 4, 1.8f, Deg(30), Rgb(0x4FB848));
        // The head uses the same sine as the stem's tip, so the two sway together.
        const SVec c{16 + std::sin(t * 2 * kPi), 21};
        for (int k = 0; k < 5; ++k)
            pen.Circle(c + Polar(3.6f, k * 2 * kPi / 5 + 0.3f), 3, Rgb(0xFF7AB0));
        pen.Circle(c, 2.4f, Rgb(0xFFD23A));
    } else if (what == "bush") {
        for (SVec b : {SVec{12, 10}, SVec{24, 12}, SVec{36, 10}, SVec{24, 18}})
            pen.Circle(b, 10, SPaint::Radial(Rgb(0x6FCB5A), b + SVec{-3, 4}, Rgb(0x2E7A2C), 12));
        pen.Rim(kInk, 0);
        for (SVec b : {SVec{14, 13}, SVec{30, 20}, SVec{36, 12}})
            pen.Circle(b, 1.6f, Rgb(0xE84A5A));
    } else if (what == "tree") {
        pen.Box({32, 22}, {5, 22}, 3, 0,
                SPaint::Linear(Rgb(0x9A6238), {28, 0}, Rgb(0x5A3418), {37, 0}));
        // The crown is painted over the trunk's top, and the fruit comes after the crown; only the
        // first one moves.
        for (SVec b :
             {SVec{20, 62}, SVec{44, 62}, SVec{32, 76}, SVec{24, 50}, SVec{42, 50}, SVec{32, 60}})
            pen.Circle(b, 14, SPaint::Radial(Rgb(0x7AD36A), b + SVec{-4, 6}, Rgb(0x2C7A34), 16));
        pen.Rim(kInk, 0);
        pen.Circle({38 + std::sin(t * 2 * kPi), 56}, 2.2f, Rgb(0xE84A3A));
        pen.Circle({23, 66}, 2.2f, Rgb(0xE84A3A));
    } else if (what == "fence") {
        for (int k = 0; k < 3; ++k)
            pen.Poly({{4.0f + k * 20, 0},
                      {4.0f + k * 20, 20},
                      {8.0f + k * 20, 24},
                      {12.0f + k * 20, 20},
                      {12.0f + k * 20, 0}},
                     Rgb(0xF2E6CC));
        pen.Box({32, 8}, {30, 2}, 1, 0, Rgb(0xD9C8A8));
        pen.Box({32, 16}, {30, 2}, 1, 0, Rgb(0xD9C8A8));
    } else if (what == "mushrooms") {
        for (int k = 0; k < 2; ++k) {
            const float x = 10.0f + k * 13, s = k ? 0.75f : 1.0f;
            pen.Box({x, 5 * s}, {3 * s, 5 * s}, 2, 0, Rgb(0xF4EAD8));
            pen.Shape(
                {x - 10, 7 * s, x + 10, 18 * s},
                [=](SVec q) {
                    // The cap is an ellipse cut by a half-plane: the larger of the two distances
                    // keeps only what lies above y = 9 * s, which leaves a dome with a flat
                    // underside.
                    return std::max(SdEllipse(q, {x, 9 * s}, 8 * s, 7 * s), 9 * s - q.y);
                },
                Rgb(k ? 0xE8A33A : 0xE04A3A));
        }
    } else if (what == "sign") {
        pen.Box({16, 10}, {2, 10}, 1, 0, Rgb(0x8A5A30));
        pen.Box({16, 22}, {13, 7}, 2, 0,
                SPaint::Linear(Rgb(0xD9A868), {0, 29}, Rgb(0xA8743A), {0, 15}));
        pen.Rim(kInk, 0);
        pen.Poly({{10, 22}, {18, 22}, {18, 25}, {23, 21}, {18, 17}, {18, 20}, {10, 20}},
                 Rgb(0x5A3418));
    } else if (what == "butterfly") {
        // The absolute value folds the sine, so the wings open and close four times in a loop
        // while the body bobs once.
        const float flap = std::fabs(std::sin(t * 2 * kPi * 2));
        const SVec c{16, 16 + 3 * std::sin(t * 2 * kPi)};
        // The upper wings' centres move out as their half widths grow, both by 5 * flap + 1, so
        // the inner edges stay near the body even when the wings are almost shut.
        pen.Ellipse(c + SVec{-5 * flap - 1, 3}, 5 * flap + 1, 5, Deg(20), Rgb(0xFFB13A));
        pen.Ellipse(c + SVec{5 * flap + 1, 3}, 5 * flap + 1, 5, Deg(-20), Rgb(0xFFB13A));
        pen.Ellipse(c + SVec{-4 * flap - 1, -3}, 3.5f * flap + 1, 3.5f, 0, Rgb(0xFF7A3A));
        pen.Ellipse(c + SVec{4 * flap + 1, -3}, 3.5f * flap + 1, 3.5f, 0, Rgb(0xFF7A3A));
        pen.Capsule(c + SVec{0, -5}, c + SVec{0, 5}, 1.2f, 1.2f, Rgb(0x2A2A2A));
    } else if (what == "grass") {
        pen.Rim(kInk, 0.6f);
        for (int k = 0; k < 7; ++k) {
            // Seven blades are spread by the canvas width, 4 units apart on a canvas of 32. Each
            // sways out of step with the next, with its foot fixed at y = 0.
            const float x = 3 + k * w / 8, sway = std::sin(t * 2 * kPi + k) * 1.5f;
            pen.Poly({{x - 2, 0}, {x + sway, 9.0f + (k % 3) * 3}, {x + 2, 0}},
                     Rgb(k % 2 ? 0x5FC04A : 0x3E9A36));
        }
    } else if (what == "rock") {
        pen.Poly({{2, 0}, {4, 10}, {12, 16}, {24, 14}, {30, 6}, {30, 0}},
                 SPaint::Linear(Rgb(0xB0B4BC), {10, 16}, Rgb(0x6A707C), {22, 0}), 1.5f);
        pen.Rim(kInk, 0);
        pen.Line({10, 8}, {16, 12}, 1.0f, Rgb(0xFFFFFF, 0.4f));
    }
}

// The later worlds' own props, two a world: caves, desert, glacier, jungle,
// volcano, swamp, ruins, clouds, castle.
bool WorldProp(const std::string& what, CCanvas& canvas, float t) {
    CPen pen(canvas);
    pen.Rim(kInk, 1.0f);
    const float wave = std::sin(t * 2 * kPi);
    if (what == "stalagmite") {
        pen.Poly({{2, 0}, {10, 30}, {14, 52}, {17, 60}, {21, 40}, {26, 18}, {30, 0}},
                 SPaint::Linear(Rgb(0x8A80A8), {8, 0}, Rgb(0x4A4266), {26, 0}), 1.0f);
        pen.Rim(kInk, 0);
        pen.Line({12, 8}, {15, 40}, 1.4f, Rgb(0xFFFFFF, 0.25f));
        pen.Poly({{18, 0}, {22, 14}, {25, 0}}, Rgb(0x3A3452));
    } else if (what == "crystals") {
        const SVec tips[3] = {{9, 20}, {17, 28}, {25, 17}};
        const SVec feet[3] = {{7, 0}, {16, 0}, {25, 0}};
        for (int k = 0; k < 3; ++k) {
            const SVec a = feet[k], b = tips[k];
            pen.Poly({a + SVec{-4, 0}, b + SVec{-3, -4}, b, b + SVec{3, -4}, a + SVec{4, 0}},
                     SPaint::Linear(Rgb(0xB8F0FF), b, Rgb(0x3A78D8), a));
        }
        pen.Rim(kInk, 0);
        // A glint runs up each crystal in turn.
        const int k = static_cast<int>(t * 3) % 3;
        // The loop is split into thirds, one per crystal, and this is the progress within the
        // third. At t = 0.5 the middle crystal is lit with along at 0.5, which puts the glint 0.55
        // of the way from foot to tip and at its largest, 2.4.
        const float along = std::fmod(t * 3, 1.0f);
        const SVec at = feet[k] + (tips[k] - feet[k]) * (0.2f + 0.7f * along);
        pen.Circle(at, 1.2f + 1.2f * std::sin(along * kPi), Rgb(0xFFFFFF, 0.8f));
    } else if (what == "cactus") {
        const SPaint green = SPaint::Linear(Rgb(0x6ABF5A), {10, 0}, Rgb(0x2E7A3A), {22, 0});
        pen.Capsule({16, 2}, {16, 50}, 6, 6, green);
        pen.Capsule({6, 22}, {6, 36}, 4, 4, green);
        pen.Capsule({6, 22}, {14, 22}, 4, 4, green);
        pen.Capsule({26, 28}, {26, 42}, 4, 4, green);
        pen.Capsule({18, 28}, {26, 28}, 4, 4, green);
        pen.Rim(kInk, 0);
        for (float y = 8; y < 50; y += 8) pen.Line({16, y}, {16, y + 4}, 0.8f, Rgb(0x1E5A2A));
        pen.Circle({16, 57}, 2.6f, Rgb(0xFF6A9A));
    } else if (what == "skull") {
        pen.Ellipse({16, 7}, 9, 6, 0, Rgb(0xF4EEDC));
        pen.Poly({{7, 10}, {1, 14}, {6, 11}}, Rgb(0xE8DCC0));
        pen.Poly({{25, 10}, {31, 14}, {26, 11}}, Rgb(0xE8DCC0));
        pen.Rim(kInk, 0);
        pen.Circle({12, 8}, 2, Rgb(0x3A2A1A));
        pen.Circle({20, 8}, 2, Rgb(0x3A2A1A));
    } else if (what == "icepine") {
        pen.Box({32, 8}, {4, 8}, 1, 0, Rgb(0x6A4A30));
        for (int k = 0; k < 3; ++k) {
            // Tiers start at y = 12, 34 and 56 with half widths of 26, 19 and 12. Each is 34 high
            // but only 22 above the last, so it hides the tip of the tier below.
            const float y = 12.0f + k * 22, half = 26.0f - k * 7;
            pen.Poly({{32 - half, y}, {32, y + 34}, {32 + half, y}},
                     SPaint::Linear(Rgb(0x3A7A6A), {32, y + 30}, Rgb(0x1E4A44), {32, y}));
            pen.Poly({{32 - half, y},
                      {32 + half, y},
                      {32 + half * 0.7f, y + 4},
                      {32 - half * 0.7f, y + 4}},
                     Rgb(0xF4FAFF));
        }
        pen.Rim(kInk, 0);
        pen.Poly({{26, 72}, {32, 80}, {38, 72}}, Rgb(0xF4FAFF));
        pen.Circle({20 + 2 * wave, 30}, 1.2f, Rgb(0xFFFFFF));
        pen.Circle({44, 52 + 2 * wave}, 1.2f, Rgb(0xFFFFFF));
    } else if (what == "snowman") {
        pen.Circle({16, 11}, 11, SPaint::Radial(Rgb(0xFFFFFF), {12, 15}, Rgb(0xC8DCF0), 12));
        pen.Circle({16, 28}, 8, SPaint::Radial(Rgb(0xFFFFFF), {13, 31}, Rgb(0xC8DCF0), 9));
        pen.Box({16, 38}, {6, 1.5f}, 0.5f, 0, Rgb(0x2A2A34));
        pen.Box({16, 42}, {4, 4}, 0.5f, 0, Rgb(0x2A2A34));
        pen.Rim(kInk, 0);
        pen.Circle({13, 30}, 1.2f, Rgb(0x1A1A1A));
        pen.Circle({19, 30}, 1.2f, Rgb(0x1A1A1A));
        pen.Poly({{16, 28}, {23, 26.5f}, {16, 26}}, Rgb(0xFF8A2A));
        pen.Line({8, 22}, {24, 22}, 2.2f, Rgb(0xE04A3A));
    } else if (what == "palm") {
        pen.Capsule({30, 0}, {36, 70}, 5, 3.5f,
                    SPaint::Linear(Rgb(0xA87A48), {26, 0}, Rgb(0x6A4A28), {38, 0}));
        const SVec top{36, 72};
        for (int k = 0; k < 6; ++k) {
            // The fronds fan out from 20 to 160 degrees, and neighbours sway in opposite
            // directions.
            const float a = Deg(20 + k * 28) + 0.08f * wave * (k % 2 ? 1 : -1);
            // Lowering the tip by 10 and lifting the middle by 2 bends each frond into a droop.
            const SVec tip = top + Polar(26, a) + SVec{0, -10};
            const SVec mid = top + Polar(14, a) + SVec{0, 2};
            pen.Poly({top, mid + SVec{0, 4}, tip, mid + SVec{0, -3}},
                     SPaint::Linear(Rgb(0x5ACB4A), top, Rgb(0x1E7A2E), tip));
        }
        pen.Rim(kInk, 0);
        pen.Circle({33, 68}, 3, Rgb(0x6A4020));
        pen.Circle({39, 67}, 3, Rgb(0x7A4A24));
    } else if (what == "fern") {
        for (int k = 0; k < 5; ++k) {
            const float a = Deg(40 + k * 25) + 0.05f * wave;
            const SVec tip = SVec{24, 0} + Polar(24, a);
            pen.Capsule({24, 0}, tip, 2.5f, 1.0f,
                        SPaint::Linear(Rgb(0x2E8A3A), {24, 0}, Rgb(0x7AD05A), tip));
        }
    } else if (what == "vent") {
        pen.Ellipse({16, 4}, 13, 4, 0, Rgb(0x3A2A2A));
        pen.Rim(kInk, 0);
        pen.Ellipse({16, 4}, 8, 2, 0, Rgb(0xFFB03A));
        for (int k = 0; k < 3; ++k) {
            // Three puffs a third of a cycle apart: at t = 0.5 their ages are 0.5, 0.83 and 0.17.
            // Each rises, swells and thins to nothing as its age nears 1, so its jump back to the
            // vent is not seen.
            const float age = std::fmod(t + k / 3.0f, 1.0f);
            pen.Circle({16 + 4 * std::sin(age * 6 + k), 8 + age * 20}, 3 + age * 5,
                       Rgb(0x7A7070, 0.6f * (1 - age)));
        }
    } else if (what == "deadtree") {
        const SPaint bark = Rgb(0x3A2A26);
        pen.Capsule({32, 0}, {32, 56}, 5, 3, bark);
        pen.Capsule({32, 40}, {16, 66}, 2.5f, 1.2f, bark);
        pen.Capsule({32, 48}, {48, 74}, 2.5f, 1.2f, bark);
        pen.Capsule({32, 56}, {30, 84}, 2.2f, 1.0f, bark);
        pen.Capsule({22, 56}, {12, 58}, 1.5f, 0.8f, bark);
        pen.Rim(kInk, 0);
        pen.Circle({20, 62}, 1.4f, Rgb(0xFF7A2A, 0.5f + 0.5f * wave));
    } else if (what == "reeds") {
        for (int k = 0; k < 4; ++k) {
            const float x = 5.0f + k * 7, h = 20.0f + (k % 2) * 8,
                        sway = wave * 1.5f * (k % 2 ? 1 : -1);
            pen.Line({x, 0}, {x + sway, h}, 1.4f, Rgb(0x5A8A3A));
            pen.Capsule({x + sway, h - 6}, {x + sway, h}, 2, 2, Rgb(0x6A4224));
        }
    } else if (what == "lily") {
        pen.Shape(
            {2, 0, 30, 14},
            [](SVec q) {
                // The larger of the leaf's distance and the negated box distance cuts the box out,
                // leaving the notch at the leaf's right side.
                return std::max(SdEllipse(q, {16, 5}, 13, 4), -SdBox(q, {22, 7}, {5, 1.2f}));
            },
            Rgb(0x3A9A4A));
        pen.Rim(kInk, 0);
        for (int k = 0; k < 5; ++k)
            pen.Ellipse({14 + 2.5f * std::cos(k * 1.25f), 9}, 2, 4, k * 0.6f - 1.2f, Rgb(0xFFC8E0));
        pen.Circle({14, 9}, 1.5f, Rgb(0xFFE04A));
    } else if (what == "column") {
        const SPaint stone = SPaint::Linear(Rgb(0xE8DCC4), {6, 0}, Rgb(0xA89478), {26, 0});
        pen.Box({16, 4}, {14, 4}, 1, 0, stone);
        // The uneven points along the top make the shaft look broken off.
        pen.Poly({{6, 8}, {6, 70}, {12, 76}, {18, 68}, {26, 74}, {26, 8}}, stone);
        pen.Rim(kInk, 0);
        for (float x = 11; x < 24; x += 5) pen.Line({x, 10}, {x, 66}, 1.0f, Rgb(0x8A7A60, 0.6f));
        pen.Line({20, 30}, {24, 22}, 0.9f, Rgb(0x5A4A38));
    } else if (what == "urn") {
        pen.Poly({{10, 0},
                  {6, 10},
                  {8, 20},
                  {12, 24},
                  {11, 28},
                  {21, 28},
                  {20, 24},
                  {24, 20},
                  {26, 10},
                  {22, 0}},
                 SPaint::Linear(Rgb(0xD8844A), {8, 0}, Rgb(0x8A4A24), {26, 0}), 1.0f);
        pen.Rim(kInk, 0);
        pen.Line({8, 12}, {24, 12}, 1.6f, Rgb(0x2A1A10));
        pen.Line({8, 16}, {24, 16}, 0.8f, Rgb(0x2A1A10));
    } else if (what == "cumulus") {
        const float drift = 2 * wave;
        for (SVec b : {SVec{16, 12}, SVec{30, 18}, SVec{46, 13}, SVec{30, 9}})
            pen.Circle(b + SVec{drift, 0}, 10,
                       SPaint::Radial(Rgb(0xFFFFFF), b + SVec{drift - 2, 5}, Rgb(0xD0DCF4), 12));
    } else if (what == "balloon") {
        // Ropes, basket and envelope are all placed from this centre, so the balloon bobs as one
        // piece. The ropes come first so that the envelope hides their upper ends.
        const SVec c{16, 42 + 2 * wave};
        pen.Line(c + SVec{-6, -12}, c + SVec{-4, -24}, 0.8f, Rgb(0x5A4A30));
        pen.Line(c + SVec{6, -12}, c + SVec{4, -24}, 0.8f, Rgb(0x5A4A30));
        pen.Box(c + SVec{0, -27}, {5, 3}, 1, 0, Rgb(0xA8743A));
        pen.Ellipse(c, 13, 15, 0,
                    SPaint::Radial(Rgb(0xFF8A5A), c + SVec{-4, 6}, Rgb(0xC83A3A), 16));
        pen.Rim(kInk, 0);
        pen.Ellipse(c, 5, 15, 0, Rgb(0xFFE04A));
    } else if (what == "torch") {
        pen.Box({16, 16}, {3, 16}, 1, 0, Rgb(0x5A4030));
        pen.Box({16, 34}, {6, 3}, 1, 0, Rgb(0x4A4A58));
        pen.Rim(kInk, 0);
        // The flame flickers three times and leans once per loop. Whole numbers of cycles bring
        // both back to their start when the loop wraps.
        const float flick = std::sin(t * 2 * kPi * 3), lean = std::sin(t * 2 * kPi);
        pen.Ellipse({16 + lean, 44 + flick}, 6, 9 + 2 * flick, 0.15f * lean,
                    SPaint::Radial(Rgb(0xFFF0A0), {16, 40}, Rgb(0xFF6A1A), 10));
        pen.Ellipse({16 + 0.5f * lean, 42}, 3, 5 + flick, 0, Rgb(0xFFFFE0));
    } else if (what == "banner") {
        pen.Box({16, 62}, {14, 1.5f}, 0.5f, 0, Rgb(0x8A6A3A));
        std::vector<SVec> cloth;
        // The outline runs left to right along the rod and then back along the hem; adding the hem
        // in the same direction would make the polygon cross itself.
        for (int k = 0; k <= 6; ++k) cloth.push_back({4 + k * 4.0f, 60});
        for (int k = 6; k >= 0; --k) {
            // The middle point hangs lower to form the tail: 14 - 8 + 2 gives 8 before the ripple,
            // against 14 for the others. Only the hem ripples, as the top edge is fixed to the
            // rod.
            const float y = 14 + (k == 3 ? -8 : 0) + 1.5f * std::sin(t * 2 * kPi + k * 0.8f);
            cloth.push_back({4 + k * 4.0f, k == 3 ? y + 2 : y});
        }
        pen.Poly(cloth, SPaint::Linear(Rgb(0x7A3AC8), {0, 60}, Rgb(0x3A1A6A), {0, 10}));
        pen.Rim(kInk, 0);
        pen.Circle({16, 42}, 5, Rgb(0xFFD23A));
    } else {
        return false;
    }
    return true;
}

} // namespace

// The folder "icon" gives still pictures for display; any other folder is taken as an item in the
// level, with a halo and motion. Both look the item up in ItemNames.
bool PaintThing(const std::string& folder, const std::string& what, CCanvas& canvas, int index,
                int count) {
    // Eight frames give 0, 0.125 and so on up to 0.875. The value 1 is left out because it would
    // repeat frame 0; a single picture stays at 0.
    const float t = count > 1 ? static_cast<float>(index) / count : 0;
    if (folder == "icon") {
        if (what == "background") {
            CPen pen(canvas);
            pen.Rim(Rgb(0xFFFFFF, 0.6f), 1.0f);
            pen.Box({16, 16}, {14.5f, 14.5f}, 5, 0,
                    SPaint::Linear(Rgb(0x4A5A7A), {0, 32}, Rgb(0x1A2234), {0, 0}));
            return true;
        }
        // This name is not in ItemNames, so it has to be handled before the lookup, which would
        // reject it.
        if (what == "smalltoolbox") {
            DrawItem(Fitted(canvas).With(SFrameXf{{0, 0}, 0, 1.2f, false}), ITEM_TOOLBOX, 0);
            return true;
        }
        auto found = ItemNames().find(what);
        if (found == ItemNames().end()) return false;
        // Icons do not follow the frame index: the item's phase is fixed at 0.1, and it is drawn a
        // tenth larger than in the level.
        DrawItem(Fitted(canvas).With(SFrameXf{{0, 0}, 0, 1.1f, false}), found->second, 0.1f);
        return true;
    }
    auto found = ItemNames().find(what);
    if (found == ItemNames().end()) return false;
    // Things lying or flying in the level: a soft halo behind, and a gentle bob.
    const bool charge =
        found->second == ITEM_MINE || found->second == ITEM_MINE_OFF || found->second == ITEM_BOMB;
    // Bombs and both kinds of mine get neither halo nor bob, so they lie still. For the rest the
    // halo is painted first to stay behind the item, its alpha swinging between 0.3 and 0.7.
    if (!charge)
        Glow(canvas, {canvas.UnitsW() / 2, canvas.UnitsH() / 2}, canvas.UnitsW() * 0.5f,
             Rgb(0xFFF6C0, 0.5f + 0.2f * std::sin(t * 2 * kPi)));
    const float bob = charge ? 0 : 1.2f * std::sin(t * 2 * kPi);
    // The bob moves the centre by up to 1.2 of the 32 units, and the halo does not follow it.
    DrawItem(Fitted(canvas, 16, 16 + bob), found->second, t);
    return true;
}

bool PaintEffect(const std::string& what, CCanvas& canvas, int index, int count) {
    const float t = count > 1 ? static_cast<float>(index) / count : 0;
    // Two clocks serve the effects: with five frames t gives 0, 0.2, 0.4, 0.6, 0.8 for loops, and
    // u gives 0, 0.25, 0.5, 0.75, 1 for effects that run once and must reach their end. A single
    // frame shows the beginning of both.
    const float u = count > 1 ? static_cast<float>(index) / (count - 1) : 0;
    const SVec c{canvas.UnitsW() / 2, canvas.UnitsH() / 2};
    // This pen works in plain canvas units from the lower left corner. Pictures laid out around a
    // centre of {0, 0}, such as the iceberg below, need a pen from Fitted instead.
    CPen pen(canvas);
    if (what == "heart")
        Heart(canvas, std::sin(t * 2 * kPi));
    else if (what == "bonk") {
        pen.Rim(kInk, 0.6f);
        // Five sparks, a fifth of a turn apart, fly from 2 to 7 units out while shrinking from 4.5
        // to 1, so they are still visible in the last frame.
        for (int k = 0; k < 5; ++k)
            DrawSparkle(pen, c + Polar(2 + 5 * u, k * 1.256f), 3.5f * (1 - u) + 1,
                        k % 2 ? Rgb(0xFFE14A) : Rgb(0xFFFFFF));
    } else if (what == "boom")
        Explosion(canvas, 0.88f * u);
    else if (what == "crystal")
        Crystal(canvas, t);
    else if (what == "laddermagic")
        MagicLadder(canvas, u);
    else if (what == "miracle") {
        Glow(canvas, c, 15 * (0.5f + 0.5f * u), Rgb(0xFFFFFF, 1 - 0.8f * u));
        for (int k = 0; k < 8; ++k)
            DrawSparkle(pen, c + Polar(4 + 10 * u, k * kPi / 4), 3 * (1 - u) + 0.5f, Rgb(0xFFF6B0));
    } else if (what == "drop") {
        pen.Ellipse(c, canvas.UnitsW() * 0.4f, canvas.UnitsH() * 0.48f, 0, Rgb(0xDDF2FF, 0.9f));
    } else if (what == "wave")
        Ring(canvas, Rgb(0xE8F6FF, 0.8f), canvas.UnitsW() * 0.12f);
    else if (what == "raindrop") {
        // A circle joined to a triangle by the smaller distance. The coordinates are fixed, so the
        // drop fills a canvas of 16 x 16 and does not scale with a larger one.
        pen.Shape(
            {0, 0, 16, 16},
            [](SVec q) {
                return std::min(SdCircle(q, {8, 5}, 3.5f),
                                SdPolygon(q, {{4.7f, 6}, {11.3f, 6}, {8, 15}}));
            },
            SPaint::Linear(Rgb(0xE0F4FF, 0.95f), {8, 14}, Rgb(0x5AA8F0, 0.9f), {8, 2}));
    } else if (what == "thunder")
        Lightning(canvas, index);
    else if (what == "cloud")
        Cloud(canvas, t);
    else if (what == "flash")
        canvas.Clear(Rgb(0xF4F8FF, 0.35f));
    else if (what == "glow")
        Glow(canvas, c, c.x, Rgb(0xFFFFFF, 1.0f));
    else if (what == "comet" || what == "lavastone") {
        // Both stones share one drawing and differ only in colour, so a change of shape here
        // affects the two of them.
        const bool lava = what == "lavastone";
        Glow(canvas, c, 15, lava ? Rgb(0xFF5A1A, 0.6f) : Rgb(0xBFE6FF, 0.6f));
        pen.Rim(kInk, 0.8f);
        pen.Circle(c, 8,
                   lava ? SPaint::Radial(Rgb(0xFFD05A), c + SVec{-2, 2}, Rgb(0x8A1A0A), 10)
                        : SPaint::Radial(Rgb(0xFFFFFF), c + SVec{-2, 2}, Rgb(0x6A9AD0), 10));
        pen.Rim(kInk, 0);
        for (int k = 0; k < 3; ++k)
            pen.Circle(c + Polar(4, k * 2.1f + t * 6), 1.4f,
                       lava ? Rgb(0x3A0A04, 0.7f) : Rgb(0x4A6A9A, 0.5f));
    } else if (what == "cometparticle")
        Glow(canvas, c, c.x, Rgb(0xCFEFFF, 0.9f));
    else if (what == "lavaparticle")
        Glow(canvas, c, c.x, Rgb(0xFF9A3A, 0.9f));
    else if (what == "blastbeam") {
        // Flares white-hot across the row, then settles into the beam that is held while the
        // particle fades it out.
        const float h = canvas.UnitsH(), w = canvas.UnitsW();
        // The flare climbs to 1 in the first third and then drops to 0.45. With the next line, the
        // beam's half height goes from 0.18 of the canvas height to 0.42 and settles at about
        // 0.29, so even the peak stays inside the picture.
        const float flare = u < 0.34f ? u / 0.34f : 1 - 0.55f * (u - 0.34f) / 0.66f;
        const float half = h * (0.18f + 0.24f * flare), heat = 1 - 0.6f * u;
        canvas.Fill(
            {0, 0, w, h}, [&](SVec p) { return std::fabs(p.y - h / 2) - half; },
            [&](SVec p) {
                // This is 1 on the beam's axis and 0 at its edge, and it drives both colour and
                // alpha. As heat falls from 1 to 0.4 the white core narrows: at k = 0.5 the mix
                // towards white drops from 0.75 to 0.45. The sine sends brighter and dimmer
                // stretches along the beam.
                const float k = 1 - std::fabs(p.y - h / 2) / half;
                return WithAlpha(
                    Mix(Rgb(0xFF6A1A), Rgb(0xFFFBE0), std::min(1.0f, k * k + heat * k)),
                    k * (0.7f + 0.3f * std::sin(p.x * 0.2f + t * 12)));
            });
    } else if (what == "blast") {
        // The burst at Pimbo's hands dies down to an ember, held until the beam has faded.
        Glow(canvas, c, c.x * (1 - 0.4f * u), Mix(Rgb(0xFFE08A, 1), Rgb(0xFF8A3A, 0.35f), u));
        for (int k = 0; k < 4; ++k)
            DrawSparkle(pen, c, (10 + 4 * k) * (1 - u * 0.7f), Rgb(0xFFFFFF, 0.5f * (1 - u)));
    } else if (what == "baseball") {
        DrawItem(Fitted(canvas).With(SFrameXf{{0, 0}, 0, 1.25f, false}), ITEM_BASEBALL, t);
    } else if (what == "baseballlight")
        Glow(canvas, c, c.x, Rgb(0xFFF4C0, 0.7f));
    else if (what == "iceberg" || what == "icebergsmall") {
        CPen p = Fitted(canvas);
        p.Rim(Rgb(0x1E4A7A), 1.0f);
        p.Poly({{-13, -12}, {-15, 2}, {-6, 13}, {5, 14}, {14, 4}, {12, -12}},
               SPaint::Linear(Rgb(0xF2FCFF), {-6, 12}, Rgb(0x7EC4EC), {8, -12}), 1);
        p.Rim(kInk, 0);
        p.Poly({{-6, 13}, {-2, 2}, {5, 14}}, Rgb(0xFFFFFF, 0.7f));
        p.Line({-10, -6}, {-2, -2}, 1.2f, Rgb(0x5EA8D8, 0.6f));
    } else
        return false;
    return true;
}

// HUD pictures do not move, so the frame index and count are ignored.
bool PaintHud(const std::string& what, CCanvas& canvas, int index, int count) {
    (void)index;
    (void)count;
    // Calling rfind with position 0 tests whether the name starts with the prefix. What follows
    // must begin with a number, because std::stoi throws if it finds none; "num7" draws a 7.
    if (what.rfind("num", 0) == 0) {
        Digit(canvas, std::stoi(what.substr(3)), Rgb(0xFFFFFF), Rgb(0xC8D6F0), 0.7f);
    } else if (what.rfind("point", 0) == 0) {
        Digit(canvas, std::stoi(what.substr(5)), Rgb(0xFFF6B0), Rgb(0xF0A020), 0.72f);
    } else if (what == "timetotal" || what == "bosstotal") {
        // The empty colours are placeholders, as Bar does not use them for the trough.
        Bar(canvas, {}, {}, true);
    } else if (what == "timeprogress") {
        Bar(canvas, Rgb(0x8CF07A), Rgb(0x2E9A3A), false);
    } else if (what == "bossprogress") {
        Bar(canvas, Rgb(0xFF8A7A), Rgb(0xB0201C), false);
    } else if (what.rfind("key_f", 0) == 0) {
        CPen pen(canvas);
        pen.Rim(kInk, 0.8f);
        const float w = canvas.UnitsW(), h = canvas.UnitsH();
        pen.Box({w / 2, h / 2}, {w / 2 - 1, h / 2 - 1}, 2, 0,
                SPaint::Linear(Rgb(0xF4F4F4), {0, h}, Rgb(0xB8BEC8), {0, 0}));
        // The text after "key_f" is used as it stands, so "key_f10" puts "F10" on the key cap.
        // Both text colours are the same, which gives flat lettering.
        STextStyle style;
        style.top = style.bottom = Rgb(0x202430);
        DrawText(canvas, "F" + what.substr(5), {w / 2, h * 0.22f}, h * 0.56f, style);
    } else {
        return false;
    }
    return true;
}

// The hole is the one picture here that does not loop. It divides by count - 1 so that its last
// frame has a depth of exactly 1, and a single picture shows the finished hole. Names not listed
// here go on to WorldProp, whose result decides whether the name was known.
bool PaintWorldSprite(const std::string& what, CCanvas& canvas, int index, int count) {
    const float t = count > 1 ? static_cast<float>(index) / count : 0;
    if (what == "hole")
        Hole(canvas, count > 1 ? static_cast<float>(index) / (count - 1) : 1);
    else if (what == "lift")
        Lift(canvas);
    else if (what == "teleport_back")
        Teleport(canvas, 0, t);
    else if (what == "teleport_front")
        Teleport(canvas, 1, t);
    else if (what == "teleport_off")
        Teleport(canvas, 2, t);
    else if (what == "flower" || what == "bush" || what == "tree" || what == "fence" ||
             what == "mushrooms" || what == "sign" || what == "butterfly" || what == "grass" ||
             what == "rock")
        Prop(what, canvas, t);
    else
        return WorldProp(what, canvas, t);
    return true;
}
