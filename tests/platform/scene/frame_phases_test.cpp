// The phases of one frame, in the one order the shell and the test scene both run them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/body.hpp"
#include "platform/physics/collider.hpp"
#include "support/test_scene.hpp"

namespace wm {
namespace {

std::vector<std::string> gLog;

// Logs a line in whichever phase calls it, and asks for one destruction in mid-frame and one at
// its end, so that the log and the two references show when destruction runs.
class PhaseProbe : public Cloneable<PhaseProbe> {
  public:
    Ref<SceneObject> goesInUpdate, goesAtEndOfFrame;
    int updates = 0;

    void OnStart() override {
        // Both routines run at once up to their first wait: EveryFrame then waits for frame 2 and
        // logs nothing in frame 1, while EveryEndOfFrame resumes in frame 1 itself.
        scene().routines().Start(this, EveryFrame());
        scene().routines().Start(this, EveryEndOfFrame());
    }
    void OnUpdate() override {
        gLog.push_back("update");
        // Only the first update destroys and schedules; with a delay of 0 the call still runs in
        // this frame, after the update.
        if (++updates == 1) {
            scene().Destroy(goesInUpdate.get());
            scene().routines().Invoke(this, "call", 0, [] { gLog.push_back("delayed call"); });
        }
    }
    void OnTriggerEnter(Collider&) override { gLog.push_back("trigger"); }

  private:
    Routine EveryFrame() {
        for (;;) {
            co_await WaitFrame{};
            gLog.push_back("routine");
        }
    }
    Routine EveryEndOfFrame() {
        for (;;) {
            co_await WaitEndOfFrame{};
            gLog.push_back("end of frame");
            // OnUpdate has already counted this frame, so the test holds in frame 1 only.
            if (updates == 1) scene().Destroy(goesAtEndOfFrame.get());
        }
    }
};

class FramePhases : public ::testing::Test {
  protected:
    FramePhases() {
        // The log is global and would otherwise carry lines over from the test before.
        gLog.clear();
        // Neither object is given a position, so the two circles coincide and the first frame
        // reports the entry.
        SceneObject* mover = ts->CreateObject("mover");
        mover->AddComponent<KinematicBody>();
        mover->AddComponent<CircleCollider>()->SetRadius(1);
        probe = mover->AddComponent<PhaseProbe>();
        SceneObject* zone = ts->CreateObject("zone");
        auto* trigger = zone->AddComponent<CircleCollider>();
        trigger->SetRadius(1);
        trigger->SetTrigger(true);
        probe->goesInUpdate = ts->CreateObject("goes in update");
        probe->goesAtEndOfFrame = ts->CreateObject("goes at the end of the frame");
    }
    // One frame as the shell runs it, with a drawing step that notes what it sees.
    void DrawnFrame() {
        ts.time.BeginFrame(0);
        ts->RunFrame(
            [this] { gLog.push_back(probe->goesInUpdate ? "draw, doomed still there" : "draw"); });
    }
    test::TestScene ts;
    PhaseProbe* probe = nullptr;
};

TEST_F(FramePhases, PhysicsBehavioursRoutinesDestructionDrawingEndOfFrameDestruction) {
    DrawnFrame();
    // The plain "draw" shows that goesInUpdate was already gone when drawing began.
    EXPECT_EQ(gLog, (std::vector<std::string>{"trigger", "update", "delayed call", "draw",
                                              "end of frame"}));
    EXPECT_FALSE(probe->goesInUpdate);
    EXPECT_FALSE(probe->goesAtEndOfFrame) << "destruction runs again after the end of frame";

    gLog.clear();
    DrawnFrame();
    // The circles already overlapped, so no new entry is reported, and updates is now 2, so
    // nothing is scheduled; the routine waiting since frame 1 resumes after the update.
    EXPECT_EQ(gLog, (std::vector<std::string>{"update", "routine", "draw", "end of frame"}));
}

TEST_F(FramePhases, TheTestSceneRunsTheSameListWithoutDrawing) {
    ts.Frame();
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"trigger", "update", "delayed call", "end of frame"}));
    EXPECT_FALSE(probe->goesAtEndOfFrame);
    gLog.clear();
    ts.Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"update", "routine", "end of frame"}));
}

}  // namespace
}  // namespace wm
