#pragma once
// Turns the platform's finger events into the per-frame touch list of Input. Fingers are keyed
// by (device, platform finger id); positions are already in screen pixels here.
//
// Frame rule: every touch is reported for at least one frame in each phase it reached. A
// finger that goes down and up within one frame is reported as Began in that frame (at the
// down position) and as Ended in the next (at the up position), then leaves the list. A touch
// that ends or is cancelled after it was already reported shows that phase at once.
#include <cstdint>
#include <vector>

#include "platform/input/touch.hpp"

namespace wm {

class TouchTracker {
  public:
    // Applies the lifts held back from the previous frame, turns Began/Moved into Stationary
    // and drops the touches whose Ended/Cancelled frame is over.
    void BeginFrame();

    void Down(int64_t device, int64_t finger, Vec2 pos);
    void Move(int64_t device, int64_t finger, Vec2 pos);
    void Lift(int64_t device, int64_t finger, Vec2 pos, bool cancelled);
    // Cancels every finger still down (the platform will not tell us when they lift).
    void CancelAll();

    int Count() const { return static_cast<int>(tracks_.size()); }
    const Touch& At(int index) const;
    const Touch* Find(int fingerId) const;

  private:
    struct Track {
        Touch touch;
        int64_t device = 0;
        int64_t finger = 0;
        bool down = true;          // no up or cancel seen yet
        bool liftPending = false;  // lifted in the frame it began; shown next frame
        TouchPhase liftPhase = TouchPhase::Ended;
        Vec2 liftPos;
    };

    Track* FindDown(int64_t device, int64_t finger);
    int LowestFreeId() const;

    std::vector<Track> tracks_;  // order of first contact
};

}  // namespace wm
