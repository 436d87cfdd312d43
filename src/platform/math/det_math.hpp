#pragma once
// The engine's own trigonometry, in degrees (the unit of its rotations), for everything that
// moves the simulation. The C library's float sine, cosine, arc tangent and arc cosine differ in
// the last bit from one library to another (glibc's and the browser build's musl part on one
// argument in a hundred to one in fifty), and a single such bit in a worm's heading plays a
// seeded match differently on the desktop and in the browser. These use only +, -, *, / and
// sqrt of IEEE doubles, so every platform gives the same bits; the result is rounded once to a
// float and lies within one unit in the last place of the exact value (nearly always the
// nearest float). The build keeps the compiler from fusing a * b + c (-ffp-contract=off), which
// would change the bits on a target with fused multiply-add.
//
// The reduction to a quarter turn is exact for every float, so whole multiples of 90 degrees
// give exact zeros and ones, and a rotation of a million turns is as accurate as one of a few.
// Sounds, painted art and easing that nothing of the match depends on keep the C library.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace wm {

namespace det_math_detail {

// Polynomials in x * x fitted at Chebyshev nodes: sin(x) / x and cos(x) on |x| <= pi / 4
// (relative error under 2^-37 and 2^-33), atan(u) / u on |u| <= tan(pi / 8) (under 2^-35); a
// float needs 2^-24.
inline constexpr double kSin[] = {0.9999999999956731, -0.16666666631591132, 0.008333328782453962,
                                  -0.00019839202210375045, 2.7173456654107523e-06};
inline constexpr double kCos[] = {0.9999999999524893, -0.4999999961485745, 0.04166661669252679,
                                  -0.0013886617999572522, 2.4379831248282722e-05};
inline constexpr double kAtan[] = {0.9999999999783988,   -0.33333332097608626, 0.19999883856493164,
                                   -0.14281588771181605, 0.11040489210189788,  -0.08456192795282767,
                                   0.04707347955978315};
inline constexpr double kRadPerDeg = 0.017453292519943295;     // pi / 180
inline constexpr double kDegPerRad = 57.29577951308232;        // 180 / pi
inline constexpr double kTanEighthTurn = 0.41421356237309515;  // tan(pi / 8) = sqrt(2) - 1

// The nearest whole number, ties to even, for |v| < 2^51: adding 1.5 * 2^52 leaves no bits
// below the units, and taking it off again is exact.
inline double NearestWhole(double v) {
    constexpr double kShift = 6755399441055744.0;
    return (v + kShift) - kShift;
}

// `degrees` from 2^24 on (every such float is a whole number) folded exactly into [-180, 180];
// NaN for an infinity or NaN. Out of line: no game meets these.
double FoldHugeDegrees(float degrees);

inline double SinPoly(double x) {
    const double z = x * x;
    return x * (kSin[0] + z * (kSin[1] + z * (kSin[2] + z * (kSin[3] + z * kSin[4]))));
}

inline double CosPoly(double x) {
    const double z = x * x;
    return kCos[0] + z * (kCos[1] + z * (kCos[2] + z * (kCos[3] + z * kCos[4])));
}

inline void SinCosExact(float degrees, double& s, double& c) {
    double d = degrees;
    if (!(d > -0x1p24 && d < 0x1p24)) {
        // No turn to count in an infinity or a NaN (and none to convert to an integer).
        if (!std::isfinite(degrees)) {
            s = c = std::numeric_limits<double>::quiet_NaN();
            return;
        }
        d = FoldHugeDegrees(degrees);
    }
    // Below 2^24 degrees the quarter turns number under 2^18, and what is left after them is
    // exact: a float from 45 on is a multiple of 2^-18, and the rest is at most about 45 (any
    // whole number of quarters near d * (1 / 90) will do; no division needed).
    const double quarters = NearestWhole(d * (1.0 / 90));
    const double x = (d - quarters * 90) * kRadPerDeg;
    const double sx = SinPoly(x), cx = CosPoly(x);
    // Quarter q turns (sin, cos) into (cos, -sin), (-sin, -cos), (-cos, sin).
    const int q = static_cast<int>(quarters);
    const double s0 = (q & 1) ? cx : sx, c0 = (q & 1) ? sx : cx;
    s = (q & 2) ? -s0 : s0;
    c = ((q + 1) & 2) ? -c0 : c0;
}

// The arc tangent of lo / hi in degrees, 0 .. 90, for 0 <= lo, hi, not both zero, finite.
inline double AtanRatioDegrees(double lo, double hi) {
    const bool steep = lo > hi;
    if (steep) {
        const double t = lo;
        lo = hi;
        hi = t;
    }
    // atan(lo / hi) = 45 degrees + atan((lo - hi) / (lo + hi)): either way one division and
    // an argument within tan(pi / 8).
    double u, base;
    if (lo <= kTanEighthTurn * hi) {
        u = lo / hi;
        base = 0;
    } else {
        u = (lo - hi) / (lo + hi);
        base = 45;
    }
    const double z = u * u;
    const double p =
        kAtan[0] +
        z * (kAtan[1] +
             z * (kAtan[2] + z * (kAtan[3] + z * (kAtan[4] + z * (kAtan[5] + z * kAtan[6])))));
    const double a = base + u * p * kDegPerRad;
    return steep ? 90 - a : a;
}

}  // namespace det_math_detail

// The sine and cosine of an angle in degrees, both from one reduction.
inline void SinCosDeg(float degrees, float& s, float& c) {
    double sd = 0, cd = 0;
    det_math_detail::SinCosExact(degrees, sd, cd);
    s = static_cast<float>(sd);
    c = static_cast<float>(cd);
}

inline float SinDeg(float degrees) {
    float s = 0, c = 0;
    SinCosDeg(degrees, s, c);
    return s;
}

inline float CosDeg(float degrees) {
    float s = 0, c = 0;
    SinCosDeg(degrees, s, c);
    return c;
}

// The angle of the point (x, y) from the x axis, counter-clockwise, in degrees: -180 .. 180,
// with the signs of zeros and the infinities as atan2 has them (atan2(+0, -0) is 180, an
// infinite y gives +-90, both infinite +-45 or +-135); NaN in, NaN out.
inline float Atan2Deg(float y, float x) {
    using namespace det_math_detail;
    const double ax = x < 0 ? -static_cast<double>(x) : static_cast<double>(x);
    const double ay = y < 0 ? -static_cast<double>(y) : static_cast<double>(y);
    double a;
    if (!(ax == ax) || !(ay == ay)) return x + y;  // NaN
    constexpr double kInf = std::numeric_limits<double>::infinity();
    if (ay == 0 && ax == 0) {
        uint32_t xb = 0;
        std::memcpy(&xb, &x, sizeof xb);
        a = (xb >> 31) ? 180 : 0;
    } else if (ax == kInf || ay == kInf) {
        a = ax == kInf ? (ay == kInf ? 45 : 0) : 90;
        if (x < 0) a = 180 - a;
    } else {
        a = AtanRatioDegrees(ay, ax);
        if (x < 0) a = 180 - a;
    }
    uint32_t yb = 0;
    std::memcpy(&yb, &y, sizeof yb);
    return static_cast<float>((yb >> 31) ? -a : a);
}

// The arc cosine in degrees, 0 .. 180; NaN outside [-1, 1].
inline float AcosDeg(float c) {
    using namespace det_math_detail;
    const double x = c;
    if (!(x >= -1 && x <= 1)) return std::numeric_limits<float>::quiet_NaN();
    // The sine, sqrt((1 - c)(1 + c)): the factors are exact for |c| from 2^-29 on, a double's
    // rounding off below; IEEE sqrt is correctly rounded everywhere.
    const double s = std::sqrt((1 - x) * (1 + x));
    const double a = AtanRatioDegrees(s, x < 0 ? -x : x);
    return static_cast<float>(x < 0 ? 180 - a : a);
}

}  // namespace wm
