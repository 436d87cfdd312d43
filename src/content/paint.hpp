#pragma once
// A small painter for pictures made by code: anti-aliased shapes composited over an image
// (straight alpha, "over"). Coordinates are pixels with y down, like the image rows.
#include <vector>

#include "platform/math/color.hpp"
#include "platform/math/vec.hpp"
#include "platform/render/image.hpp"

namespace wm::paint {

// Composites colour c with coverage a (0..1) over pixel (x, y).
void Blend(Image& img, int x, int y, Color c, float a);

void Circle(Image& img, Vec2 c, float r, Color col, float soft = 1.0f);
void Ellipse(Image& img, Vec2 c, Vec2 radii, float angleDeg, Color col, float soft = 1.0f);
// A ring between radii r - width/2 and r + width/2.
void Ring(Image& img, Vec2 c, float r, float width, Color col, float soft = 1.0f);
// A thick line with round ends.
void Line(Image& img, Vec2 a, Vec2 b, float width, Color col, float soft = 1.0f);
// An arc of a circle from angle a0 to a1 (degrees, 0 = right, counter-clockwise on screen,
// i.e. towards negative y), with round ends.
void Arc(Image& img, Vec2 c, float r, float a0, float a1, float width, Color col,
         float soft = 1.0f);
// A filled polygon (any winding, convex or not).
void Polygon(Image& img, const std::vector<Vec2>& pts, Color col, float soft = 1.0f);
// An n-pointed star.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points, float angleDeg = -90);
std::vector<Vec2> RegularPolygon(Vec2 c, float r, int sides, float angleDeg = -90);
void RoundedBox(Image& img, Vec2 min, Vec2 max, float radius, Color col, float soft = 1.0f);
// Soft light: alpha falls from `col.a` at the centre to 0 at r.
void Glow(Image& img, Vec2 c, float r, Color col);

}  // namespace wm::paint
