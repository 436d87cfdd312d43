/*
 * Paints the worm's pictures in code and wraps them as sprites. MakeWormArt draws the segment and
 * the head at once from shaded circles, while each face is handed to Face as a plain function, to
 * be run later. A face painter starts from Blank and lays shapes over one another, later ones
 * covering earlier ones, in fractions of the square that P and S turn into pixels. The image top
 * is the worm's front, so mouths sit at small y, ahead of the eyes.
 */
#include "content/worm_art.hpp"

#include "content/paint.hpp"
#include "content/tuning.hpp"
#include "platform/render/procedural.hpp"
#include "platform/render/sprite_factory.hpp"

namespace wm {

namespace {
// Positions and sizes in the painters scale with this; the plain last arguments of the paint
// calls, such as 1.2f, do not.
constexpr int kFacePx = 160;  // face pictures cover the head sprite's square

using paint::Arc;
using paint::Circle;
using paint::Ellipse;
using paint::Line;

const Color kWhite{1, 1, 1, 1};
const Color kInk{0.06f, 0.07f, 0.1f, 1};
const Color kShine{1, 1, 1, 0.9f};

// Face pictures share the head sprite's square; the worm moves towards the image top.
Vec2 P(float x, float y) { return {x * kFacePx, y * kFacePx}; }
// Lengths use the same factor as positions, so 0.1 is 16 pixels both as a radius and as a
// distance.
float S(float v) { return v * kFacePx; }

Image Blank() { return Image(kFacePx, kFacePx, 0); }

Image RoundEyes() {
    Image img = Blank();
    PaintEye(img, P(0.34f, 0.36f), S(0.12f), {0, -1});
    PaintEye(img, P(0.66f, 0.36f), S(0.12f), {0, -1});
    return img;
}

// Painted without PaintEye, which gives one glint where this look has two. The dark disc stays
// inside the white: its 0.02 shift plus its radius of 0.105 is 0.125, under 0.14.
Image CuteEyes() {
    Image img = Blank();
    for (float x : {0.33f, 0.67f}) {
        Circle(img, P(x, 0.37f), S(0.14f), kWhite, 1.2f);
        Circle(img, P(x, 0.35f), S(0.105f), kInk, 1.2f);
        Circle(img, P(x - 0.035f, 0.31f), S(0.04f), kShine, 1);
        Circle(img, P(x + 0.03f, 0.39f), S(0.018f), kShine, 1);
    }
    return img;
}

Image SleepyEyes() {
    Image img = Blank();
    for (float x : {0.34f, 0.66f}) {
        // The eye is painted whole and then half hidden. The lid reaches 0.13 to each side, just
        // past the eye's dark rim at 0.11 * 1.12 = 0.123.
        PaintEye(img, P(x, 0.37f), S(0.11f), {0, -0.3f}, 0.55f);
        // Heavy lids cover the upper half.
        paint::RoundedBox(img, P(x - 0.13f, 0.22f), P(x + 0.13f, 0.37f), S(0.04f),
                          Color{0.2f, 0.22f, 0.3f, 0.95f}, 1.2f);
        Line(img, P(x - 0.12f, 0.37f), P(x + 0.12f, 0.37f), S(0.02f), kInk, 1);
    }
    return img;
}

Image AngryEyes() {
    Image img = Blank();
    PaintEye(img, P(0.34f, 0.38f), S(0.11f), {0.2f, -1});
    PaintEye(img, P(0.66f, 0.38f), S(0.11f), {-0.2f, -1});
    // The brows come after the eyes because their inner ends overlap them. Those ends lie further
    // back, at y 0.3 against 0.22, which gives the frown.
    Line(img, P(0.2f, 0.22f), P(0.44f, 0.3f), S(0.05f), kInk, 1.2f);
    Line(img, P(0.8f, 0.22f), P(0.56f, 0.3f), S(0.05f), kInk, 1.2f);
    return img;
}

Image GooglyEyes() {
    Image img = Blank();
    PaintEye(img, P(0.33f, 0.36f), S(0.14f), {-0.6f, 0.4f}, 0.45f);
    PaintEye(img, P(0.68f, 0.4f), S(0.1f), {0.7f, -0.5f}, 0.5f);
    return img;
}

Image HappyEyes() {
    Image img = Blank();
    // These angles take the opposite half of the circle from the mouths' 210 to 330, so the closed
    // eyes bend the other way from a smile.
    Arc(img, P(0.34f, 0.4f), S(0.08f), 20, 160, S(0.04f), kInk, 1.2f);
    Arc(img, P(0.66f, 0.4f), S(0.08f), 20, 160, S(0.04f), kInk, 1.2f);
    Circle(img, P(0.24f, 0.52f), S(0.05f), Color{1, 0.45f, 0.55f, 0.55f}, 3);
    Circle(img, P(0.76f, 0.52f), S(0.05f), Color{1, 0.45f, 0.55f, 0.55f}, 3);
    return img;
}

Image Smile() {
    Image img = Blank();
    // The range is even about 270 degrees, which points to the image top: the curve's foremost
    // point is at y 0.2 - 0.13 = 0.07.
    Arc(img, P(0.5f, 0.2f), S(0.13f), 210, 330, S(0.035f), kInk, 1.2f);
    return img;
}

Image OpenMouth() {
    Image img = Blank();
    Ellipse(img, P(0.5f, 0.13f), {S(0.08f), S(0.06f)}, 0, kInk, 1.2f);
    Ellipse(img, P(0.5f, 0.15f), {S(0.045f), S(0.025f)}, 0, Color{0.9f, 0.35f, 0.4f, 1}, 1.2f);
    return img;
}

Image Tongue() {
    Image img = Blank();
    Arc(img, P(0.5f, 0.18f), S(0.11f), 220, 320, S(0.03f), kInk, 1.2f);
    Ellipse(img, P(0.53f, 0.06f), {S(0.045f), S(0.055f)}, 0, Color{0.95f, 0.4f, 0.5f, 1}, 1.2f);
    Line(img, P(0.53f, 0.03f), P(0.53f, 0.08f), S(0.01f), Color{0.7f, 0.2f, 0.3f, 1}, 1);
    return img;
}

Image Grin() {
    Image img = Blank();
    paint::RoundedBox(img, P(0.36f, 0.06f), P(0.64f, 0.15f), S(0.04f), kInk, 1.2f);
    paint::RoundedBox(img, P(0.38f, 0.075f), P(0.62f, 0.11f), S(0.015f), kWhite, 1);
    // The gaps split the white strip, 0.38 to 0.62, into four teeth of 0.06 each.
    for (float x : {0.44f, 0.5f, 0.56f}) Line(img, P(x, 0.075f), P(x, 0.11f), S(0.008f), kInk, 1);
    return img;
}

Image Fangs() {
    Image img = Blank();
    Arc(img, P(0.5f, 0.2f), S(0.12f), 215, 325, S(0.03f), kInk, 1.2f);
    // The teeth start at y 0.085, close to the mouth line's foremost point at 0.2 - 0.12 = 0.08,
    // and point forward. Moving the arc means moving them too.
    paint::Polygon(img, {P(0.42f, 0.085f), P(0.47f, 0.085f), P(0.445f, 0.04f)}, kWhite, 1);
    paint::Polygon(img, {P(0.53f, 0.085f), P(0.58f, 0.085f), P(0.555f, 0.04f)}, kWhite, 1);
    return img;
}

Image CatFace() {
    Image img = Blank();
    for (float x : {0.34f, 0.66f}) {
        Ellipse(img, P(x, 0.4f), {S(0.09f), S(0.11f)}, 0, Color{0.75f, 0.95f, 0.4f, 1}, 1.2f);
        Ellipse(img, P(x, 0.4f), {S(0.025f), S(0.085f)}, 0, kInk, 1.2f);
        Circle(img, P(x - 0.03f, 0.35f), S(0.018f), kShine, 1);
    }
    paint::Polygon(img, {P(0.46f, 0.2f), P(0.54f, 0.2f), P(0.5f, 0.25f)}, Color{1, 0.55f, 0.65f, 1},
                   1);
    Arc(img, P(0.46f, 0.2f), S(0.04f), 200, 340, S(0.015f), kInk, 1);
    Arc(img, P(0.54f, 0.2f), S(0.04f), 200, 340, S(0.015f), kInk, 1);
    for (float dy : {-0.03f, 0.0f, 0.03f}) {
        // Doubling dy at the outer end fans the whiskers: they leave the face at y 0.17, 0.2 and
        // 0.23 and end at 0.11, 0.17 and 0.23.
        Line(img, P(0.38f, 0.2f + dy), P(0.14f, 0.17f + dy * 2), S(0.01f), Color{1, 1, 1, 0.8f}, 1);
        Line(img, P(0.62f, 0.2f + dy), P(0.86f, 0.17f + dy * 2), S(0.01f), Color{1, 1, 1, 0.8f}, 1);
    }
    return img;
}

Image RobotFace() {
    Image img = Blank();
    paint::RoundedBox(img, P(0.16f, 0.27f), P(0.84f, 0.47f), S(0.08f),
                      Color{0.08f, 0.1f, 0.16f, 0.95f}, 1.2f);
    for (float x : {0.34f, 0.66f}) {
        // The glow goes between the visor and the bright bar, so it lights the visor around the
        // bar without washing over the bar itself.
        paint::Glow(img, P(x, 0.37f), S(0.12f), Color{0.3f, 1, 1, 0.8f});
        paint::RoundedBox(img, P(x - 0.07f, 0.34f), P(x + 0.07f, 0.4f), S(0.02f),
                          Color{0.6f, 1, 1, 1}, 1);
    }
    for (float x : {0.4f, 0.47f, 0.54f, 0.61f})
        Circle(img, P(x, 0.14f), S(0.018f), Color{0.6f, 1, 1, 0.9f}, 1);
    return img;
}

Image NinjaFace() {
    Image img = Blank();
    paint::RoundedBox(img, P(0.08f, 0.26f), P(0.92f, 0.5f), S(0.05f),
                      Color{0.1f, 0.1f, 0.12f, 0.95f}, 1.2f);
    Line(img, P(0.86f, 0.3f), P(0.98f, 0.2f), S(0.04f), Color{0.1f, 0.1f, 0.12f, 0.95f}, 1.2f);
    // Opposite angles mirror the tilt of the two eye slits; the pupils follow on top.
    Ellipse(img, P(0.35f, 0.38f), {S(0.09f), S(0.045f)}, 8, kWhite, 1.2f);
    Ellipse(img, P(0.65f, 0.38f), {S(0.09f), S(0.045f)}, -8, kWhite, 1.2f);
    Circle(img, P(0.36f, 0.37f), S(0.035f), kInk, 1);
    Circle(img, P(0.64f, 0.37f), S(0.035f), kInk, 1);
    return img;
}

Image CoolFace() {
    Image img = Blank();
    Color glass{0.05f, 0.06f, 0.1f, 0.97f};
    paint::RoundedBox(img, P(0.18f, 0.3f), P(0.46f, 0.45f), S(0.05f), glass, 1.2f);
    paint::RoundedBox(img, P(0.54f, 0.3f), P(0.82f, 0.45f), S(0.05f), glass, 1.2f);
    Line(img, P(0.44f, 0.34f), P(0.56f, 0.34f), S(0.025f), glass, 1);
    // Both glints start 0.04 from the left edge of their lens, not mirrored, as if one light fell
    // on both.
    Line(img, P(0.22f, 0.33f), P(0.3f, 0.33f), S(0.02f), Color{1, 1, 1, 0.45f}, 1);
    Line(img, P(0.58f, 0.33f), P(0.66f, 0.33f), S(0.02f), Color{1, 1, 1, 0.45f}, 1);
    Arc(img, P(0.52f, 0.22f), S(0.1f), 220, 300, S(0.03f), kInk, 1.2f);
    return img;
}

Image CyclopsFace() {
    Image img = Blank();
    PaintEye(img, P(0.5f, 0.37f), S(0.17f), {0, -1}, 0.45f);
    Arc(img, P(0.5f, 0.2f), S(0.12f), 215, 325, S(0.03f), kInk, 1.2f);
    return img;
}

Image PandaFace() {
    Image img = Blank();
    Color patch{0.08f, 0.08f, 0.1f, 0.95f};
    // The tilts are mirrored by sign. Patch, white and pupil must keep this order, as each is
    // smaller than the one below it.
    Ellipse(img, P(0.33f, 0.39f), {S(0.12f), S(0.09f)}, -25, patch, 1.5f);
    Ellipse(img, P(0.67f, 0.39f), {S(0.12f), S(0.09f)}, 25, patch, 1.5f);
    Circle(img, P(0.34f, 0.39f), S(0.045f), kWhite, 1);
    Circle(img, P(0.66f, 0.39f), S(0.045f), kWhite, 1);
    Circle(img, P(0.345f, 0.385f), S(0.022f), kInk, 1);
    Circle(img, P(0.655f, 0.385f), S(0.022f), kInk, 1);
    Ellipse(img, P(0.5f, 0.23f), {S(0.05f), S(0.03f)}, 0, patch, 1.2f);
    return img;
}

// Painted when first shown: a start shows one worm's face, a match a few.
SpritePtr Face(RenderBackend& be, Image (*paint)(), const char* name) {
    // Sized to the head's body and not to the head sprite, which is larger by its halo, so the
    // face's square spans just the ball.
    return MakeSpriteWhenDrawn(be, paint, {tuning::kHeadBodyDiameter, tuning::kHeadBodyDiameter},
                               name);
}
}  // namespace

namespace {
// White bodies: the skin colour tints them; a soft highlight along one side of every
// segment lines up into one gloss down the body, so it reads as a tube, not beads.
CircleStyle BodyStyle() {
    CircleStyle body;
    body.color = kWhite;
    body.shading = 0.35f;
    body.highlight = 0.35f;
    body.highlightOffset = {-0.35f, 0.1f};
    body.highlightSize = 0.6f;
    body.softness = 2.0f;
    // The halo lies outside the body and takes up part of the picture, which MakeWormArt has to
    // allow for when it sizes the sprites.
    body.glowWidth = 0.45f;
    body.glowColor = kWhite;
    body.glowStrength = 0.32f;
    return body;
}
}  // namespace

// The dark disc, 12% larger, leaves a soft rim around the white. `look` is not normalised: its
// length sets how far the pupil moves, 0.35 of the radius at length 1. The pupil stays inside the
// white while 0.35 times that length plus `pupil` is at most 1; looking straight ahead with the
// default gives 0.35 + 0.5 = 0.85.
void PaintEye(Image& img, Vec2 c, float r, Vec2 look, float pupil) {
    Circle(img, c, r * 1.12f, Color{0, 0, 0, 0.35f}, 2);
    Circle(img, c, r, kWhite, 1.2f);
    Circle(img, c + look * (r * 0.35f), r * pupil, kInk, 1.2f);
    Circle(img, c + look * (r * 0.35f) + Vec2{-r * 0.18f, -r * 0.2f}, r * pupil * 0.32f, kShine, 1);
}

// Starts from the body's style so that shading and halo match where head and segments meet; only
// the highlight differs.
CircleStyle WormHeadStyle() {
    CircleStyle head = BodyStyle();
    head.highlight = 0.45f;
    head.highlightOffset = {-0.3f, 0.3f};
    return head;
}

WormArt MakeWormArt(RenderBackend& be) {
    WormArt art;
    CircleStyle body = BodyStyle();
    Image seg = ShadedCircle(128, body);
    // Scales the sprite up so that the body, without its halo, measures kSegmentDiameter. If the
    // body took 80 of the 128 pixels, the factor would be 1.6 and the sprite 0.896 units wide,
    // with a body of 0.56.
    float segScale = 128.0f / ShadedCircleBodyDiameter(128, body);
    art.segment =
        MakeSprite(be, seg, Vec2{1, 1} * (tuning::kSegmentDiameter * segScale), "segment");

    CircleStyle head = WormHeadStyle();
    Image headImg = ShadedCircle(kFacePx, head);
    float headScale = kFacePx / ShadedCircleBodyDiameter(kFacePx, head);
    art.head =
        MakeSprite(be, headImg, Vec2{1, 1} * (tuning::kHeadBodyDiameter * headScale), "head");

    // Users of WormArt can pick a picture by its position, so add new ones at the end of a list:
    // an insertion shifts the index of those after it.
    art.eyes = {Face(be, RoundEyes, "eyes-round"),   Face(be, CuteEyes, "eyes-cute"),
                Face(be, SleepyEyes, "eyes-sleepy"), Face(be, AngryEyes, "eyes-angry"),
                Face(be, GooglyEyes, "eyes-googly"), Face(be, HappyEyes, "eyes-happy")};
    art.mouths = {Face(be, Smile, "mouth-smile"), Face(be, OpenMouth, "mouth-open"),
                  Face(be, Tongue, "mouth-tongue"), Face(be, Grin, "mouth-grin"),
                  Face(be, Fangs, "mouth-fangs")};
    art.faces = {Face(be, CatFace, "face-cat"),         Face(be, RobotFace, "face-robot"),
                 Face(be, NinjaFace, "face-ninja"),     Face(be, CoolFace, "face-cool"),
                 Face(be, CyclopsFace, "face-cyclops"), Face(be, PandaFace, "face-panda")};
    return art;
}

}  // namespace wm
