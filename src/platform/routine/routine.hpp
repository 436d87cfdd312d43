#pragma once
// Routines: functions that run across frames (C++20 coroutines). A routine is hosted by a
// behaviour, starts at once and runs until its first wait:
//
//   Routine Blink(Light* l) { for (;;) { l->Toggle(); co_await WaitSeconds{0.5f}; } }
//   RoutineHandle h = scene().routines().Start(this, Blink(light));
//
// It stops when it returns, when stopped by handle, or when its host is disabled by
// deactivation or destroyed. Delayed calls run a function once after some seconds and are
// cancelled only with their host's destruction.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine/coroutine.hpp"
#include "platform/scene/ref.hpp"

namespace wm {

class Behaviour;
class Scene;

struct WaitFrame {};
struct WaitSeconds {
    float seconds = 0;
};
struct WaitEndOfFrame {};

enum class WaitKind : uint8_t { Frame, Seconds, EndOfFrame };

class Routine {
  public:
    struct promise_type {
        WaitKind kind = WaitKind::Frame;
        float seconds = 0;
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        co::suspend_always await_transform(WaitFrame) {
            kind = WaitKind::Frame;
            return {};
        }
        co::suspend_always await_transform(WaitSeconds w) {
            kind = WaitKind::Seconds;
            seconds = w.seconds;
            return {};
        }
        co::suspend_always await_transform(WaitEndOfFrame) {
            kind = WaitKind::EndOfFrame;
            return {};
        }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_ = nullptr;
};

// Identifies a started routine; zero means none. Stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class RoutineScheduler {
  public:
    explicit RoutineScheduler(Scene& scene) : scene_(scene) {}
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour* host, Routine routine);
    void Stop(RoutineHandle h);
    void StopAllRoutines(Behaviour* host);
    bool IsRunning(RoutineHandle h) const;

    void Invoke(Behaviour* host, std::string name, float seconds, std::function<void()> fn);
    void CancelInvoke(Behaviour* host, std::string_view name);
    bool IsInvoking(Behaviour* host, std::string_view name) const;

    void ResumeFrame();                // after the per-frame calls
    void ResumeEndOfFrame();           // after drawing
    void ForgetHost(Behaviour* host);  // the host is being destroyed
    void Clear();
    size_t RoutineCount() const;
    size_t InvokeCount() const { return invokes_.size(); }

  private:
    struct Entry {
        uint64_t id;
        Ref<Behaviour> host;
        Routine::Handle h;
        uint64_t readyFrame;  // waits for a frame: resume from this frame on
        double wakeTime;      // waits for seconds: resume once time reaches this
        bool running = false;
        bool dead = false;
    };
    struct Pending {
        Ref<Behaviour> host;
        std::string name;
        double at;
        std::function<void()> fn;
    };
    bool Due(const Entry& e, WaitKind phase, uint64_t frame, double now) const;
    void ResumeDue(WaitKind phase);  // Frame: the frame phase's waits; EndOfFrame: its own
    void Run(Entry& e);
    void Park(Entry& e);
    void Compact();

    Scene& scene_;
    std::vector<Entry> entries_;
    std::vector<Pending> invokes_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace wm
