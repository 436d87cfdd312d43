/*
 * Checks when routines and delayed calls run and what ends them. The tests put a Host on a fresh
 * object and step the scene by whole frames; coroutines append to the host's marks between waits,
 * so the list shows how far they got, while delayed calls raise a counter. Both belong to the host
 * they are started on, and go when it is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/test_scene.hpp"

namespace wm {
namespace {

class Host : public Cloneable<Host> {
  public:
    std::vector<uint64_t> marks;
};

Routine FrameSteps(Host* h, Time* t) {
    h->marks.push_back(t->FrameCount());
    co_await WaitFrame{};
    h->marks.push_back(t->FrameCount());
    co_await WaitSeconds{0.5f};
    h->marks.push_back(t->FrameCount());
    co_await WaitEndOfFrame{};
    // The added 1000 tells this mark from the one before it, which carries the same frame number.
    h->marks.push_back(t->FrameCount() + 1000);
}

Routine Forever(Host* h) {
    for (;;) {
        h->marks.push_back(1);
        co_await WaitFrame{};
    }
}

class RoutineTest : public ::testing::Test {
  protected:
    // Also leaves the object in obj, through which the tests deactivate or destroy the host.
    Host* MakeHost() {
        obj = ts->CreateObject("host");
        return obj->AddComponent<Host>();
    }
    test::TestScene ts;
    SceneObject* obj = nullptr;
};

TEST_F(RoutineTest, WaitsForFramesSecondsAndEndOfFrame) {
    Host* h = MakeHost();
    ts.Frame();  // frame 1
    ts->routines().Start(h, FrameSteps(h, &ts.time));
    ASSERT_EQ(h->marks.size(), 1u) << "a routine runs at once up to its first wait";
    EXPECT_EQ(h->marks[0], 1u);
    ts.Frame();  // frame 2
    ASSERT_EQ(h->marks.size(), 2u);
    EXPECT_EQ(h->marks[1], 2u);
    // Half a second of 1/60 s frames: 30 frames after frame 2.
    ts.Frames(29);
    EXPECT_EQ(h->marks.size(), 2u);
    ts.Frame();
    ASSERT_EQ(h->marks.size(), 4u) << "the end-of-frame wait ends in the same frame";
    EXPECT_EQ(h->marks[2], 32u);
    EXPECT_EQ(h->marks[3], 1032u);
    EXPECT_EQ(ts->routines().RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopsByHandleDeactivationAndDestruction) {
    Host* h = MakeHost();
    RoutineHandle r = ts->routines().Start(h, Forever(h));
    ts.Frames(2);
    // One mark from the start itself and one from each of the two frames.
    EXPECT_EQ(h->marks.size(), 3u);
    ts->routines().Stop(r);
    ts.Frames(2);
    EXPECT_EQ(h->marks.size(), 3u);
    EXPECT_FALSE(ts->routines().IsRunning(r));

    ts->routines().Start(h, Forever(h));
    obj->SetActive(false);
    ts.Frames(2);
    // The new routine made the fourth mark inside Start, before the deactivation; the two frames
    // add none.
    EXPECT_EQ(h->marks.size(), 4u) << "deactivating the host ends its routines";
    obj->SetActive(true);
    EXPECT_FALSE(ts->routines().Start(nullptr, Forever(h)));

    ts->routines().Start(h, Forever(h));
    ts->Destroy(obj);
    ts.Frames(2);
    EXPECT_EQ(ts->routines().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRunOnceAfterTheirTime) {
    Host* h = MakeHost();
    int calls = 0;
    ts.Frame();
    ts->routines().Invoke(h, "Restart", 0.1f, [&] { ++calls; });
    EXPECT_TRUE(ts->routines().IsInvoking(h, "Restart"));
    ts.Frames(5);
    // At 1/60 s a frame, 0.1 s is six frames: five are too few, seven are enough.
    EXPECT_EQ(calls, 0);
    ts.Frames(2);
    EXPECT_EQ(calls, 1);
    ts.Frames(10);
    EXPECT_EQ(calls, 1);
    ts->routines().Invoke(h, "Later", 1, [&] { ++calls; });
    ts->routines().CancelInvoke(h, "Later");
    // Seventy frames pass the one second at which the cancelled call was due.
    ts.Frames(70);
    EXPECT_EQ(calls, 1);
    ts->routines().Invoke(h, "Gone", 0.1f, [&] { ++calls; });
    ts->Destroy(obj);
    ts.Frames(20);
    EXPECT_EQ(calls, 1) << "a delayed call dies with its host";
}

TEST_F(RoutineTest, RoutineStoppingItsOwnHostIsSafe) {
    Host* h = MakeHost();
    struct Ctx {
        SceneObject* obj;
    } ctx{obj};
    auto selfStop = [](Host* host, Ctx* c) -> Routine {
        host->marks.push_back(1);
        co_await WaitFrame{};
        // The coroutine is still executing here, so it carries on to its next wait: 2 is marked,
        // but it is never resumed to mark 3.
        c->obj->SetActive(false);  // ends this very routine while it runs
        host->marks.push_back(2);
        co_await WaitFrame{};
        host->marks.push_back(3);
    };
    ts->routines().Start(h, selfStop(h, &ctx));
    ts.Frames(3);
    EXPECT_EQ(h->marks, (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(ts->routines().RoutineCount(), 0u);
}

}  // namespace
}  // namespace wm
