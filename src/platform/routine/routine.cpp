/*
 * Runs coroutines and delayed calls on behalf of host behaviours, timed by the scene's clock.
 * Start runs a routine at once up to its first wait; ResumeFrame and ResumeEndOfFrame later wake
 * those that are due, and a routine that comes back from a run is either parked or destroyed.
 * Routine code may call back into the scheduler, so entries are found again by id after a run, and
 * a stopped entry is first marked dead and later dropped by Compact.
 */
#include "platform/routine/routine.hpp"

#include <algorithm>

#include "platform/scene/component.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"

namespace wm {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e.h && !e.running) e.h.destroy();
    entries_.clear();
    invokes_.clear();
}

// Takes the coroutine over from the Routine, so each path from here must destroy it or store it.
// The handle returned may belong to a routine that has already ended.
RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!host || !host->IsActiveAndEnabled()) {
        // A routine cannot start on an inactive host.
        h.destroy();
        return {};
    }
    uint64_t id = nextId_++;
    entries_.push_back({id, Ref<Behaviour>(host), h, 0, 0});
    Run(entries_.back());
    return {id};
}

void RoutineScheduler::Run(Entry& e) {
    // The vector may grow while the routine runs; keep the id and find the entry again.
    uint64_t id = e.id;
    Routine::Handle h = e.h;
    e.running = true;
    ++depth_;
    h.resume();
    --depth_;
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& x) { return x.id == id; });
    if (it == entries_.end()) return;
    it->running = false;
    // Stop cannot destroy a coroutine that is executing, so it only sets dead; the destroy happens
    // here, once resume has returned.
    if (h.done() || it->dead) {
        h.destroy();
        it->h = nullptr;
        it->dead = true;
    } else {
        Park(*it);
    }
    if (depth_ == 0) Compact();
}

// Waking needs a later frame even for a wait of 0 seconds. Parked at frame 100 and time 2.0 with
// 0.5 seconds to wait, a routine gets readyFrame 101 and wakeTime 2.5.
void RoutineScheduler::Park(Entry& e) {
    const auto& p = e.h.promise();
    const Time& t = scene_.time();
    e.readyFrame = t.FrameCount() + 1;
    e.wakeTime = p.kind == WaitKind::Seconds ? t.TimeSinceStart() + p.seconds : 0;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        if (e.id != handle.id || e.dead) continue;
        e.dead = true;
        if (!e.running && e.h) {
            e.h.destroy();
            e.h = nullptr;
        }
    }
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAllRoutines(Behaviour* host) {
    for (auto& e : entries_) {
        if (e.dead || e.host.get() != host) continue;
        e.dead = true;
        if (!e.running && e.h) {
            e.h.destroy();
            e.h = nullptr;
        }
    }
    if (depth_ == 0) Compact();
}

// StopAllRoutines leaves delayed calls pending, so they are removed here as well.
void RoutineScheduler::ForgetHost(Behaviour* host) {
    StopAllRoutines(host);
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [host](const Pending& p) { return p.host.get() == host; }),
                   invokes_.end());
}

// Dead entries may linger until Compact, so being in the list is not enough.
bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    for (const auto& e : entries_)
        if (e.id == h.id) return !e.dead;
    return false;
}

size_t RoutineScheduler::RoutineCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.dead ? 0 : 1;
    return n;
}

void RoutineScheduler::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.dead && !e.running; }),
                   entries_.end());
}

// A routine is due in the frame phase once its frame has come (and, waiting for seconds, its
// time); in the end-of-frame phase whenever it waits for the end of the frame.
bool RoutineScheduler::Due(const Entry& e, WaitKind phase, uint64_t frame, double now) const {
    if (e.dead || e.running || !e.h) return false;
    WaitKind k = e.h.promise().kind;
    // No frame check here: a routine that starts waiting during a frame may wake at the end of
    // that same frame.
    if (phase == WaitKind::EndOfFrame) return k == WaitKind::EndOfFrame;
    if (k == WaitKind::EndOfFrame || frame < e.readyFrame) return false;
    // With wakeTime 2.5, a clock of 2.4999995 counts as reached.
    return k != WaitKind::Seconds || now + kTimeEpsilon >= e.wakeTime;
}

// The routines due now are picked first: those started or parked while others run wait for
// the next time their phase comes round.
void RoutineScheduler::ResumeDue(WaitKind phase) {
    const Time& t = scene_.time();
    uint64_t frame = t.FrameCount();
    double now = t.TimeSinceStart();
    std::vector<uint64_t> due;
    for (const auto& e : entries_)
        if (Due(e, phase, frame, now)) due.push_back(e.id);
    for (uint64_t id : due) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id](const Entry& x) { return x.id == id; });
        if (it == entries_.end() || it->dead) continue;
        // A routine whose host has gone is destroyed without running again.
        if (!it->host) {
            it->dead = true;
            it->h.destroy();
            it->h = nullptr;
            continue;
        }
        Run(*it);
    }
    Compact();
}

void RoutineScheduler::ResumeFrame() {
    ResumeDue(WaitKind::Frame);

    // Delayed calls whose time has come, in the order they were made.
    double now = scene_.time().TimeSinceStart();
    // Ready calls leave invokes_ before the first one runs, since a call may add or cancel others.
    // What it adds waits for a later ResumeFrame, and CancelInvoke no longer reaches those already
    // taken out.
    std::vector<Pending> ready;
    for (size_t i = 0; i < invokes_.size();) {
        if (!invokes_[i].host) {
            invokes_.erase(invokes_.begin() + static_cast<long>(i));
        } else if (invokes_[i].at <= now + kTimeEpsilon) {
            ready.push_back(std::move(invokes_[i]));
            invokes_.erase(invokes_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // An earlier call may have removed this one's host, so it is tested again.
    for (auto& p : ready)
        if (p.host) p.fn();
}

void RoutineScheduler::ResumeEndOfFrame() { ResumeDue(WaitKind::EndOfFrame); }

// fn does not run from here, even for 0 seconds; it waits for ResumeFrame. Names need not be
// unique: CancelInvoke removes each match of host and name.
void RoutineScheduler::Invoke(Behaviour* host, std::string name, float seconds,
                              std::function<void()> fn) {
    invokes_.push_back({Ref<Behaviour>(host), std::move(name),
                        scene_.time().TimeSinceStart() + seconds, std::move(fn)});
}

void RoutineScheduler::CancelInvoke(Behaviour* host, std::string_view name) {
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(),
                       [&](const Pending& p) { return p.host.get() == host && p.name == name; }),
        invokes_.end());
}

bool RoutineScheduler::IsInvoking(Behaviour* host, std::string_view name) const {
    for (const auto& p : invokes_)
        if (p.host.get() == host && p.name == name) return true;
    return false;
}

}  // namespace wm
