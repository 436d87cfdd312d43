#pragma once
// A headless scene with a fixed 1/60 s step (or a split clock, see split_clock.hpp), for
// tests that drive frames by hand.
#include "platform/input/input.hpp"
#include "platform/random/random.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "support/split_clock.hpp"

namespace wm::test {

class TestScene {
  public:
    explicit TestScene(uint64_t seed = 7) : random(seed) {
        time.SetFixedStep(1.0f / 60.0f);
        SceneServices s;
        s.time = &time;
        s.input = &input;
        s.random = &random;
        scene = std::make_unique<Scene>(s);
    }
    // Frames of `frame` seconds whose smoothed frame time reads `smoothed` instead.
    void UseSplitClock(float frame = kSplitFrame, float smoothed = kSplitSmooth) {
        time.SetFixedStep(frame);
        time.PinSmoothDelta(smoothed);
    }
    // One whole frame: the clock, then the scene's own list of phases (nothing is drawn).
    void Frame() {
        time.BeginFrame(0);
        scene->RunFrame();
        input.BeginFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    Scene& operator*() { return *scene; }
    Scene* operator->() { return scene.get(); }

    Time time;
    Input input;
    Random random;
    std::unique_ptr<Scene> scene;
};

}  // namespace wm::test
