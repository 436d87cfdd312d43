#pragma once
// CPU pixel generators for the game's art. Every edge is anti-aliased analytically: coverage
// ramps over `softness` pixels centred on the exact edge (1 px is a clean box-filtered edge,
// more is a deliberately soft one), so shapes stay smooth at any size. Output is straight
// alpha (see image.hpp). Image y runs down; offsets in styles are y up, like the screen.
#include <vector>

#include "platform/math/color.hpp"
#include "platform/math/vec.hpp"
#include "platform/render/image.hpp"

namespace wm {

// A lit ball: radial shading, a soft highlight, an optional rim and an outer glow halo.
struct CircleStyle {
    Color color = Color::White();        // lit body colour; white lets a tint colour it
    float shading = 0.45f;               // darkening away from the light, 0 = flat
    float highlight = 0.6f;              // highlight strength, 0 = none
    Vec2 highlightOffset{-0.3f, 0.35f};  // highlight centre, in body radii from the centre
    float highlightSize = 0.55f;         // highlight radius, in body radii
    float softness = 1.0f;               // edge ramp, pixels
    float rimWidth = 0;                  // pixels inside the edge; 0 = no rim
    Color rimColor = Color::White();
    float rimStrength = 0.5f;
    float glowWidth = 0;  // halo beyond the body, in body radii (0.5 = half a radius)
    Color glowColor = Color::White();
    float glowStrength = 0.45f;  // halo alpha where it meets the body
};
// size x size pixels; the body is centred and shrinks to leave room for the halo.
Image ShadedCircle(int size, const CircleStyle& style = {});
// Body diameter in pixels inside a ShadedCircle image, for sizing sprites.
float ShadedCircleBodyDiameter(int size, const CircleStyle& style);

// A soft light: `core` (fraction of the radius) at full strength, then a smooth fall to zero
// at the image edge with no visible boundary; `falloff` > 1 tightens it.
struct GlowStyle {
    Color color = Color::White();
    float strength = 1.0f;
    float core = 0.0f;
    float falloff = 2.0f;
};
Image GlowBlob(int size, const GlowStyle& style = {});

struct RingStyle {
    Color color = Color::White();
    float thickness = 4;  // pixels
    float softness = 1.0f;
    float glowWidth = 0;  // pixels on both sides of the band
    float glowStrength = 0.4f;
};
// The outer edge of the band (or of its glow) touches the image edge.
Image Ring(int size, const RingStyle& style = {});

// UI panels and buttons: a vertical gradient fill, an optional border and an outer shadow
// (or glow) whose width is inset from the image edge.
struct RoundedRectStyle {
    float radius = 12;
    Color top = Color::White();
    Color bottom = Color::White();
    float borderWidth = 0;
    Color borderColor = Color::White();
    float softness = 1.0f;
    float shadowWidth = 0;
    Color shadowColor{0, 0, 0, 0.5f};
};
Image RoundedRect(int w, int h, const RoundedRectStyle& style = {});

struct GradientStop {
    float t;
    Color color;
};
// Stops sorted by t in [0, 1]. Both fills are dithered by a fraction of a level so dark,
// wide gradients do not band.
Image LinearGradient(int w, int h, const std::vector<GradientStop>& stops, float angleDeg = 90);
// center in [0, 1] of the image, y up; radius as a fraction of the image diagonal / 2.
Image RadialGradient(int w, int h, const std::vector<GradientStop>& stops,
                     Vec2 center = {0.5f, 0.5f}, float radius = 1.0f);
Color SampleGradient(const std::vector<GradientStop>& stops, float t);

// Seamless arena floor tiles (opaque unless the colours are not).
struct HexTileStyle {
    float cellRadius = 32;  // centre to corner, pixels (adjusted slightly to tile exactly)
    float lineWidth = 2;
    Color lineColor{0.16f, 0.19f, 0.27f, 1};
    Color fillColor{0.06f, 0.07f, 0.11f, 1};
    Color centerColor{0.05f, 0.06f, 0.09f, 1};  // fill shading toward each cell's centre
    float glowWidth = 4;                        // soft light beside the lines, pixels
    float glowStrength = 0.25f;
    float softness = 1.0f;
};
// About sqrt(3) x 3 cell radii: two rows of cells, one period each way.
Image HexTile(const HexTileStyle& style = {});

struct DotTileStyle {
    int spacing = 32;  // pixels between neighbours along a row
    float dotRadius = 2.5f;
    Color dotColor{0.18f, 0.21f, 0.3f, 1};
    Color background{0.06f, 0.07f, 0.11f, 1};
    bool staggered = true;  // alternate rows offset by half a step (a hexagonal lattice)
    float softness = 1.0f;
};
Image DotTile(const DotTileStyle& style = {});

// The tile repeated nx by ny times, for one big texture without seams between quads.
Image Repeat(const Image& tile, int nx, int ny);

}  // namespace wm
