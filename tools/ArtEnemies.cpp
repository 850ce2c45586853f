// The enemies: seven kinds of creature, and the worlds' own breeds of them, each in the nine
// poses the enemy catalogue names.
#include "tools/ArtItems.h"
#include "tools/ArtSprites.h"
#include "tools/Pen.h"

namespace {

enum EKind { BEETLE, MOLE, SLIME, HORNET, GHOST, QUEEN, SLEEPY_BEETLE };

// A breed: a creature in its own colours, carrying on its back a picture of what it drops, so a
// player can tell at a glance which enemy brings the bomb or the storm.
struct SBreed {
    EKind kind = BEETLE;
    float hue = 0;   // degrees turned round the colour wheel
    float sat = 1;   // saturation scale
    float value = 1; // brightness scale
    int badge = -1;  // the EItem it carries, -1 for none
};

// The defaults are an open-eyed creature standing still and facing right, so a pose sets only what
// differs. Squash, tilt, lift, alpha and facing are applied by Render to the finished picture;
// walk, eyes, arms and attack are read by the drawing functions.
struct SEnemyPose {
    float walk = 0;   // walk phase, 0..1
    float squash = 1; // vertical scale of the body
    float tilt = 0;   // radians, about the feet
    float lift = 0;   // feet above the bottom of the frame
    float alpha = 1;
    int eyes = 0;      // 0 open, 1 shut, 2 crossed out, 3 angry
    float armsUp = 0;  // 0 down, 1 flailing above the head
    float attack = 0;  // 0..1 the strike of the special pose
    bool back = false; // climbing, seen from behind
    // Render mirrors the picture when this is below 0, as in the second half of the look pose.
    float facing = 1;  // 1 right, 0 towards the viewer
};

// Draws both eyes alike in one of the four modes of SEnemyPose::eyes. The radius r scales all
// parts, and look shifts the pupils sideways by up to about a third of it. The pen is copied
// before its rim is changed, so the caller's pen keeps its own.
void Eyes(const CPen& pen, SVec left, SVec right, float r, int mode, float look) {
    CPen p = pen;
    p.Rim(kInk, 0.6f);
    for (SVec e : {left, right}) {
        // Crossed-out and shut eyes are only lines, so they skip the eyeball and pupil below.
        if (mode == 2) {
            CPen x = pen;
            x.Rim(kInk, 0);
            x.Line(e + SVec{-r, -r}, e + SVec{r, r}, 0.9f, kInk);
            x.Line(e + SVec{-r, r}, e + SVec{r, -r}, 0.9f, kInk);
            continue;
        }
        if (mode == 1) {
            CPen x = pen;
            x.Rim(kInk, 0);
            x.Line(e + SVec{-r, 0}, e + SVec{r, 0}, 0.9f, kInk);
            continue;
        }
        p.Ellipse(e, r * 0.85f, r, 0, Rgb(0xFFFFFF));
        CPen q = pen;
        q.Rim(kInk, 0);
        q.Circle(e + SVec{look * r * 0.35f, -r * 0.15f}, r * 0.5f, Rgb(0x141420));
        q.Circle(e + SVec{look * r * 0.35f + r * 0.2f, r * 0.1f}, r * 0.18f, Rgb(0xFFFFFF));
        // Both brows slope down to the right, the way the creature faces, so the frown is that of
        // a side view.
        if (mode == 3) q.Line(e + SVec{-r, r * 1.3f}, e + SVec{r, r * 0.7f}, 0.9f, kInk);
    }
}

// The sleepy beetle is a beetle in a dusky shell that walks with its eyes
// shut: a newcomer can tell the slow one from the others at a glance.
void DrawBeetle(const CPen& pen, const SEnemyPose& p, bool sleepy) {
    const SColor shell = Rgb(sleepy ? 0x7C8FD6 : 0x39B54A),
                 shellDark = Rgb(sleepy ? 0x3A4378 : 0x1D6B2A);
    const int mark = sleepy ? 0x232A50 : 0x14401A;
    const float s = std::sin(p.walk * 2 * kPi);
    CPen legs = pen;
    legs.Rim(kInk, 0);
    for (int k = 0; k < 3; ++k) {
        const float x = 9 + k * 6.5f;
        const float swing = (k % 2 ? s : -s) * 2.2f;
        legs.Line({x, 7}, {x + swing - 1.5f, 1.2f + std::max(0.0f, (k % 2 ? -s : s)) * 1.5f}, 1.4f,
                  kInk);
    }
    pen.Ellipse({16, 10.5f}, 12.5f, 8.5f, 0,
                SPaint::Linear(Shade(shell, 1.35f), {12, 19}, shellDark, {18, 3}));
    CPen line = pen;
    line.Rim(kInk, 0);
    line.Line({14, 18.5f}, {16, 3.5f}, 0.8f, Rgb(mark));
    line.Ellipse({11, 14}, 3.5f, 2, Deg(20), Rgb(0xFFFFFF, 0.35f));
    for (SVec spot : {SVec{9, 9}, SVec{20, 13}, SVec{22, 7}})
        line.Circle(spot, 1.5f, Rgb(mark, 0.6f));
    // Head with a little horn and antennae.
    pen.Circle({26, 9}, 5.2f, Rgb(0x1F2A24));
    line.Line({27, 13}, {30, 18 + s}, 0.8f, kInk);
    line.Line({25, 13.5f}, {24, 19 - s}, 0.8f, kInk);
    pen.Poly({{29.5f, 9}, {31.8f, 12.5f}, {30.5f, 7.5f}}, Rgb(0xE8E0C8));
    Eyes(pen, {25.5f, 10.5f}, {28.5f, 10.5f}, 1.7f, sleepy && p.eyes == 0 ? 1 : p.eyes, 1);
}

void DrawMole(const CPen& pen, const SEnemyPose& p) {
    const SColor fur = Rgb(0x8A5A3C), furDark = Rgb(0x4E2F1E);
    const float s = std::sin(p.walk * 2 * kPi);
    // The feet shuffle against each other: one goes right as the other goes left.
    pen.Ellipse({11 + s * 1.5f, 2.5f}, 3.5f, 2, 0, Rgb(0xF2A0A8));
    pen.Ellipse({21 - s * 1.5f, 2.5f}, 3.5f, 2, 0, Rgb(0xF2A0A8));
    pen.Ellipse({16, 12}, 11, 11, 0, SPaint::Radial(Shade(fur, 1.25f), {13, 16}, furDark, 13));
    CPen f = pen;
    f.Rim(kInk, 0);
    f.Ellipse({17, 8}, 6.5f, 5, 0, Rgb(0xC99A78));
    // Claws: raised when flailing or striking.
    const float up = std::max(p.armsUp, p.attack);
    for (int side = -1; side <= 1; side += 2) {
        // Only the right hand, on the side the mole faces, also reaches 4 units forward in a
        // strike.
        const SVec hand =
            SVec{16 + side * 10.5f, 8 + up * 10} + SVec{side < 0 ? 0 : p.attack * 4, 0};
        pen.Ellipse(hand, 3.4f, 2.6f, Deg(side * 20), Rgb(0xF2A0A8));
        for (int k = -1; k <= 1; ++k)
            f.Line(hand + SVec{side * 2.5f, k * 1.3f}, hand + SVec{side * 4.5f, k * 1.6f}, 0.7f,
                   Rgb(0xFFFFFF));
    }
    pen.Circle({25.5f, 12.5f}, 2.8f, Rgb(0xFF6F8F));
    // Round dark glasses: moles do not like the light.
    CPen g = pen;
    g.Rim(kInk, 0.6f);
    // Shut or crossed-out eyes are drawn without the glasses, which would hide them. An angry mole
    // keeps the glasses and gets one brow across both.
    if (p.eyes == 2 || p.eyes == 1) {
        Eyes(pen, {17, 16}, {22, 16}, 1.8f, p.eyes, 1);
    } else {
        g.Circle({17, 16}, 2.6f, Rgb(0x22222E));
        g.Circle({22.5f, 16}, 2.6f, Rgb(0x22222E));
        f.Line({19.5f, 16.5f}, {20, 16.5f}, 0.8f, kInk);
        f.Circle({16.2f, 16.8f}, 0.8f, Rgb(0xFFFFFF, 0.8f));
        f.Circle({21.7f, 16.8f}, 0.8f, Rgb(0xFFFFFF, 0.8f));
        if (p.eyes == 3) f.Line({15, 19.5f}, {24, 18.5f}, 0.9f, kInk);
    }
}

void DrawSlime(const CPen& pen, const SEnemyPose& p) {
    const float w = std::sin(p.walk * 2 * kPi);
    // Width and height change against each other, so the slime seems to keep its volume: 14 by 9.3
    // at one end of the wobble and 11 by 11.7 at the other, close to the same area.
    const float rx = 12.5f + 1.5f * w, ry = 10.5f - 1.2f * w;
    CPen body = pen;
    body.Rim(Rgb(0x123A6B), 0.9f);
    body.Shape(
        {0, 0, 32, 28},
        [=](SVec q) {
            // Distances are negative inside, so the larger of two is what the shapes share: here
            // the ellipse, cut flat at height 0.5. The sine moves the outline by up to 0.2 units,
            // and 6.28 is close to a full turn, so the ripple closes with the walk loop.
            return std::max(SdEllipse(q, {16, ry}, rx, ry + 1.5f), -q.y + 0.5f) -
                   0.5f * std::sin(q.x * 0.9f + p.walk * 6.28f) * 0.4f;
        },
        SPaint::Linear(Rgb(0x7CC8FF, 0.92f), {16, 2 * ry}, Rgb(0x2E6FD6, 0.92f), {16, 0}));
    CPen f = pen;
    f.Rim(kInk, 0);
    f.Ellipse({11, ry + 5}, 3.5f, 2.2f, Deg(25), Rgb(0xFFFFFF, 0.55f));
    f.Circle({20, 4}, 1.3f, Rgb(0xFFFFFF, 0.35f));
    f.Circle({9, 6}, 0.9f, Rgb(0xFFFFFF, 0.35f));
    Eyes(pen, {15, ry + 1}, {21, ry + 1}, 2.4f, p.eyes, 1);
    // The mouth is left off a knocked-out slime.
    if (p.eyes != 2)
        f.Shape(
            {14, ry - 6, 24, ry - 1},
            [=](SVec q) {
                // The half of the circle below its centre line, which makes an open smile.
                return std::max(SdCircle(q, {18.5f, ry - 2.2f}, 2.4f), q.y - (ry - 2.2f));
            },
            Rgb(0x123A6B));
}

void DrawHornet(const CPen& pen, const SEnemyPose& p) {
    // Two wing beats for one rise and fall; both close at walk 1.
    const float flap = std::sin(p.walk * 2 * kPi * 2);
    const float hover = 3 + 1.5f * std::sin(p.walk * 2 * kPi);
    CPen wing = pen;
    wing.Rim(Rgb(0x5A7A9A, 0.8f), 0.6f);
    // The far wing, drawn first so that the body covers its root. The near wing follows after the
    // body and beats the other way, narrow when this one is wide.
    wing.Ellipse({14, 20 + hover}, 4 + 2 * flap, 7, Deg(-30 + 20 * flap), Rgb(0xE8F6FF, 0.6f));
    // Striped body, stinger behind, head in front.
    const float jab = p.attack;
    // A strike pushes the tip of the stinger 2 units back and 1 down, while its base stays on the
    // body.
    pen.Poly({{4 - 2 * jab, 10 + hover - jab}, {9, 13 + hover}, {9, 8 + hover}}, Rgb(0x2A2A2A));
    pen.Ellipse({14, 11 + hover}, 7.5f, 6, Deg(-10), Rgb(0xFFC61A));
    CPen stripes = pen;
    stripes.Rim(kInk, 0);
    for (float x : {11.0f, 15.5f})
        stripes.Shape(
            {x - 2, 4 + hover, x + 2, 18 + hover},
            [=](SVec q) {
                // A slanted band 2.6 units wide, limited to the body's own ellipse so that a
                // stripe cannot stick out. The ellipse must stay the same as the one drawn above.
                return std::max(std::fabs(q.x - x - (q.y - 11 - hover) * 0.18f) - 1.3f,
                                SdEllipse(q, {14, 11 + hover}, 7.5f, 6, Deg(-10)));
            },
            Rgb(0x222222));
    pen.Circle({23, 13 + hover}, 5, Rgb(0xFFC61A));
    CPen f = pen;
    f.Rim(kInk, 0);
    f.Line({24, 17 + hover}, {27, 22 + hover}, 0.7f, kInk);
    f.Circle({27, 22 + hover}, 1.0f, kInk);
    wing.Ellipse({18, 21 + hover}, 4 - 2 * flap, 8, Deg(-10 - 20 * flap), Rgb(0xF4FBFF, 0.7f));
    // Open eyes become angry ones: a hornet has no friendly look.
    Eyes(pen, {22.5f, 14 + hover}, {25.5f, 14 + hover}, 1.8f, p.eyes == 0 ? 3 : p.eyes, 1);
    f.Line({14, 5 + hover}, {13, 1.5f + hover}, 0.8f, kInk);
    f.Line({18, 5.5f + hover}, {19, 2 + hover}, 0.8f, kInk);
}

void DrawGhost(const CPen& pen, const SEnemyPose& p) {
    const float sway = std::sin(p.walk * 2 * kPi);
    // Between 1 and 4 units up. The added 1 shifts the phase, so the bobbing is out of step with
    // the sway.
    const float bob = 2.5f + 1.5f * std::sin(p.walk * 2 * kPi + 1);
    CPen body = pen;
    body.Rim(Rgb(0x3C1F66), 0.9f);
    body.Shape(
        {0, 0, 32, 40},
        [=](SVec q) {
            // The smaller distance at the end joins a round head to the skirt. The skirt's
            // sideways shift grows with the depth below the head's centre and is 0 at that height,
            // so the two meet without a step. The hem is a sine wave, and 12.56 is about two full
            // turns, so it too closes with the loop.
            const float top = SdCircle(q, {16, 24 + bob}, 11);
            const float skirt =
                std::max(std::fabs(q.x - 16 - sway * (24 + bob - q.y) * 0.06f) - 11,
                         std::max(q.y - (24 + bob),
                                  bob + 2 - q.y + 2.2f * std::sin(q.x * 0.8f + p.walk * 12.56f)));
            return std::min(top, skirt);
        },
        SPaint::Linear(Rgb(0xEBDDFF, 0.95f), {16, 35}, Rgb(0xA87BE8, 0.85f), {16, 2}));
    Eyes(pen, {13 + sway, 26 + bob}, {20 + sway, 26 + bob}, 2.6f, p.eyes, 0.6f);
    CPen f = pen;
    f.Rim(kInk, 0);
    // The open mouth shrinks to a slit when the eyes are crossed out.
    f.Ellipse({16.5f + sway, 19 + bob}, 2.2f, 2.8f * (p.eyes == 2 ? 0.3f : 1), 0, Rgb(0x3C1F66));
    f.Ellipse({10, 31 + bob}, 2.5f, 1.5f, Deg(30), Rgb(0xFFFFFF, 0.6f));
}

void DrawQueen(const CPen& pen, const SEnemyPose& p) {
    // A mushroom queen: a spotted red cap with a crown, a pale body, a sceptre.
    const float sway = std::sin(p.walk * 2 * kPi);
    // The queen is drawn around x 24, in a body 48 units wide where the others have 32.
    pen.Ellipse({18 + sway, 3}, 6, 3, 0, Rgb(0xD8CBB0));
    pen.Ellipse({30 - sway, 3}, 6, 3, 0, Rgb(0xD8CBB0));
    pen.Box({24, 14}, {10, 11}, 6, 0,
            SPaint::Linear(Rgb(0xFFF4DE), {20, 24}, Rgb(0xD9C7A6), {28, 4}));
    CPen f = pen;
    f.Rim(kInk, 0);
    f.Box({24, 8}, {9, 2}, 1, 0, Rgb(0x8A2BE2, 0.55f));
    Eyes(pen, {22, 17}, {28, 17}, 2.4f, p.eyes, 1);
    if (p.eyes != 2)
        f.Shape(
            {21, 9, 29, 14},
            [](SVec q) {
                // The ring around the circle, one unit thick, cut off above height 13, leaves a
                // curved line for the smile.
                return std::max(std::fabs(SdCircle(q, {25, 14}, 3)) - 0.5f, q.y - 13);
            },
            kInk);
    // Drawn after the body, whose top at 25 reaches above the cap's lower edge at 23.5, so no gap
    // shows between them. The eyes end below that edge.
    pen.Shape(
        {0, 22, 48, 46},
        [](SVec q) {
            return std::max(SdEllipse(q, {24, 25}, 21, 15), 23.5f - q.y);
        },
        SPaint::Linear(Rgb(0xFF5A4E), {18, 40}, Rgb(0xB0201C), {28, 24}));
    for (SVec s : {SVec{12, 30}, SVec{22, 35}, SVec{33, 31}, SVec{28, 26.5f}, SVec{40, 27}})
        f.Ellipse(s, 3.2f, 2.4f, 0, Rgb(0xFFF6E8));
    // Crown.
    pen.Poly({{18, 38}, {18, 41.5f}, {21, 40}, {24, 43}, {27, 40}, {30, 41.5f}, {30, 38}},
             SPaint::Linear(Rgb(0xFFF08A), {24, 43}, Rgb(0xD89A14), {24, 38}));
    f.Circle({24, 40}, 1.2f, Rgb(0x2A7BFF));
    // Sceptre, raised when she summons.
    const float raise = std::max(p.attack, p.armsUp);
    // The hand rises from height 12 to 20, and the sceptre, star and sparkles are placed from it,
    // so they follow.
    const SVec hand{36, 12 + raise * 8};
    pen.Line(hand + SVec{0, -8}, hand + SVec{2 * raise, 10}, 1.6f, Rgb(0xC9A24A));
    std::vector<SVec> star;
    // Ten corners 36 degrees apart, alternating between radius 3.8 and 1.6, make a five-pointed
    // star; starting at kPi / 2 puts a point at the top.
    for (int k = 0; k < 10; ++k)
        star.push_back(hand + SVec{2 * raise, 12} +
                       Polar(k % 2 ? 1.6f : 3.8f, kPi / 2 + k * kPi / 5));
    pen.Poly(star, Rgb(0xFFE04A));
    pen.Circle(hand, 2.4f, Rgb(0xFFF4DE));
    // The sparkles wait until the strike is under way; 1.26 is about a fifth of a full turn, which
    // spreads the five evenly.
    if (p.attack > 0.3f)
        for (int k = 0; k < 5; ++k)
            DrawSparkle(
                f, hand + SVec{2 * raise, 12} + Polar(5 + 4 * p.attack, k * 1.26f + p.attack * 3),
                1.8f, Rgb(0xFFFFFF));
}

void DrawKind(const CPen& pen, EKind kind, const SEnemyPose& p) {
    switch (kind) {
    case BEETLE:
    case SLEEPY_BEETLE:
        DrawBeetle(pen, p, kind == SLEEPY_BEETLE);
        break;
    case MOLE:
        DrawMole(pen, p);
        break;
    case SLIME:
        DrawSlime(pen, p);
        break;
    case HORNET:
        DrawHornet(pen, p);
        break;
    case GHOST:
        DrawGhost(pen, p);
        break;
    case QUEEN:
        DrawQueen(pen, p);
        break;
    }
}

SColor Recolour(const SColor& c, const SBreed& breed) {
    if (breed.hue == 0 && breed.sat == 1 && breed.value == 1) return c;
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    const float v = mx, d = mx - mn;
    float s = mx > 0 ? d / mx : 0, h = 0;
    if (d > 0) {
        if (mx == c.r)
            h = std::fmod((c.g - c.b) / d + 6, 6.0f);
        else if (mx == c.g)
            h = (c.b - c.r) / d + 2;
        else
            h = (c.r - c.g) / d + 4;
    }
    h = std::fmod(h + breed.hue / 60 + 6, 6.0f);
    s = std::clamp(s * breed.sat, 0.0f, 1.0f);
    const float value = std::clamp(v * breed.value, 0.0f, 1.0f);
    const float chroma = value * s, x = chroma * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    const float m = value - chroma;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0:
        r = chroma, g = x;
        break;
    case 1:
        r = x, g = chroma;
        break;
    case 2:
        g = chroma, b = x;
        break;
    case 3:
        g = x, b = chroma;
        break;
    case 4:
        r = x, b = chroma;
        break;
    default:
        r = chroma, b = x;
        break;
    }
    return {r + m, g + m, b + m, c.a};
}

// Where a breed carries its badge, in body units with the feet at 0.
SVec BadgeSpot(EKind kind) {
    switch (kind) {
    case MOLE:
        return {12, 15};
    case SLIME:
        return {15, 12};
    case HORNET:
        return {13, 19};
    case GHOST:
        return {15, 13};
    case QUEEN:
        return {24, 20};
    default:
        return {15, 13};
    }
}

// Draws the pose into canvas: squash, tilt and lift about the feet, fade, and a clip line below
// which nothing shows. Walkers keep their feet kEnemyFeet up, on the ground under their shadow;
// the hornet and the ghost hover over theirs already; a pose with a clip line has its own ground,
// the lip of the hole it sits in.
void Render(CCanvas& canvas, const SBreed& breed, const SEnemyPose& p, float clipBelow = -1,
            float bodyW = 32) {
    const EKind kind = breed.kind;
    CCanvas layer(canvas.W(), canvas.H(), canvas.UnitsW(), canvas.UnitsH());
    CCanvas badge(breed.badge >= 0 ? canvas.W() : 1, breed.badge >= 0 ? canvas.H() : 1,
                  canvas.UnitsW(), canvas.UnitsH());
    CPen pen(layer);
    pen.Rim(kInk, 0.9f);
    SFrameXf xf;
    xf.flip = p.facing < 0;
    xf.origin = {p.facing < 0 ? bodyW : 0, 0};
    DrawKind(pen.With(xf), kind, p);
    if (breed.badge >= 0 && !p.back) {
        CPen carried(badge);
        carried.Rim(kInk, 0.7f);
        SFrameXf spot;
        spot.origin = BadgeSpot(kind);
        spot.scale = 0.42f;
        DrawItem(carried.With(xf).With(spot), static_cast<EItem>(breed.badge), 0.5f);
    }
    const SVec foot{bodyW / 2, 0};
    const bool hovers = kind == HORNET || kind == GHOST;
    const float ground = clipBelow >= 0 || hovers ? 0 : kEnemyFeet;
    for (int j = 0; j < canvas.H(); ++j)
        for (int i = 0; i < canvas.W(); ++i) {
            const SVec out{(i + 0.5f) * canvas.UnitsW() / canvas.W(),
                           (j + 0.5f) * canvas.UnitsH() / canvas.H()};
            float fade = 1;
            if (clipBelow >= 0) {
                fade = Smooth(clipBelow - 1.5f, clipBelow + 0.5f, out.y);
                if (fade <= 0) continue;
            }
            SVec q = out - foot - SVec{0, ground + p.lift};
            const SVec pivot{0, canvas.UnitsH() * 0.3f}; // turn about the body, not the feet
            q = Rotate(q - pivot, -p.tilt) + pivot;
            q.y /= p.squash;
            q.x /= (1 + (1 - p.squash) * 0.6f);
            const SColor s = layer.Sample(q + foot);
            if (s.a > 0.001f)
                canvas.Blend(i, j, Recolour({s.r / s.a, s.g / s.a, s.b / s.a, s.a}, breed),
                             p.alpha * fade);
            if (breed.badge < 0) continue;
            const SColor b = badge.Sample(q + foot);
            if (b.a > 0.001f)
                canvas.Blend(i, j, {b.r / b.a, b.g / b.a, b.b / b.a, b.a}, p.alpha * fade);
        }
}

// The creatures by the names their pictures go by, and the worlds' breeds of them.
bool ParseBreed(const std::string& name, SBreed& breed) {
    struct SNamed {
        const char* name;
        SBreed breed;
    };
    static const SNamed breeds[] = {
        {"beetle", {BEETLE}},
        {"mole", {MOLE}},
        {"slime", {SLIME}},
        {"hornet", {HORNET}},
        {"ghost", {GHOST}},
        {"queen", {QUEEN}},
        {"sleepybeetle", {SLEEPY_BEETLE}},
        {"bombardier", {BEETLE, -125, 1.15f, 1.05f, ITEM_BOMB}},
        {"scarab", {BEETLE, -80, 1.2f, 1.15f}},
        {"ironbeetle", {BEETLE, 80, 0.12f, 0.95f}},
        {"sapper", {MOLE, 180, 0.35f, 0.9f, ITEM_MINE}},
        {"pitcher", {HORNET, -40, 1.0f, 1.0f, ITEM_BASEBALL}},
        {"stormghost", {GHOST, -40, 0.55f, 0.62f, ITEM_POTION_THUNDER}},
        {"wisp", {GHOST, 155, 0.9f, 1.05f, ITEM_MAGIC_WAND}},
        {"emberslime", {SLIME, 160, 1.1f, 1.0f, ITEM_POTION_THUNDER}},
        {"frostslime", {SLIME, -15, 0.25f, 1.2f, ITEM_POTION_FREEZE}},
        {"bogslime", {SLIME, -105, 0.75f, 0.75f, ITEM_POTION_RAIN}},
        {"goldbug", {BEETLE, -95, 1.5f, 1.35f, ITEM_GEM}},
    };
    for (const SNamed& n : breeds)
        if (name == n.name) {
            breed = n.breed;
            return true;
        }
    return false;
}

} // namespace

bool PaintEnemy(const std::string& what, CCanvas& canvas, int index, int count) {
    const size_t underscore = what.find('_');
    if (underscore == std::string::npos) return false;
    SBreed breed;
    if (!ParseBreed(what.substr(0, underscore), breed)) return false;
    const EKind kind = breed.kind;
    const std::string slot = what.substr(underscore + 1);
    const float t = count > 1 ? static_cast<float>(index) / count : 0;
    const float u = count > 1 ? static_cast<float>(index) / (count - 1) : 1; // 0..1 inclusive
    const float bodyW = kind == QUEEN ? 48.0f : 32.0f;
    SEnemyPose p;
    if (slot == "walk") {
        p.walk = t;
        p.lift = (kind == MOLE || kind == BEETLE || kind == SLEEPY_BEETLE)
                     ? 0.5f * std::fabs(std::sin(t * 2 * kPi))
                     : 0;
    } else if (slot == "idle") {
        p.walk = 0;
        p.squash = 1 + 0.04f * std::sin(t * 2 * kPi);
        p.eyes = (index == count - 2) ? 1 : 0;
    } else if (slot == "look") {
        // Looks one way, then the other, shifting its weight.
        p.facing = index < count / 2 ? 1.0f : -1.0f;
        p.walk = 0.1f + 0.3f * t;
        p.tilt = 0.06f * std::sin(t * 2 * kPi);
    } else if (slot == "hop") {
        // Crouch, jump, land: rising and falling differ.
        p.lift = 4 * std::sin(u * kPi) * (1 - 0.3f * u);
        p.squash = 1 + 0.12f * std::sin(u * kPi) - 0.15f * std::max(0.0f, 1 - 6 * u) -
                   0.15f * std::max(0.0f, 6 * u - 5);
        p.walk = 0.5f * u;
    } else if (slot == "die") {
        // Played forward to die, backward to come back: spin, flatten, crossed-out eyes.
        p.eyes = u < 0.2f ? 3 : 2;
        p.tilt = u * kPi * 1.5f;
        p.squash = 1 - 0.55f * Smooth(0.4f, 1.0f, u);
        p.lift = 4 * std::sin(u * kPi * 0.8f);
        p.alpha = 1 - 0.6f * Smooth(0.7f, 1.0f, u);
        Render(canvas, breed, p, -1, bodyW);
        CPen pen(canvas);
        for (int k = 0; k < 3; ++k)
            DrawSparkle(
                pen, SVec{bodyW / 2, canvas.UnitsH() * 0.7f} + Polar(9 * u + 3, u * 8 + k * 2.1f),
                2.5f * (1 - u) + 1, Rgb(0xFFF2A0));
        return true;
    } else if (slot == "climb") {
        p.walk = t;
        p.armsUp = 0.6f + 0.4f * std::sin(t * 2 * kPi);
        p.lift = 1.0f * std::sin(t * 4 * kPi);
        p.tilt = 0.08f * std::sin(t * 2 * kPi);
        p.facing = 1;
    } else if (slot == "special") {
        // Swings strike at frame 1; the queen summons at frame 15; the ghost fades out.
        if (kind == GHOST) {
            p.walk = t;
            p.alpha = 1 - u;
            p.squash = 1 + 0.5f * u;
            Render(canvas, breed, p, -1, bodyW);
            CPen pen(canvas);
            for (int k = 0; k < 5; ++k)
                DrawSparkle(pen, SVec{16, 20} + Polar(4 + 12 * u, k * 1.25f + u * 5),
                            2.5f * u + 0.5f, Rgb(0xD9B8FF));
            return true;
        }
        if (kind == QUEEN) {
            p.attack = Smooth(0.0f, 15.0f / std::max(1, count - 1), u);
            p.eyes = 3;
            p.walk = t;
        } else {
            p.attack =
                index == 1 ? 1.0f : (index == 0 ? 0.3f : std::max(0.0f, 1 - (index - 1) / 5.0f));
            p.eyes = 3;
            p.tilt = -0.25f * p.attack;
            p.walk = 0.2f * t; // then back to bustling about
        }
    } else if (slot == "alert") {
        p.eyes = 3;
        p.lift = index % 2 ? 1.0f : 0;
        p.walk = t;
        p.squash = 1 + 0.05f * std::sin(t * 4 * kPi);
    } else if (slot == "trapped") {
        // Sunk into the hole: the picture is drawn 24 units low, so the ground is at 24.
        p.lift = kind == QUEEN ? 8 : (kind == GHOST ? 6 : (kind == HORNET ? 9 : 15));
        p.armsUp = 1;
        p.eyes = index % 4 == 3 ? 1 : 0;
        p.tilt = 0.18f * std::sin(t * 2 * kPi);
        p.walk = t;
        Render(canvas, breed, p, 24, bodyW);
        CPen pen(canvas);
        pen.Rim(kInk, 0.6f);
        for (int k = 0; k < 4; ++k)
            pen.Circle({4.0f + k * (bodyW - 8) / 3, 24.5f + (k % 2)}, 1.6f, Rgb(0x7A5230));
        return true;
    } else {
        return false;
    }
    Render(canvas, breed, p, -1, bodyW);
    return true;
}
