// Pimbo from a skeleton: cap, big eyes, blue overalls, boots, and the tool in his hands.
#include "tools/ArtPimbo.h"

#include "tools/ArtItems.h"
#include "tools/Pen.h"

namespace {

// Draws the player figure by turning a picture name and a frame index into joint angles, and those
// into shapes. PaintPimbo fills an SPose, directly or through Stroke and Walk, and DrawPimbo
// paints it on a private layer. That layer is then resampled into the caller's canvas, where the
// fade, stretch, shrink and spin of the whole figure take effect. Two effects add light over the
// finished figure, and three pictures do without the skeleton. The skeleton's coordinates assume a
// frame 32 units wide and 64 high with y pointing up, and nothing is kept between calls.
const SColor kSkin = Rgb(0xF6C7A0), kSkinDark = Rgb(0xD99A72);
const SColor kCap = Rgb(0xE0362E), kCapDark = Rgb(0x9C1F1B);
const SColor kShirt = Rgb(0xFFCB3A), kOveralls = Rgb(0x2F6AD0), kOverallsDark = Rgb(0x1C3F86);
const SColor kBoot = Rgb(0x6B3B1F), kHair = Rgb(0x7A4320), kGlove = Rgb(0xF4F1E6);
const float kRim = 0.9f;

// The defaults are a relaxed stance facing right, so an animation sets just the fields it moves.
// Angles are radians. For a body facing right, a positive hip or shoulder angle swings the limb
// forward, a positive elbow bend carries the forearm further forward, and a positive knee bend
// folds the shin back.
struct SPose {
    // The sign decides the mirroring. A size below 0.5 selects the front view; from there up to 1
    // it is the side view, with the face slid forward in proportion.
    float facing = 1;  // 1 right, 0 front, -1 left
    bool back = false; // seen from behind, on a ladder
    float bob = 0;     // the whole body up or down
    float lean = 0;    // upper body forward, radians
    float hipN = 0, kneeN = 0.1f, hipF = 0,
          kneeF = 0.1f; // near and far leg: thigh from straight down, knee bend
    float shN = 0.15f, elN = 0.35f, shF = -0.1f,
          elF = 0.35f; // near and far arm: upper arm from down, elbow bend
    // The tool, the second grip and the ball appear in the side view alone; the front and back
    // views ignore those fields.
    ETool tool = TOOL_NONE;
    float toolAngle = 0; // the tool's turn from the near forearm's direction
    float toolSpin = 0;
    bool twoHands = false; // the far hand holds the tool too
    float blink = 0;
    int mouth = 0; // 0 smile, 1 open, 2 gritted
    float alpha = 1;
    float stretch = 1; // vertical stretch about the feet (beaming)
    float shrink = 1;  // uniform size about the middle (teleport)
    float spin = 0;    // turn about the middle (teleport)
    bool ball = false; // a baseball in the near hand
};

// Gives a unit vector for an angle measured from straight down, positive towards +x: 0 gives {0,
// -1}, pi / 2 gives {1, 0}, and pi points straight up.
SVec Dir(float fromDown) {
    return {std::sin(fromDown), -std::cos(fromDown)};
}

// Chains two segments of 6.3 units from the hip. The bend is subtracted, so a thigh at 0.5 with a
// bend of 0.5 leaves the shin hanging straight down. The boot comes last to cover the ankle, and
// sits 1.3 forward so that its toe points the way the body faces.
void DrawLeg(const CPen& pen, SVec hip, float thigh, float bend, bool far) {
    const SVec knee = hip + Dir(thigh) * 6.3f;
    const SVec foot = knee + Dir(thigh - bend) * 6.3f;
    const SColor cloth = far ? kOverallsDark : kOveralls;
    pen.Capsule(hip, knee, 2.6f, 2.3f, cloth);
    pen.Capsule(knee, foot, 2.3f, 2.1f, cloth);
    const SColor boot = far ? Shade(kBoot, 0.75f) : kBoot;
    pen.Ellipse(
        foot + SVec{1.3f, -0.6f}, 3.3f, 2.1f, 0,
        SPaint::Linear(Shade(boot, 1.3f), foot + SVec{0, 1.5f}, boot, foot + SVec{0, -2.5f}));
}

// Head-on, a bent knee cannot be seen, so raising the foot simply shortens the leg: a lift of 2
// leaves 10.6 of 12.6 units. The full 12.6 equals the two segments of DrawLeg, which keeps the
// views the same height.
void DrawFrontLeg(const CPen& pen, SVec hip, float lift) {
    const SVec foot = hip + SVec{0, -12.6f + lift};
    pen.Capsule(hip, foot, 2.6f, 2.2f, kOveralls);
    pen.Ellipse(foot + SVec{0, -0.6f}, 2.6f, 2.2f, 0, kBoot);
}

// Repeats the joint chain of DrawArm without painting. The lengths 5.6 and 5.2 must stay equal in
// both, or the tool, the ball and the second grip would drift away from the glove.
SVec Hand(SVec shoulder, float upper, float bend) {
    const SVec elbow = shoulder + Dir(upper) * 5.6f;
    return elbow + Dir(upper + bend) * 5.2f;
}

// Paints from the shoulder outwards so that the glove covers the wrist. The far arm takes darker
// shades, which keeps it apart from the near one where they overlap.
void DrawArm(const CPen& pen, SVec shoulder, float upper, float bend, bool far) {
    const SVec elbow = shoulder + Dir(upper) * 5.6f;
    const SVec hand = elbow + Dir(upper + bend) * 5.2f;
    const SColor sleeve = far ? Shade(kShirt, 0.8f) : kShirt;
    pen.Capsule(shoulder, elbow, 2.2f, 1.9f, sleeve);
    pen.Capsule(elbow, hand, 1.9f, 1.7f, far ? Shade(kSkin, 0.85f) : kSkin);
    pen.Circle(hand, 2.1f, far ? Shade(kGlove, 0.8f) : kGlove);
}

// c is the middle of the head. The facing scales the sideways offsets of the features: at 0 they
// sit centred, at 1 they reach the front edge. DrawPimbo passes a value from 0 to 1 because its
// frame does the mirroring. The back view returns before any face is drawn.
void DrawHead(const CPen& pen, SVec c, const SPose& pose) {
    const float f = pose.facing, af = std::fabs(f);
    if (pose.back) {
        pen.Circle(c + SVec{-8.6f, -0.5f}, 2.2f, kSkinDark);
        pen.Circle(c + SVec{8.6f, -0.5f}, 2.2f, kSkinDark);
        pen.Circle(c, 9.0f, SPaint::Radial(kHair, c + SVec{0, 2}, Shade(kHair, 0.7f), 10));
        pen.Ellipse(c + SVec{0, 5.2f}, 9.4f, 5.4f, 0,
                    SPaint::Linear(Shade(kCap, 1.2f), c + SVec{0, 10}, kCapDark, c + SVec{0, 1}));
        pen.Box(c + SVec{0, 1.3f}, {9.2f, 1.3f}, 0.6f, 0, kCapDark);
        pen.Circle(c + SVec{0, 11}, 1.8f, Rgb(0xFFFFFF));
        return;
    }
    // Ear and hair at the back of the head.
    if (af > 0.3f) {
        pen.Ellipse(c + SVec{-6.5f * f, 3.0f}, 4.0f, 3.0f, Deg(20 * f), kHair);
        pen.Circle(c + SVec{-3.2f * f, -0.5f}, 2.2f, kSkinDark);
    } else {
        // Near the front an ear shows on both sides: centred 8.7 out with radius 2.1 it reaches
        // 10.8, past the head's radius of 9.
        pen.Circle(c + SVec{-8.7f, -0.5f}, 2.1f, kSkinDark);
        pen.Circle(c + SVec{8.7f, -0.5f}, 2.1f, kSkinDark);
    }
    // Painted over the hair and ears so that just the parts sticking out beyond the head remain.
    pen.Circle(c, 9.0f, SPaint::Radial(Shade(kSkin, 1.08f), c + SVec{2.5f * f, 2}, kSkinDark, 11));
    // A copy of the pen without an outline, for marks so small that a dark rim would swamp them.
    // The caller's pen keeps its rim for the cap.
    CPen face = pen;
    face.Rim(kInk, 0);
    // Cheeks.
    face.Circle(c + SVec{-2.5f + 4.5f * f, -3.2f}, 2.0f, Rgb(0xFF7A7A, 0.35f));
    // The second cheek belongs to the front view; turned sideways it would be round the far side
    // of the face.
    if (af < 0.5f) face.Circle(c + SVec{2.5f + 4.5f * f, -3.2f}, 2.0f, Rgb(0xFF7A7A, 0.35f));
    // Eyes.
    const float spread = 3.0f - 0.5f * af;
    // The eyes slide forward as the head turns: at f = 0 they sit at -3 and 3, at f = 1 at 3.5 and
    // 8.5, also a little closer together.
    const float eyeX = 6.0f * f;
    for (int side = -1; side <= 1; side += 2) {
        const SVec e = c + SVec{eyeX + side * spread, 1.6f};
        // The added 0.35 keeps a closed eye visible as a thin line: the half-height goes from 3.25
        // when open to 0.35 at blink 1.
        const float ry = 2.9f * (1 - pose.blink) + 0.35f;
        CPen eye = pen;
        eye.Rim(kInk, 0.7f);
        eye.Ellipse(e, 2.0f, ry, 0, Rgb(0xFFFFFF));
        // The strict comparison matters: idle's half-closed frames use exactly 0.6 and so show no
        // pupil, which would nearly fill an eye that narrow.
        if (pose.blink < 0.6f) {
            face.Circle(e + SVec{0.7f * f, -0.2f}, 1.25f, Rgb(0x1B1B2E));
            face.Circle(e + SVec{0.7f * f + 0.45f, 0.45f}, 0.45f, Rgb(0xFFFFFF));
        }
    }
    // Nose.
    CPen nose = pen;
    nose.Rim(kInk, 0.7f);
    // In profile the nose is centred at 9.4, just outside the head's radius of 9, so it breaks the
    // outline of the face.
    nose.Circle(c + SVec{9.4f * f, -1.8f}, 2.2f,
                SPaint::Radial(Shade(kSkin, 1.15f), c + SVec{9.4f * f + 0.6f, -1}, kSkinDark, 3));
    // Mouth.
    const SVec m = c + SVec{6.8f * f, -5.2f};
    if (pose.mouth == 1) {
        CPen o = pen;
        o.Rim(kInk, 0.6f);
        o.Ellipse(m, 1.5f, 1.8f, 0, Rgb(0x7A1E28));
    } else if (pose.mouth == 2) {
        face.Box(m, {2.2f, 0.9f}, 0.5f, 0, Rgb(0xFFFFFF));
        face.Line(m + SVec{-2.2f, 0}, m + SVec{2.2f, 0}, 0.4f, kInk);
    } else {
        face.Shape(
            {m.x - 3, m.y - 2, m.x + 3, m.y + 2},
            [m](SVec q) {
                // The smile is a ring of radius 2.8 centred 2.2 above m, 0.9 thick. The added term
                // grows by 3 for each unit above m.y and so cuts away the upper part, leaving the
                // lower arc.
                return std::fabs(SdCircle(q, m + SVec{0, 2.2f}, 2.8f)) - 0.45f +
                       std::max(0.0f, q.y - m.y) * 3;
            },
            kInk);
    }
    // Cap: dome, band, visor and bobble.
    pen.Shape(
        {c.x - 10, c.y + 1, c.x + 10, c.y + 11},
        [c](SVec q) {
            // The larger of two distances is the overlap of two shapes: the ellipse, and the half
            // plane above c.y + 3. That gives the dome its flat lower edge.
            return std::max(SdEllipse(q, c + SVec{0, 3.2f}, 9.6f, 7.2f), c.y + 3.0f - q.y);
        },
        SPaint::Linear(Shade(kCap, 1.25f), c + SVec{0, 10}, kCapDark, c + SVec{0, 3}));
    // The visor's half-width is 3 + 5 = 8 head-on and 3 + 3.6 = 6.6 in profile, where it is also
    // pushed 8.5 forward to stick out over the nose.
    pen.Ellipse(c + SVec{8.5f * f, 3.6f}, 3.0f + 3.6f * af + (1 - af) * 5.0f, 1.7f, 0, kCapDark);
    face.Circle(c + SVec{-1.5f * f, 10.3f}, 1.6f, Rgb(0xFFFFFF));
    face.Circle(c + SVec{1.2f - 1.5f * f, 8.1f}, 2.1f, Rgb(0xFFFFFF, 0.9f));
    face.Ellipse(c + SVec{1.2f - 1.5f * f, 8.1f}, 1.0f, 1.3f, 0, Rgb(0xE0362E));
}

// The three views exclude one another and are tested in the order back, front, side. Legs hang
// from the body frame and the rest from the leaning upper frame, so a lean tips the torso and
// leaves the feet where they are. Later shapes cover earlier ones, so the order of the drawing
// calls is the depth order.
void DrawPimbo(CCanvas& canvas, const SPose& pose) {
    // Work in a private canvas so that beaming and teleporting can fade, stretch and turn the whole
    // figure.
    CCanvas layer(canvas.W(), canvas.H(), canvas.UnitsW(), canvas.UnitsH());
    CPen pen(layer);
    pen.Rim(kInk, kRim);
    const float f = pose.facing;
    // 15.2 puts the boots on the ground: a straight leg ends 12.6 lower at 2.6 above the soles,
    // the boot's middle is 0.6 below that, and its half-height of about 2.1 brings the bottom to
    // the soles' line.
    const SVec hip{16, 15.2f + kPimboSoles + pose.bob};
    const bool front = std::fabs(f) < 0.5f && !pose.back;
    // A facing of exactly 0 counts as right, so the head-on view is not mirrored.
    const float side = f >= 0 ? 1.0f : -1.0f;
    SFrameXf flip;
    // Mirroring negates x, and the origin at 32 moves the result back into the frame. The hip at
    // 16 lands on 32 - 16 = 16, so turning round does not shift the figure.
    flip.flip = side < 0;
    flip.origin = {side < 0 ? 32.0f : 0.0f, 0};
    const CPen body = pen.With(flip);
    const SVec lhip = hip;

    // Upper-body frame, leaning about the hip.
    SFrameXf upper;
    upper.origin = lhip;
    // Negated because angles grow counter-clockwise, while leaning forward turns a right-facing
    // body clockwise.
    upper.angle = -pose.lean;
    const CPen up = body.With(upper);
    // The frame is mirrored already for a left-facing Pimbo: the face is drawn facing right.
    SPose headPose = pose;
    headPose.facing = std::fabs(pose.facing);
    // Shoulder and head are measured from the hip. The head's middle is at 23.2 + 24 = 47.2 when
    // bob is 0, and the cap's bobble in the back view tops out 12.8 higher at 60, which leaves
    // about 4 units for an upward bob.
    const SVec shoulder{0.5f, 12.8f};
    const SVec neckHead{-0.5f, 24.0f};

    // Puts the tool's origin in the hand at 0.8 of its own size. It is applied on top of the
    // upper-body frame, so the tool follows the lean.
    auto toolFrame = [&](SVec at, float angle) {
        SFrameXf t;
        t.origin = at;
        t.angle = angle;
        t.scale = 0.8f;
        return t;
    };
    const SVec handN = Hand(shoulder, pose.shN, pose.elN);
    // Arm angles count from straight down but frame angles from the x axis, hence the quarter turn
    // taken off: a forearm pointing forward, pi / 2 from down, gives 0 before toolAngle is added.
    const float toolDir = -kPi / 2 + pose.shN + pose.elN + pose.toolAngle;

    if (pose.back) {
        // Negative hip angles are cut to 0, since a negative lift would stretch the leg through
        // the ground.
        DrawFrontLeg(body, lhip + SVec{-3.2f, 0}, std::max(0.0f, pose.hipN) * 5);
        DrawFrontLeg(body, lhip + SVec{3.2f, 0}, std::max(0.0f, pose.hipF) * 5);
        up.Box({0, 7.0f}, {5.8f, 8.0f}, 4.5f, 0,
               SPaint::Linear(kOveralls, {0, 14}, kOverallsDark, {0, 0}));
        up.Box({-2.6f, 11}, {0.9f, 4}, 0.5f, 0, kOverallsDark);
        up.Box({2.6f, 11}, {0.9f, 4}, 0.5f, 0, kOverallsDark);
        for (int s = -1; s <= 1; s += 2) {
            const float a = s < 0 ? pose.shN : pose.shF;
            const SVec sh{s * 5.0f, 12.5f};
            const SVec hand = sh + SVec{s * 1.5f, 0} + Dir(kPi - a * s) * 9.5f;
            up.Capsule(sh, hand, 2.1f, 1.7f, kShirt);
            up.Circle(hand, 2.2f, kGlove);
        }
        DrawHead(up, neckHead + SVec{-1, 0}, headPose);
    } else if (front) {
        DrawFrontLeg(body, lhip + SVec{-3.0f, 0}, std::max(0.0f, pose.hipN) * 4);
        DrawFrontLeg(body, lhip + SVec{3.0f, 0}, std::max(0.0f, pose.hipF) * 4);
        up.Box({0, 7.0f}, {5.9f, 8.0f}, 4.5f, 0,
               SPaint::Linear(kShirt, {0, 15}, Shade(kShirt, 0.85f), {0, 8}));
        up.Box({0, 4.5f}, {5.6f, 5.2f}, 3.5f, 0,
               SPaint::Linear(kOveralls, {0, 9}, kOverallsDark, {0, 0}));
        up.Box({0, 9.5f}, {3.4f, 2.6f}, 1.0f, 0, kOveralls);
        up.Circle({-2.3f, 10.6f}, 0.8f, Rgb(0xFFE08A));
        up.Circle({2.3f, 10.6f}, 0.8f, Rgb(0xFFE08A));
        // In this view the arms hang at a fixed slant, so the shoulder and elbow angles of the
        // pose have no effect.
        for (int s = -1; s <= 1; s += 2) {
            const SVec sh{s * 5.5f, 12.3f};
            const SVec hand = sh + SVec{s * 2.0f, -9.5f};
            up.Capsule(sh, hand, 2.1f, 1.8f, kShirt);
            up.Circle(hand, 2.2f, kGlove);
        }
        DrawHead(up, neckHead, headPose);
    } else {
        // Far side first.
        DrawArm(up, shoulder + SVec{-1.5f, 0}, pose.shF, pose.elF, true);
        DrawLeg(body, lhip + SVec{-1.2f, 0}, pose.hipF, pose.kneeF, true);
        // Tools other than the drill go behind the torso; the drill is held back until the body is
        // done.
        if (pose.tool != TOOL_NONE && pose.tool != TOOL_DRILL)
            DrawTool(up.With(toolFrame(handN, toolDir)), pose.tool, pose.toolSpin);
        // Body: yellow shirt, blue overalls with a bib and a button.
        up.Box({0, 7.2f}, {5.6f, 8.0f}, 4.5f, 0,
               SPaint::Linear(kShirt, {0, 15}, Shade(kShirt, 0.85f), {0, 7}));
        up.Box({0, 4.5f}, {5.5f, 5.3f}, 3.6f, 0,
               SPaint::Linear(kOveralls, {2, 9}, kOverallsDark, {-3, -1}));
        up.Box({1.6f, 9.2f}, {3.0f, 2.8f}, 1.0f, 0, kOveralls);
        up.Circle({3.3f, 10.4f}, 0.8f, Rgb(0xFFE08A));
        // The near leg follows the overalls so that its top covers their lower edge, and it
        // precedes the tool arm, which may swing in front of it.
        DrawLeg(body, lhip + SVec{1.0f, 0}, pose.hipN, pose.kneeN, false);
        DrawHead(up, neckHead, headPose);
        // The far arm was painted before the tool and the torso, so its glove is painted again to
        // show on top of them. The -1.5 shoulder offset has to match the one used for that arm.
        if (pose.twoHands) {
            const SVec handF = Hand(shoulder + SVec{-1.5f, 0}, pose.shF, pose.elF);
            up.Circle(handF, 2.1f, Shade(kGlove, 0.8f));
        }
        if (pose.tool == TOOL_DRILL)
            DrawTool(up.With(toolFrame(handN, toolDir)), pose.tool, pose.toolSpin);
        // The near arm follows both tool cases so that the glove closes over the handle.
        DrawArm(up, shoulder, pose.shN, pose.elN, false);
        if (pose.ball)
            DrawItem(up.With(SFrameXf{handN + SVec{0.8f, 0.8f}, 0, 0.28f, false}), ITEM_BASEBALL,
                     0);
    }

    // Into the frame: stretch about the feet, shrink and turn about the middle, fade.
    const SVec mid{16, 26 + kPimboSoles};
    // Runs backwards, from a target pixel to the point of the layer that lands there, so enlarging
    // or turning the figure leaves no holes.
    for (int j = 0; j < canvas.H(); ++j)
        for (int i = 0; i < canvas.W(); ++i) {
            SVec p{(i + 0.5f) * canvas.UnitsW() / canvas.W(),
                   (j + 0.5f) * canvas.UnitsH() / canvas.H()};
            // Being the inverse mapping, it turns by the negated spin and divides by the size: at
            // shrink 0.5 a pixel 4 units from the middle reads the layer 8 units out. The floor of
            // 0.05 keeps the division finite.
            if (pose.shrink != 1 || pose.spin != 0)
                p = mid + Rotate(p - mid, -pose.spin) * (1.0f / std::max(0.05f, pose.shrink));
            // Measured from the soles so that the feet stay put: at stretch 1.8 the height 44
            // reads from 8 + 36 / 1.8 = 28.
            if (pose.stretch != 1) p.y = kPimboSoles + (p.y - kPimboSoles) / pose.stretch;
            const SColor s = layer.Sample(p);
            // Skipping nearly clear samples also keeps the division by alpha below away from zero.
            if (s.a <= 0.001f) continue;
            // Sampled colours carry their alpha multiplied in, so it is divided out before Blend
            // weighs them by alpha again.
            canvas.Blend(i, j, {s.r / s.a, s.g / s.a, s.b / s.a, s.a}, pose.alpha);
        }
}

// A dig or hammer stroke: wind up, strike at the middle frame, come back.
SPose Stroke(ETool tool, int index, int count) {
    SPose p;
    p.tool = tool;
    p.twoHands = true;
    // With 10 frames the hit is frame 5. Frames 0 to 5 run t from 0 to 1, and frames 6 to 9 bring
    // it back to 0.2, close enough to frame 0 for the stroke to repeat. The count must be at least
    // 2, because hit is a divisor.
    const int hit = count / 2;
    float t; // 0 = raised behind, 1 = struck down in front
    if (index <= hit)
        t = static_cast<float>(index) / hit;
    else
        t = 1.0f - 0.8f * (index - hit) / std::max(1, count - 1 - hit);
    // Eases the motion in and out: 0, 0.5 and 1 map to themselves, while 0.2 becomes about 0.1.
    const float e = t * t * (3 - 2 * t);
    const bool drill = tool == TOOL_DRILL;
    if (drill) {
        p.shN = 0.9f + 0.3f * e;
        p.elN = 0.2f;
        p.shF = 0.75f + 0.3f * e;
        p.elF = 0.35f;
        // Points the drill at the ground: at e = 0 the forearm is 1.1 from down, and 1.1 - 1.57 -
        // 1.31 gives about -1.78, close to straight down.
        p.toolAngle = Deg(-75) + 0.35f * e;
        p.lean = 0.15f + 0.2f * e;
        p.toolSpin = index * 0.37f;
        p.mouth = index >= hit ? 2 : 0;
        // Odd frames sit 0.3 higher, which makes the whole body shake with the drill.
        p.bob = -0.6f * e + ((index % 2) ? 0.3f : 0);
        return p;
    }
    // The arm comes down from 2.6, about 149 degrees from hanging, to 0.65, about 37 degrees.
    p.shN = 2.6f - 1.95f * e; // raised behind, the tool still inside the picture
    p.elN = 0.2f - 0.1f * e;
    // The far arm trails the near one by a fixed 0.15 so that both hands stay near the handle
    // throughout the swing.
    p.shF = p.shN - 0.15f;
    p.elF = 0.35f;
    p.toolAngle = Deg(10) - 0.25f * e;
    p.lean = -0.12f + 0.42f * e;
    p.bob = -1.0f * e;
    p.hipN = 0.3f * e;
    p.kneeN = 0.3f + 0.3f * e;
    p.hipF = -0.25f * e;
    p.kneeF = 0.3f;
    p.mouth = index == hit ? 2 : (index < hit ? 0 : 1);
    return p;
}

// Near and far limbs use the same sine with opposite signs, and the arm on one side opposes the
// leg on that side. Dividing by count, not count - 1, means the last frame leads into frame 0
// without repeating it.
SPose Walk(int index, int count) {
    SPose p;
    // The quarter-turn offset starts the cycle with the legs fully apart: at index 0 the sine is 1
    // and the cosine 0.
    const float phi = 2 * kPi * index / count + kPi / 2;
    const float s = std::sin(phi), c = std::cos(phi);
    p.hipN = 0.55f * s;
    p.hipF = -0.55f * s;
    // The cosine is positive while the near thigh moves forward, so a knee folds just during its
    // own forward swing and the foot clears the ground. The standing leg keeps a bend of 0.15.
    p.kneeN = 0.15f + 0.75f * std::max(0.0f, c);
    p.kneeF = 0.15f + 0.75f * std::max(0.0f, -c);
    p.shN = -0.55f * s;
    p.shF = 0.55f * s;
    p.elN = 0.45f + 0.2f * std::max(0.0f, -s);
    p.elF = 0.45f + 0.2f * std::max(0.0f, s);
    // Two rises per cycle: 0.6 up as the legs pass each other and 0.6 down when they are furthest
    // apart.
    p.bob = 1.2f * std::fabs(c) - 0.6f;
    p.lean = 0.08f;
    return p;
}

void PaintFootprint(CCanvas& canvas) {
    CPen pen(canvas);
    const float w = canvas.UnitsW(), h = canvas.UnitsH();
    // Sized by the canvas, not by the skeleton's frame. The larger ellipse ends at 0.42 + 0.36 =
    // 0.78 of the width, where the smaller one begins.
    pen.Ellipse({w * 0.42f, h * 0.5f}, w * 0.36f, h * 0.38f, 0, Rgb(0x3A2412, 0.55f));
    pen.Ellipse({w * 0.88f, h * 0.5f}, w * 0.1f, h * 0.3f, 0, Rgb(0x3A2412, 0.5f));
}

void PaintRainbow(CCanvas& canvas, int index, int count) {
    const float t = static_cast<float>(index) / count;
    const SVec c{16, 16};
    canvas.Fill(
        {0, 0, 32, 32}, [&](SVec p) { return std::fabs(SdEllipse(p, c, 14.5f, 14.5f)) - 2.6f; },
        [&](SVec p) {
            // Adding t shifts the hues round the ring by one full turn per cycle, and taking the
            // fraction wraps the angle.
            const float a = std::atan2(p.y - c.y, p.x - c.x) / (2 * kPi) + t;
            const float h = a - std::floor(a);
            // The first and last hue are the same, so the ring closes without a seam. At h = 0.25,
            // k is 1.5 and the colour lies halfway between entries 1 and 2.
            const SColor hues[] = {Rgb(0xFF4D4D), Rgb(0xFFB84D), Rgb(0xFFF04D), Rgb(0x5DFF6A),
                                   Rgb(0x4DC4FF), Rgb(0xA86BFF), Rgb(0xFF4D4D)};
            const float k = h * 6;
            const int i0 = static_cast<int>(k);
            return WithAlpha(Mix(hues[i0], hues[i0 + 1], k - i0), 0.75f);
        });
    canvas.Fill(
        {0, 0, 32, 32}, [&](SVec p) { return SdCircle(p, c, 12); },
        [&](SVec p) { return Rgb(0xFFFFFF, 0.18f * (1 - Length(p - c) / 12)); });
    CPen pen(canvas);
    // Three sparkles a third of a turn apart circle against the direction of the hues and are back
    // in place when the cycle restarts.
    for (int k = 0; k < 3; ++k)
        DrawSparkle(pen, c + Polar(13, 2 * kPi * (t + k / 3.0f)), 2.5f, Rgb(0xFFFFFF));
}

// One cycle lasts as long as the stun: the sparks circle twice and thin out as it wears off.
void PaintFreeze(CCanvas& canvas, int index, int count) {
    const float t = static_cast<float>(index) / count;
    // The added 1 / count makes the last frame reach the end of the ramp, so the fade finishes at
    // 1 - 0.55 = 0.45.
    const float fade = 1 - 0.55f * Smooth(0.7f, 1.0f, t + 1.0f / count);
    CPen pen(canvas);
    const SVec c{16, 16};
    for (int k = 0; k < 4; ++k) {
        const float a = 2 * kPi * (2 * t + k / 4.0f);
        // A flat ellipse 11 by 4, raised 6 units, reads as a ring tilted in space.
        const SVec s = c + SVec{11 * std::cos(a), 4.0f * std::sin(a)} + SVec{0, 6};
        DrawSparkle(pen, s, 3.5f * fade, k % 2 ? Rgb(0xBFF3FF, fade) : Rgb(0xFFF6A0, fade));
    }
    CPen flake = pen;
    flake.Rim(Rgb(0x2A6A9A, fade), 0.6f);
    for (int k = 0; k < 3; ++k) {
        const float a = k * kPi / 3 + t * kPi / 3;
        flake.Line(c - Polar(7, a) + SVec{0, -3}, c + Polar(7, a) + SVec{0, -3}, 1.5f,
                   Rgb(0xE8FBFF, fade));
    }
}

} // namespace

// Most names fill the pose and fall through to the one DrawPimbo call at the end; the effects draw
// for themselves and return early. Names are matched exactly, and an unknown one returns false
// before anything is painted. Index runs from 0 to count - 1.
bool PaintPimbo(const std::string& what, CCanvas& canvas, int index, int count) {
    SPose p;
    if (what == "walk") {
        p = Walk(index, count);
    } else if (what == "idle") {
        const float breath = std::sin(2 * kPi * index / count);
        p.bob = 0.35f * breath;
        p.shN = 0.12f + 0.05f * breath;
        p.shF = -0.08f - 0.05f * breath;
        // A blink over the last three frames: half shut, shut, half shut. With 20 frames these are
        // 17, 18 and 19.
        p.blink =
            (index == count - 3 || index == count - 1) ? 0.6f : (index == count - 2 ? 1.0f : 0.0f);
    } else if (what == "fall") {
        // The half-frame offset keeps the arms waving even in a two-frame loop, where the sine
        // becomes 1 and -1 instead of 0 and 0.
        const float w = std::sin(2 * kPi * (index + 0.5f) / count),
                    v = std::cos(2 * kPi * index / count);
        p.shN = 2.6f + 0.35f * w;
        p.elN = -0.3f;
        p.shF = 2.4f - 0.35f * w;
        p.elF = -0.3f;
        p.hipN = 0.5f + 0.2f * v;
        p.kneeN = 1.2f;
        p.hipF = 0.2f - 0.2f * v;
        p.kneeF = 1.0f;
        p.mouth = 1;
        p.bob = 2;
    } else if (what == "ladder") {
        const float phi = 2 * kPi * index / count;
        p.back = true;
        p.shN = 2.75f + 0.35f * std::sin(phi);
        p.shF = 2.75f - 0.35f * std::sin(phi);
        // The two legs share one sine, split by sign, so one foot climbs while the other rests on
        // its rung.
        p.hipN = 0.5f * std::max(0.0f, std::sin(phi));
        p.hipF = 0.5f * std::max(0.0f, -std::sin(phi));
        p.bob = 0.8f * std::sin(2 * phi);
    } else if (what == "ladderidle") {
        p.back = true;
        p.shN = 2.75f;
        p.shF = 2.75f + 0.08f * std::sin(2 * kPi * index / count);
        p.bob = 0.2f * std::sin(2 * kPi * index / count);
    } else if (what == "turnleft" || what == "turnright") {
        // turnleft ends facing right, turnright ends facing left; both are drawn unmirrored.
        const float t = count > 1 ? static_cast<float>(index) / (count - 1) : 1;
        const float from = what == "turnleft" ? -1.0f : 1.0f;
        // A cosine sweep from one side to the other, slow at the ends and quick through the front
        // view.
        p.facing = from * std::cos(t * kPi);
        // Snaps nearly frontal frames to exactly 0, which centres the face and leaves it
        // unmirrored.
        if (std::fabs(p.facing) < 0.2f) p.facing = 0;
        // The two steps of the turn are tied to frames 2 and 5 and do not scale with count.
        p.hipN = (index == 2) ? 0.6f : 0;
        p.hipF = (index == 5) ? 0.6f : 0;
        p.bob = (index == 2 || index == 5) ? 0.6f : 0;
    } else if (what == "mattock") {
        p = Stroke(TOOL_MATTOCK, index, count);
    } else if (what == "showel") {
        p = Stroke(TOOL_SHOVEL, index, count);
    } else if (what == "powerdrill") {
        p = Stroke(TOOL_DRILL, index, count);
    } else if (what == "hammersmall") {
        p = Stroke(TOOL_HAMMER_SMALL, index, count);
    } else if (what == "hammer") {
        p = Stroke(TOOL_HAMMER, index, count);
    } else if (what == "hammerbig") {
        p = Stroke(TOOL_HAMMER_BIG, index, count);
    } else if (what == "throw") {
        // Wind up behind, let go at frame 16, follow through.
        const float t = static_cast<float>(index) / std::max(1, count - 1);
        // Frame 16 expressed on the same 0 to 1 scale as t, so the arm's phases agree with the
        // frame where the ball disappears. With 20 frames, 0 to 8 wind up, 9 to 16 swing and 17 to
        // 19 follow through.
        const float release = 16.0f / std::max(1, count - 1);
        // The shoulder goes from -0.3 back to -2.3, then forward to 1.7 at the release with a
        // squared ramp that gathers speed, and settles at 1.1.
        float a;
        if (t < 0.45f)
            a = -0.3f - 2.0f * (t / 0.45f);
        else if (t <= release)
            a = -2.3f +
                4.0f * ((t - 0.45f) / (release - 0.45f)) * ((t - 0.45f) / (release - 0.45f));
        else
            a = 1.7f - 0.6f * (t - release) / (1 - release);
        p.shN = a;
        // The elbow stays cocked while the arm is behind the body and opens as it passes; the lean
        // and the legs change over at the same moment.
        p.elN = a < 0 ? 0.9f : 0.2f;
        p.shF = 0.5f - 0.3f * t;
        p.lean = a < 0 ? -0.1f : 0.25f;
        p.hipN = a < 0 ? -0.2f : 0.35f;
        p.hipF = a < 0 ? 0.3f : -0.3f;
        p.kneeN = 0.4f;
        p.ball = index < 16;
        p.mouth = index >= 14 && index <= 17 ? 1 : 0;
    } else if (what == "dropnear") {
        // A hump from 0 up to 1 and back, so the crouch begins and ends standing.
        const float t = std::sin(kPi * index / std::max(1, count - 1));
        // The hip sinks 3.5 while the near leg's bends shorten it from 12.6 to about 9.6, which
        // keeps the boot close to the ground.
        p.bob = -3.5f * t;
        p.lean = 0.5f * t;
        p.hipN = 0.6f * t;
        p.kneeN = 1.4f * t;
        p.hipF = 0.3f * t;
        p.kneeF = 1.0f * t;
        // Reach down with the item, put it on the ground, come back up empty-handed.
        const float u = static_cast<float>(index) / std::max(1, count - 1);
        p.shN = 0.3f + 0.9f * t + 0.3f * u;
        p.elN = 0.2f + 0.4f * (1 - u);
        p.shF = 0.2f + 0.7f * t - 0.2f * u;
        p.blink = index == count / 2 ? 1.0f : 0.0f;
    } else if (what == "transport") {
        // Forward beams Pimbo out; the game plays it backward to beam him in.
        const float t = static_cast<float>(index) / std::max(1, count - 1);
        p.alpha = 1 - Smooth(0.2f, 0.9f, t);
        p.stretch = 1 + 0.8f * Smooth(0.3f, 1.0f, t);
        p.shN = 0.4f;
        p.shF = -0.3f;
        // The figure goes first so that the beam and the sparkles lie over it.
        DrawPimbo(canvas, p);
        CPen pen(canvas);
        pen.Rim(kInk, 0);
        canvas.Fill(
            {8, kPimboSoles, 24, 64},
            [&](SVec q) { return std::max(std::fabs(q.x - 16) - 7.5f, kPimboSoles - q.y); },
            [&](SVec q) {
                // Brightest halfway through the animation, and fading upwards to nothing at the
                // top of the frame.
                return Rgb(0x9FE8FF, (0.15f + 0.45f * std::sin(kPi * t)) *
                                         (1 - (q.y - kPimboSoles) / (64 - kPimboSoles)));
            });
        // The fixed seed repeats the same numbers in each frame, so a sparkle keeps its column and
        // starting height and t alone moves it.
        CArtRandom r(7);
        for (int k = 0; k < 10; ++k) {
            // Rises with t and wraps inside the 56 units between the soles and the top: a start of
            // 30 at t = 0.5 gives 75, which wraps to 19.
            const float y = kPimboSoles + std::fmod(r.Range(0, 56) + t * 90, 56.0f);
            DrawSparkle(pen, {r.Range(9, 23), y}, 1.5f + 2.0f * std::sin(kPi * t) * r.Unit(),
                        Rgb(0xFFFFFF, 0.9f));
        }
        return true;
    } else if (what == "teleport") {
        // With 20 frames the turning point is frame 9; t climbs to 1 there and is back at 0 on
        // frame 19. The count must be at least 4, because turn is a divisor.
        const int turn = count / 2 - 1; // the jump happens at this frame
        const float t = index <= turn ? static_cast<float>(index) / turn
                                      : 1 - static_cast<float>(index - turn) / (count - 1 - turn);
        p.shrink = 1 - 0.85f * t;
        p.spin = t * 2 * kPi * 0.75f;
        p.alpha = 1 - 0.5f * t;
        p.shN = 1.2f * t;
        p.shF = -1.2f * t;
        DrawPimbo(canvas, p);
        CPen pen(canvas);
        // The ring of sparkles widens from 6 to 16 units as the figure shrinks, and closes again
        // on the way back.
        for (int k = 0; k < 6; ++k)
            DrawSparkle(pen, SVec{16, 26 + kPimboSoles} + Polar(6 + 10 * t, k * kPi / 3 + t * 3),
                        2.5f * t + 0.5f, Rgb(0xCFA8FF));
        return true;
    } else if (what == "rainbow") {
        PaintRainbow(canvas, index, count);
        return true;
    } else if (what == "freeze") {
        PaintFreeze(canvas, index, count);
        return true;
    } else if (what == "footprint") {
        PaintFootprint(canvas);
        return true;
    } else {
        return false;
    }
    DrawPimbo(canvas, p);
    return true;
}
