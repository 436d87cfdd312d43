#pragma once
// The connected game controllers, from the platform's controller events: which are plugged
// in, and per frame which buttons went down or up and where the axes stand. Pads come and go
// while the game runs; a pad that leaves lets go of its buttons (an Up in that frame) and of
// its axes. The game sees all pads as one: a button is held while any pad holds it, and an
// axis reads the pad that pushes it furthest.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/input/gamepad.hpp"
#include "platform/math/vec.hpp"

namespace wm {

class Gamepads {
  public:
    // Clears this frame's downs and ups; drops the pads that left in the frame before.
    void BeginFrame();

    void Added(int32_t pad);
    void Removed(int32_t pad);
    void Button(int32_t pad, PadButton b, bool down);
    // value in the pad's own range: -1..1, triggers 0..1 (y as the platform reports it: down).
    void Axis(int32_t pad, PadAxis a, float value);

    int Count() const;
    bool Held(PadButton b) const { return Any(b, kHeld); }
    bool Down(PadButton b) const { return Any(b, kDown); }
    bool Up(PadButton b) const { return Any(b, kUp); }
    // The raw axis (no dead zone), y up, of the pad that pushes it furthest.
    float AxisValue(PadAxis a) const;
    // Both axes of one stick, from the pad whose stick is pushed furthest (a stick is never
    // half one pad's and half another's).
    Vec2 Stick(PadAxis x, PadAxis y) const;

  private:
    static constexpr uint8_t kHeld = 1, kDown = 2, kUp = 4;
    struct Pad {
        int32_t id = 0;
        bool gone = false;  // removed this frame: its ups still show
        std::array<uint8_t, static_cast<size_t>(PadButton::Count)> buttons{};
        std::array<float, static_cast<size_t>(PadAxis::Count)> axes{};
    };
    Pad* Find(int32_t pad);
    Pad& FindOrAdd(int32_t pad);
    bool Any(PadButton b, uint8_t bit) const;

    std::vector<Pad> pads_;
};

}  // namespace wm
