/*
 * Folds controller events into per-pad button flags and axis values, and answers questions across
 * all pads. BeginFrame must run before a frame's events, as it clears the Down and Up bits they
 * set. A removed pad stays in pads_ until the next BeginFrame so that its Ups can be read.
 */
#include "platform/input/gamepads.hpp"

#include <cmath>

namespace wm {

void Gamepads::BeginFrame() {
    size_t kept = 0;
    for (size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].gone) continue;
        // Kept pads slide down over the gone ones in order: with pad 1 gone, pad 2 moves from
        // index 1 to 0.
        if (kept != i) pads_[kept] = pads_[i];
        ++kept;
    }
    pads_.resize(kept);
    for (Pad& p : pads_)
        for (uint8_t& b : p.buttons) b &= kHeld;
}

Gamepads::Pad* Gamepads::Find(int32_t pad) {
    // Gone entries are skipped, so an id that returns within the same frame gets a fresh entry.
    for (Pad& p : pads_)
        if (p.id == pad && !p.gone) return &p;
    return nullptr;
}

Gamepads::Pad& Gamepads::FindOrAdd(int32_t pad) {
    if (Pad* p = Find(pad)) return *p;
    // This may move the pads in memory, so no Pad pointer or reference may be kept across it.
    pads_.push_back({});
    pads_.back().id = pad;
    return pads_.back();
}

void Gamepads::Added(int32_t pad) { FindOrAdd(pad); }

void Gamepads::Removed(int32_t pad) {
    Pad* p = Find(pad);
    if (!p) return;
    for (uint8_t& b : p->buttons) {
        if (b & kHeld) b = kUp;
    }
    p->axes = {};
    p->gone = true;
}

// A button event from a pad not yet announced adds it: SDL may deliver the pad's first input
// before its added event when it was plugged in while the game started.
void Gamepads::Button(int32_t pad, PadButton b, bool down) {
    // Checked before FindOrAdd, so an unmapped button adds no pad.
    if (b >= PadButton::Count) return;
    uint8_t& f = FindOrAdd(pad).buttons[static_cast<size_t>(b)];
    if (down) {
        // A press and release within one frame leave Down and Up set without Held, so a quick tap
        // is not lost.
        if (!(f & kHeld)) f |= kDown;
        f |= kHeld;
    } else {
        if (f & kHeld) f |= kUp;
        f &= static_cast<uint8_t>(~kHeld);
    }
}

void Gamepads::Axis(int32_t pad, PadAxis a, float value) {
    if (a >= PadAxis::Count) return;
    bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
    float lo = trigger ? 0.0f : -1.0f;
    float v = std::fmin(1.0f, std::fmax(lo, value));
    // The platform's sticks point y down; ours point up like the screen's y.
    if (a == PadAxis::LeftY || a == PadAxis::RightY) v = -v;
    FindOrAdd(pad).axes[static_cast<size_t>(a)] = v;
}

int Gamepads::Count() const {
    int n = 0;
    for (const Pad& p : pads_) n += p.gone ? 0 : 1;
    return n;
}

bool Gamepads::Any(PadButton b, uint8_t bit) const {
    if (b >= PadButton::Count) return false;
    for (const Pad& p : pads_)
        if (p.buttons[static_cast<size_t>(b)] & bit) return true;
    return false;
}

float Gamepads::AxisValue(PadAxis a) const {
    if (a >= PadAxis::Count) return 0;
    float best = 0;
    for (const Pad& p : pads_) {
        float v = p.axes[static_cast<size_t>(a)];
        // Compared by size but returned with its sign: -0.8 wins over 0.5.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

Vec2 Gamepads::Stick(PadAxis x, PadAxis y) const {
    Vec2 best;
    float bestLen = 0;
    for (const Pad& p : pads_) {
        Vec2 v{p.axes[static_cast<size_t>(x)], p.axes[static_cast<size_t>(y)]};
        // Squared lengths order the same as lengths: (0.6, 0.6) gives 0.72 and beats (0.8, 0) with
        // 0.64.
        float len = v.x * v.x + v.y * v.y;
        if (len > bestLen) {
            best = v;
            bestLen = len;
        }
    }
    return best;
}

}  // namespace wm
