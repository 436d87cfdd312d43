#include "platform/math/det_math.hpp"

namespace wm::det_math_detail {

double FoldHugeDegrees(float degrees) {
    uint32_t bits = 0;
    std::memcpy(&bits, &degrees, sizeof bits);
    const uint32_t exponent = (bits >> 23) & 0xff;
    if (exponent == 0xff) return static_cast<double>(degrees - degrees);  // NaN
    // The 24-bit mantissa times 2^e, e >= 1: the remainder of 360 from integers, 2^e mod 360
    // by doubling.
    const uint64_t mantissa = (bits & 0x7fffffu) | 0x800000u;
    uint64_t power = 1;
    for (uint32_t e = 127 + 23; e < exponent; ++e) power = power * 2 % 360;
    double r = static_cast<double>(mantissa * power % 360);
    if (r > 180) r -= 360;
    return (bits >> 31) ? -r : r;
}

}  // namespace wm::det_math_detail
