/*
 * Two- and three-component float vectors with arithmetic, lengths, products, rotation and angles.
 * Rotation and angles take their trigonometry from det_math.hpp, not from the C library, so they
 * share its guarantee of equal bits on every platform. Rotation is about the z axis alone: the
 * Vec3 form turns x and y through the Vec2 form and carries z over unchanged.
 */
#pragma once
// Small value types for the arena plane. The arena lives at z = 0; z is carried so that
// positions keep the depth the game gives them (the camera sits at z = -10).
#include <cmath>

#include "platform/math/det_math.hpp"

namespace wm {

inline constexpr float kPi = 3.1415927f;
// For code that works in radians; Rotate and Angle below use degrees and need no conversion.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: 0 gives infinities, or NaN for a component that is itself 0.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison with no tolerance, so two routes to the same point may compare unequal by a
    // last bit.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; compare it with r * r to test a length against a non-negative r.
    constexpr float SqrLength() const { return x * x + y * y; }
    // Zero stays zero, as the engine's own normalisation does.
    Vec2 Normalized() const {
        float l = Length();
        // A length of 1e-5 or less counts as zero, so callers must allow for a result without
        // direction. (3, 4) has length 5 and becomes (0.6, 0.8).
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise of a: (1, 0) with (0, 1) gives 1, and swapping them gives
// -1.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
// Counter-clockwise rotation by degrees.
inline Vec2 Rotate(Vec2 v, float degrees) {
    float s = 0, c = 0;
    SinCosDeg(degrees, s, c);
    // At 90 degrees s is 1 and c is 0, so (1, 0) lands on (0, 1) with no residue.
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 converts silently to a Vec3 at z = 0; xy() goes back and drops the
    // depth.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Depth counts: a point at z = -10 is at least 10 from everything at z = 0. Take xy() of both for
// the distance in the plane.
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Rotate(Vec3 v, float degrees) { return Vec3(Rotate(v.xy(), degrees), v.z); }
// Unsigned angle in degrees between two directions, 0..180.
inline float Angle(Vec2 a, Vec2 b) {
    // One root of the product replaces two separate lengths. A vector too close to zero has no
    // direction, and the angle is then given as 0.
    float d = std::sqrt(a.SqrLength() * b.SqrLength());
    if (d < 1e-15f) return 0;
    float c = Dot(a, b) / d;
    // Rounding can carry the cosine of parallel vectors slightly past 1, where AcosDeg returns
    // NaN.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return AcosDeg(c);
}
// Works like the Vec2 form with z included: (1, 0, 0) and (1, 0, 1) are 45 degrees apart though
// their xy parts are equal.
inline float Angle(Vec3 a, Vec3 b) {
    float d = std::sqrt(a.SqrLength() * b.SqrLength());
    if (d < 1e-15f) return 0;
    float c = Dot(a, b) / d;
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return AcosDeg(c);
}

}  // namespace wm
