/*
 * Keeps a track for each finger contact and moves it through its phases as events arrive and
 * frames begin. Move and Lift look up a contact that is still down by device and finger; once
 * lifted, a track no longer matches but stays listed until its end has been shown. BeginFrame has
 * to run before the frame's events are fed in, because it retires the previous frame's phases and
 * would turn a fresh Began or Moved into Stationary.
 */
#include "platform/input/touch_tracker.hpp"

#include "platform/core/assert.hpp"

namespace wm {

namespace {
bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }
}  // namespace

void TouchTracker::BeginFrame() {
    // Compacts in place, so the order of first contact survives. This must come before the loop
    // below: a held-back lift that becomes Ended there would otherwise be dropped before it was
    // shown.
    size_t kept = 0;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (IsOver(tracks_[i].touch.phase)) continue;
        if (kept != i) tracks_[kept] = tracks_[i];
        ++kept;
    }
    tracks_.resize(kept);

    for (Track& t : tracks_) {
        if (t.liftPending) {
            t.liftPending = false;
            t.touch.phase = t.liftPhase;
            t.touch.position = t.liftPos;
        } else if (t.touch.phase == TouchPhase::Began || t.touch.phase == TouchPhase::Moved) {
            t.touch.phase = TouchPhase::Stationary;
        }
    }
}

void TouchTracker::Down(int64_t device, int64_t finger, Vec2 pos) {
    // A second down without an up means the up was lost; the old contact cannot continue.
    if (Track* old = FindDown(device, finger)) Lift(device, finger, old->touch.position, true);

    Track t;
    // A lost contact cancelled above is still in the list, so the new one gets a different id.
    t.touch = Touch{LowestFreeId(), TouchPhase::Began, pos};
    t.device = device;
    t.finger = finger;
    tracks_.push_back(t);
}

void TouchTracker::Move(int64_t device, int64_t finger, Vec2 pos) {
    Track* t = FindDown(device, finger);
    if (!t) return;  // a finger that went down before we started listening
    t->touch.position = pos;
    // Began wins within its frame so that the game never misses the first contact.
    if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
}

void TouchTracker::Lift(int64_t device, int64_t finger, Vec2 pos, bool cancelled) {
    Track* t = FindDown(device, finger);
    if (!t) return;
    t->down = false;
    TouchPhase phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    if (t->touch.phase == TouchPhase::Began) {
        t->liftPending = true;
        t->liftPhase = phase;
        t->liftPos = pos;
    } else {
        t->touch.phase = phase;
        t->touch.position = pos;
    }
}

void TouchTracker::CancelAll() {
    // Lift changes fields of a track but adds and removes none, so the reference and the index
    // stay valid.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const Track& t = tracks_[i];
        if (t.down) Lift(t.device, t.finger, t.touch.position, true);
    }
}

const Touch& TouchTracker::At(int index) const {
    WM_ASSERT(index >= 0 && index < Count(), "touch index out of range");
    return tracks_[static_cast<size_t>(index)].touch;
}

// The pointer leads into tracks_, so do not keep it across Down or BeginFrame, which can move or
// drop tracks.
const Touch* TouchTracker::Find(int fingerId) const {
    for (const Track& t : tracks_)
        if (t.touch.fingerId == fingerId) return &t.touch;
    return nullptr;
}

TouchTracker::Track* TouchTracker::FindDown(int64_t device, int64_t finger) {
    for (Track& t : tracks_)
        if (t.down && t.device == device && t.finger == finger) return &t;
    return nullptr;
}

// Tries 0, 1, 2 and so on against the whole list, ended touches included: with 0 and 2 taken it
// returns 1.
int TouchTracker::LowestFreeId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const Track& t : tracks_) used = used || t.touch.fingerId == id;
        if (!used) return id;
    }
}

}  // namespace wm
