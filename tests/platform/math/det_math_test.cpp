// The engine's own trigonometry against the C library's double functions (rounded once to a
// float, the value a correct float function gives): within one unit in the last place over
// tables of arguments and sweeps, the edge cases exactly, and the bits of a few points so that a
// changed constant shows.
#include "platform/math/det_math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/random/random.hpp"

namespace wm {
namespace {

constexpr double kPiD = 3.141592653589793;
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

uint32_t Bits(float f) {
    uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Floats as a line of integers: the distance is the number of floats between two values.
int64_t Ordered(float f) {
    auto b = static_cast<int64_t>(Bits(f));
    return b & 0x80000000 ? 0x80000000 - b : b;
}

int64_t UlpDistance(float a, float b) {
    int64_t d = Ordered(a) - Ordered(b);
    return d < 0 ? -d : d;
}

// Within one float of the reference, or both within 2^-40 of zero: at whole multiples of 180
// degrees the exact sine is 0, which the reference (through an inexact pi) misses by 1e-16.
::testing::AssertionResult Close(float got, double want, const char* what, double arg) {
    const auto rounded = static_cast<float>(want);
    if (UlpDistance(got, rounded) <= 1) return ::testing::AssertionSuccess();
    if (std::fabs(got) < 0x1p-40 && std::fabs(want) < 0x1p-40) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what << "(" << arg << ") = " << got << " (bits " << std::hex << Bits(got)
           << "), the C library gives " << rounded << " (bits " << Bits(rounded) << std::dec
           << "), " << UlpDistance(got, rounded) << " floats apart";
}

// The reference turns degrees to radians after an exact remainder of 360 (fmod is exact), so
// that huge angles are measured too.
double RefSin(float d) { return std::sin(std::fmod(static_cast<double>(d), 360.0) * kPiD / 180); }
double RefCos(float d) { return std::cos(std::fmod(static_cast<double>(d), 360.0) * kPiD / 180); }

std::vector<float> AngleTable() {
    std::vector<float> t = {0.0f, -0.0f, 1e-30f, -1e-30f, 1e-45f, 1e-7f, 0.5f, 1, 29.999998f, 30,
                            44.99999f, 45, 45.00001f, 60, 89.99999f, 90, 90.00001f, 135, 179.99998f,
                            180, 180.00002f, -180, 270, -270, 359.99997f, 360, 720.5f, -1234.5f,
                            10000.3f, 123456.79f, 8388607.5f, 16777216.0f, 16777218.0f,
                            // a rotation after an hour of a spinning object, and far beyond
                            1296000.7f, 3.6e8f, -3.6e8f, 1e20f, 3.4e38f, -3.4e38f};
    return t;
}

TEST(DetMath, SineAndCosineStayWithinOneFloatOverTheTableAndSweeps) {
    std::vector<float> args = AngleTable();
    Random rng(12345);
    for (int i = 0; i < 20000; ++i) args.push_back(rng.Range(-720.0f, 720.0f));
    for (int i = 0; i < 20000; ++i) args.push_back(rng.Range(-2e6f, 2e6f));
    for (float d : args) {
        float s = 0, c = 0;
        SinCosDeg(d, s, c);
        EXPECT_TRUE(Close(s, RefSin(d), "SinCosDeg sine", d));
        EXPECT_TRUE(Close(c, RefCos(d), "SinCosDeg cosine", d));
        EXPECT_EQ(Bits(SinDeg(d)), Bits(s)) << d;
        EXPECT_EQ(Bits(CosDeg(d)), Bits(c)) << d;
    }
}

TEST(DetMath, SineAndCosineOfTheEdges) {
    struct Case {
        float degrees, sin, cos;
    };
    // Whole quarter turns are exact, whatever the number of turns.
    const Case cases[] = {{0, 0, 1},   {90, 1, 0},   {-90, -1, 0}, {180, 0, -1},  {270, -1, 0},
                          {360, 0, 1}, {-360, 0, 1}, {450, 1, 0},  {3.6e8f, 0, 1}};
    for (const Case& k : cases) {
        float s = 0, c = 0;
        SinCosDeg(k.degrees, s, c);
        EXPECT_EQ(s, k.sin) << k.degrees;
        EXPECT_EQ(c, k.cos) << k.degrees;
    }
    // From 2^24 on the remainder of 360 is taken in integers: 2^24 degrees are 136 more than
    // whole turns, 2^24 + 2 are 138.
    EXPECT_EQ(Bits(SinDeg(16777216.0f)), Bits(SinDeg(136.0f)));
    EXPECT_EQ(Bits(SinDeg(16777218.0f)), Bits(SinDeg(138.0f)));
    EXPECT_EQ(Bits(CosDeg(3.4e38f)),
              Bits(CosDeg(static_cast<float>(std::fmod(static_cast<double>(3.4e38f), 360.0)))));
    // The sign of a zero angle stays, as the C library keeps it.
    EXPECT_EQ(Bits(SinDeg(-0.0f)), Bits(-0.0f));
    EXPECT_EQ(Bits(SinDeg(0.0f)), Bits(0.0f));
    EXPECT_EQ(SinDeg(1e-45f), static_cast<float>(1e-45 * kPiD / 180));
    for (float bad : {kInf, -kInf, kNaN}) {
        EXPECT_TRUE(std::isnan(SinDeg(bad))) << bad;
        EXPECT_TRUE(std::isnan(CosDeg(bad))) << bad;
    }
}

double RefAtan2(float y, float x) {
    return std::atan2(static_cast<double>(y), static_cast<double>(x)) * 180 / kPiD;
}

TEST(DetMath, ArcTangentStaysWithinOneFloatInEveryQuadrant) {
    std::vector<std::pair<float, float>> args;
    const float coords[] = {1,     -1,     0.41421354f, 0.41421357f, 2.4142134f, 1e-38f,
                            1e30f, 1e-45f, 3.0f,        -0.7f,       123.456f};
    for (float y : coords)
        for (float x : coords) args.emplace_back(y, x);
    Random rng(99);
    for (int i = 0; i < 40000; ++i)
        args.emplace_back(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
    // The directions of tail segments: short differences of nearby points.
    for (int i = 0; i < 20000; ++i)
        args.emplace_back(rng.Range(-0.3f, 0.3f) * 1e-3f, rng.Range(-0.3f, 0.3f));
    for (auto [y, x] : args) EXPECT_TRUE(Close(Atan2Deg(y, x), RefAtan2(y, x), "Atan2Deg", y));
}

TEST(DetMath, ArcTangentOfTheAxesZerosAndInfinities) {
    struct Case {
        float y, x, degrees;
    };
    const Case cases[] = {
        {0.0f, 1, 0.0f},      {-0.0f, 1, -0.0f},    {0.0f, -1, 180},      {-0.0f, -1, -180},
        {0.0f, 0.0f, 0.0f},   {-0.0f, 0.0f, -0.0f}, {0.0f, -0.0f, 180},   {-0.0f, -0.0f, -180},
        {1, 0.0f, 90},        {1, -0.0f, 90},       {-1, 0.0f, -90},      {1, 1, 45},
        {1, -1, 135},         {-1, -1, -135},       {-1, 1, -45},         {kInf, 1, 90},
        {-kInf, -1, -90},     {1, kInf, 0},         {1, -kInf, 180},      {-1, -kInf, -180},
        {kInf, kInf, 45},     {kInf, -kInf, 135},   {-kInf, -kInf, -135}, {-kInf, kInf, -45},
        {3.4e38f, 1e-45f, 90}};
    for (const Case& k : cases)
        EXPECT_EQ(Bits(Atan2Deg(k.y, k.x)), Bits(k.degrees)) << k.y << ", " << k.x;
    EXPECT_TRUE(std::isnan(Atan2Deg(kNaN, 1)));
    EXPECT_TRUE(std::isnan(Atan2Deg(1, kNaN)));
}

TEST(DetMath, ArcCosineStaysWithinOneFloat) {
    std::vector<float> args = {-1,           1,          0,      -0.0f,  0.5f, -0.5f, 0.99999994f,
                               -0.99999994f, 0.7071068f, 1e-30f, 0.9999f};
    Random rng(7);
    for (int i = 0; i < 40000; ++i) args.push_back(rng.Range(-1.0f, 1.0f));
    for (float c : args)
        EXPECT_TRUE(
            Close(AcosDeg(c), std::acos(static_cast<double>(c)) * 180 / kPiD, "AcosDeg", c));
    EXPECT_EQ(AcosDeg(1), 0);
    EXPECT_EQ(AcosDeg(-1), 180);
    EXPECT_EQ(AcosDeg(0), 90);
    for (float bad : {1.0000001f, -1.0000001f, kInf, kNaN}) EXPECT_TRUE(std::isnan(AcosDeg(bad)));
}

// The bits every platform gives (each the float nearest the exact value): a change of a
// coefficient, of the reduction or of the order of the steps changes some of them.
TEST(DetMath, GivesTheseBitsEverywhere) {
    struct Case {
        const char* what;
        float got;
        uint32_t bits;
    };
    const Case cases[] = {{"SinDeg(44.9)", SinDeg(44.9f), 0x3f34b400},
                          {"CosDeg(44.9)", CosDeg(44.9f), 0x3f3555c2},
                          {"SinDeg(-123.25)", SinDeg(-123.25f), 0xbf5616d9},
                          {"CosDeg(1296000.7)", CosDeg(1296000.7f), 0x3f7ffa63},
                          {"Atan2Deg(0.3, -0.7)", Atan2Deg(0.3f, -0.7f), 0x431ccd29},
                          {"Atan2Deg(0.41421, 1)", Atan2Deg(0.41421f, 1), 0x41b3ffa4},
                          {"Atan2Deg(-0.9, 0.45)", Atan2Deg(-0.9f, 0.45f), 0xc27dbd63},
                          {"AcosDeg(0.1234)", AcosDeg(0.1234f), 0x42a5d2c2},
                          {"AcosDeg(-0.97)", AcosDeg(-0.97f), 0x4325ee1e}};
    for (const Case& k : cases)
        EXPECT_EQ(Bits(k.got), k.bits)
            << k.what << " = " << k.got << ", bits " << std::hex << Bits(k.got);
}

}  // namespace
}  // namespace wm
