#pragma once
// The keys the engine reports, by their place on the keyboard (a US layout's names), whatever
// the layout types there. The input layer maps the platform's key codes onto these; keys not
// listed here are not reported.
#include <cstdint>

namespace wm {

enum class Key : uint8_t {
    Unknown,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Return, Escape, Backspace, Tab, Space,
    Insert, Delete, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    // clang-format on
    Count
};

}  // namespace wm
