// The pilot of --bot on the real game, headless and seeded: it moves the pointer a few times a
// second and the player's worm follows it through the game's own mouse path; it steers clear
// of another worm's body laid across its way and of the walls, lets go of the mouse outside a
// match, and eats far faster than a mouse left alone.
#include "program/bot_pilot.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "arena/worm_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "support/headless_game.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

// Counter-clockwise degrees from one direction to another, -180..180.
float TurnDegrees(Vec2 from, Vec2 to) {
    return std::atan2(Cross(from, to), Dot(from, to)) * kRad2Deg;
}

// Where a pointer at `p` lands: the engine takes it as the whole pixel a device reports.
Vec2 AsReported(Vec2 p) {
    return {std::round(p.x), 719 - std::round(719 - p.y)};  // rows counted from the top
}

class PilotTest : public ::testing::Test {
  protected:
    explicit PilotTest(uint64_t seed = 7, bool splitClock = false)
        : g(seed, /*autoplay=*/true, /*touch=*/false, /*bot=*/true), splitClock_(splitClock) {}

    void SetUp() override {
        ASSERT_TRUE(g.ok);
        if (splitClock_) g.UseSplitClock();
        arena = g.game().arena.get();
        camera = g.game().camera.get();
        pilot = g.program->pilot();
        ASSERT_TRUE(pilot);
        // Runs right after the pilot's hook, before the scene moves anything: a sight taken
        // now holds the head where it is.
        g.app->AddFrameHook([this] {
            const Worm* p = arena->PlayerWorm();
            glanced = p && pilot->Sight().head == p->Head()->Position().xy();
        });
        // The match starts in the second frame's hook, and the pilot glances at once.
        g.Frames(2);
        ASSERT_TRUE(glanced);
        player = arena->PlayerWorm();
        ASSERT_TRUE(player);
    }
    Input& input() { return g.app->input(); }
    Scene& scene() { return g.app->scene(); }

    // Runs frames until the pilot next glances; their count.
    int UntilGlance(int limit = 100) {
        for (int n = 1; n <= limit; ++n) {
            g.Frames(1);
            if (glanced) return n;
        }
        return -1;
    }
    // The player's head at `at` heading `up`, its body straight behind it, its spawn
    // protection over; the camera over it.
    void PlacePlayer(Vec2 at, Vec2 up) {
        SceneObject* head = player->Head();
        head->SetUp(Vec3(up, 0));
        head->SetPosition(Vec3(at, 0));
        for (size_t i = 0; i < player->TailPos.size(); ++i)
            player->TailPos[i] = Vec3(at - up * (player->Density * static_cast<float>(i + 1)), 0);
        player->SyncTailCollider();
        player->LookatPos = Vec3(up, 0);
        player->SpawnTime = 3;
        camera->object()->SetPosition({at.x, at.y, camera->object()->Position().z});
    }

    test::HeadlessGame g;
    WormManager* arena = nullptr;
    Camera* camera = nullptr;
    BotPilot* pilot = nullptr;
    Worm* player = nullptr;
    bool glanced = false;  // the pilot took a look in the last frame

  private:
    bool splitClock_;
};

TEST_F(PilotTest, GlancesEvery18FramesAndLeavesThePointerWhereItPutIt) {
    // 0.3 s are 18 frames of 1/60 s: summed in single precision, a hair over 0.3.
    Vec2 put = input().MousePosition();
    EXPECT_EQ(put, AsReported(pilot->Pointer()));
    for (int glance = 1; glance <= 10; ++glance) {
        SCOPED_TRACE(glance);
        for (int frame = 1; frame < 18; ++frame) {
            g.Frames(1);
            ASSERT_FALSE(glanced) << "frame " << frame << ": no new look";
            ASSERT_EQ(input().MousePosition(), put) << "frame " << frame << ": the pointer stays";
        }
        g.Frames(1);
        ASSERT_TRUE(glanced) << "the 18th frame looks again";
        put = input().MousePosition();
        EXPECT_EQ(put, AsReported(pilot->Pointer()));
    }
}

class PilotOnSplitClock : public PilotTest {
  protected:
    PilotOnSplitClock() : PilotTest(7, /*splitClock=*/true) {}
};

TEST_F(PilotOnSplitClock, GlancesByFrameTime) {
    // Frames of 1/64 s, the smoothed clock at 1/16 s: 0.3 s of frame time is 19.2 frames.
    for (int glance = 0; glance < 5; ++glance) EXPECT_EQ(UntilGlance(), 20);
}

TEST_F(PilotTest, ThePointerPointsTheWayItChoseAndTheWormTurnsThatWay) {
    // Seen from inside a frame hook that runs right after the pilot's: the pointer, taken
    // back onto the arena through the camera, lies the aim's distance along the chosen way.
    int checked = 0;
    g.app->AddFrameHook([&] {
        if (!glanced) return;
        const Vec2 m = input().MousePosition();
        const Vec3 world = camera->ScreenToWorldPoint({m.x, m.y, -camera->object()->Position().z});
        const Vec2 aim = world.xy() - pilot->Sight().head;
        EXPECT_NEAR(aim.Length(), BotPilot::kAimShare * camera->OrthographicSize(), 0.02f);
        EXPECT_LT(Angle(aim, pilot->Choice().heading), 0.5f);
        ++checked;
    });
    // The game's own mouse path aims the worm at the pointer: off the way chosen by no more
    // than the head's step of that frame (it moves before it looks) makes at the aim's
    // distance. In the frames after, the pointer stays put on the screen while the head moves
    // and the camera follows.
    int turns = 0;
    for (int glance = 0; glance < 30; ++glance) {
        const BotChoice choice = pilot->Choice();
        const Vec2 before = pilot->Sight().heading;
        ASSERT_EQ(UntilGlance(), 18);
        Worm* p = arena->PlayerWorm();
        ASSERT_TRUE(p);
        EXPECT_LT(Angle(p->LookatPos.xy(), pilot->Choice().heading), 2) << "glance " << glance;
        // A turn asked for is made: by the next look the heading has come round that way.
        const float asked = TurnDegrees(before, choice.heading);
        if (std::fabs(asked) > 10) {
            SCOPED_TRACE(glance);
            const float made = TurnDegrees(before, pilot->Sight().heading);
            EXPECT_GT(made * asked, 0) << "the same way round";
            EXPECT_GT(std::fabs(made), std::fabs(asked) / 3);
            EXPECT_LT(Angle(pilot->Sight().heading, choice.heading), std::fabs(asked));
            ++turns;
        }
    }
    EXPECT_GT(turns, 0) << "some glance asked for a real turn";
    EXPECT_EQ(checked, 30);
}

// The longest ranked rival out of view, brought before the player's head: its head `right`
// units to the right of the player's way and `ahead` units in front, its body a straight line
// from there along `away` (seen from the player: +x to the right, +y ahead), its head facing
// the other way. A frozen rival moves no more.
Worm* LayRival(WormManager& arena, Worm& player, float right, float ahead, Vec2 away, bool frozen) {
    Worm* rival = nullptr;
    for (const auto& r : arena.Worms) {
        Worm* w = r.get();
        if (!w || w == &player || w->Visible) continue;
        if (!rival || w->TailPos.size() > rival->TailPos.size()) rival = w;
    }
    if (!rival) return nullptr;
    const Vec2 head = player.Head()->Position().xy();
    const Vec2 up = player.Head()->Up().xy().Normalized();
    const Vec2 toRight{up.y, -up.x};
    const Vec2 start = head + up * ahead + toRight * right;
    const Vec2 along = toRight * away.x + up * away.y;
    if (frozen) rival->MoveSpeed = 0;
    rival->Head()->SetUp(Vec3(-along, 0));
    rival->Head()->SetPosition(Vec3(start, 0));
    rival->TailCollider->object()->SetPosition(Vec3(start, 0));
    for (size_t i = 0; i < rival->TailPos.size(); ++i)
        rival->TailPos[i] = Vec3(start + along * (rival->Density * static_cast<float>(i)), 0);
    rival->SyncTailCollider();
    return rival;
}

// How near the player's head comes to a body: the gap between the head's trigger and the
// body's edge, negative when they overlap.
float Gap(const Worm& player, const Worm& body) {
    const Vec2 head = player.Head()->Position().xy();
    const float reach = player.Head()->GetComponent<CircleCollider>()->WorldRadius() +
                        body.TailCollider->EdgeRadius();
    float gap = 1e9f;
    for (const Vec3& p : body.TailPos) gap = std::min(gap, Distance(head, p.xy()) - reach);
    return gap;
}

TEST_F(PilotTest, SteersAwayFromABodyLaidAcrossItsWay) {
    // Just before a glance.
    g.Frames(17);
    // From half a unit right of the way to as far left as the rival is long.
    Worm* body = LayRival(*arena, *player, 0.5f, 3, {-1, 0}, /*frozen=*/true);
    ASSERT_TRUE(body);
    ASSERT_GT(body->TailPos.size(), 20u) << "a long body, reaching far to the left";
    const Ref<Worm> alive = player;
    ASSERT_EQ(UntilGlance(), 1);
    const BotSight& sight = pilot->Sight();
    ASSERT_FALSE(sight.bodies.empty()) << "the body is on the screen";
    const float look = BotCourse::LookAhead(sight);
    ASSERT_LT(BotCourse::ClearDistance(sight, sight.heading, look), look) << "it is in the way";
    EXPECT_GT(std::fabs(TurnDegrees(sight.heading, pilot->Choice().heading)), 30);
    EXPECT_GE(BotCourse::ClearDistance(sight, pilot->Choice().heading, look), look);
    // The worm goes round it with room to spare, and lives.
    float nearest = 1e9f;
    for (int frame = 0; frame < 5 * 60 && alive; ++frame) {
        g.Frames(1);
        if (alive) nearest = std::min(nearest, Gap(*alive, *body));
    }
    ASSERT_TRUE(alive);
    EXPECT_GT(nearest, 0.2f);
}

TEST_F(PilotTest, ARivalsHeadCountsWithTheWayItIsAboutToGo) {
    g.Frames(17);
    // A rival's head right of the way, heading across it, its body trailing off to the right:
    // the body is clear of the way, the second of travel ahead of its head is not.
    Worm* rival = LayRival(*arena, *player, 3, 2.5f, {1, 0}, /*frozen=*/false);
    ASSERT_TRUE(rival);
    const float speed = rival->MoveSpeed * rival->MovePower * rival->potions.SpeedPotionValue;
    ASSERT_GT(speed * BotPilot::kRivalLeadSeconds, 3) << "it crosses the way within a second";
    ASSERT_EQ(UntilGlance(), 1);
    const BotSight& sight = pilot->Sight();
    const float look = BotCourse::LookAhead(sight);
    BotSight bodyOnly = sight;
    bodyOnly.bodies.clear();
    const float edge = rival->TailCollider->EdgeRadius();
    for (const Vec3& p : rival->TailPos) bodyOnly.bodies.push_back({p.xy(), edge});
    ASSERT_GE(BotCourse::ClearDistance(bodyOnly, sight.heading, look), look);
    EXPECT_LT(BotCourse::ClearDistance(sight, sight.heading, look), look);
    EXPECT_GE(BotCourse::ClearDistance(sight, pilot->Choice().heading, look), look);
}

TEST_F(PilotTest, TurnsAwayFromTheWallAndStaysInside) {
    const float face = arena->AreaSize / 2 - 0.355f;  // the top wall's inner face
    // A lane up to the wall with no body in it.
    const uint32_t mask = scene().physics().layers().GetMask({"TailCollider"});
    float x = -120;
    for (; x <= 120; x += 10)
        if (scene().physics().BoxCastAll({x, face - 14}, {4, 4}, 0, {0, 1}, 10, mask).empty())
            break;
    ASSERT_LE(x, 120) << "no clear lane to the wall";
    g.Frames(17);
    // Heading for the wall, six units off: already inside the distance it keeps.
    PlacePlayer({x, face - 6}, {0, 1});
    const Ref<Worm> alive = player;
    ASSERT_EQ(UntilGlance(), 1);
    EXPECT_NEAR(std::fabs(TurnDegrees(pilot->Sight().heading, pilot->Choice().heading)),
                BotCourse::kMaxTurnDegrees, 0.5f)
        << "as hard as it turns";
    float top = -1e9f;
    for (int frame = 0; frame < 10 * 60 && alive; ++frame) {
        g.Frames(1);
        if (alive) top = std::max(top, alive->Head()->Position().y);
    }
    ASSERT_TRUE(alive);
    EXPECT_LT(top, face - 5) << "it turned away within a unit";
    EXPECT_LT(alive->Head()->Position().y, face - BotCourse::kWallMargin)
        << "and went back inside the distance it keeps";
}

// Ways a match stops being the pilot's to play.
enum class Stop { Paused, Home, Died };

TEST(PilotLetsGo, OutsideAMatchItLetsGoOfTheButtonAndLeavesThePointerAlone) {
    for (Stop stop : {Stop::Paused, Stop::Home, Stop::Died}) {
        SCOPED_TRACE(static_cast<int>(stop));
        test::HeadlessGame g(7, true, false, true);
        ASSERT_TRUE(g.ok);
        Input& in = g.app->input();
        WormManager* arena = g.game().arena.get();
        BotPilot* pilot = g.program->pilot();
        // The stop comes in a frame's hook, after the pilot's: as a click or a death would,
        // within the frame.
        std::function<void()> pending;
        bool glanced = false;  // the pilot took a look in the last frame
        g.app->AddFrameHook([&] {
            const Worm* p = arena->PlayerWorm();
            glanced = p && pilot->Sight().head == p->Head()->Position().xy();
            if (pending) std::exchange(pending, nullptr)();
        });
        for (int n = 0; n < 60 * 20 && !in.MouseHeld(MouseButton::Left); ++n) g.Frames(1);
        ASSERT_TRUE(in.MouseHeld(MouseButton::Left)) << "the pilot sprinted";
        ASSERT_TRUE(arena->PlayerWorm() && arena->PlayerWorm()->Sprint);

        pending = [&] {
            switch (stop) {
                case Stop::Paused:
                    arena->Paused = true;
                    break;
                case Stop::Home:
                    g.game().game->ExitGame(true);
                    break;
                case Stop::Died:
                    arena->PlayerWorm()->SpawnDeathFood();
                    break;
            }
        };
        g.Frames(1);
        ASSERT_FALSE(pending);
        const Vec2 put = in.MousePosition();
        g.Frames(1);
        EXPECT_FALSE(in.MouseHeld(MouseButton::Left)) << "let go in the first frame after";
        EXPECT_TRUE(in.MouseUp(MouseButton::Left));
        EXPECT_EQ(in.MousePosition(), put);
        // Where a person moves the pointer now, it stays.
        in.InjectMouseMove({100, 100});
        const Vec2 seen = pilot->Sight().head;
        g.Frames(60);
        EXPECT_EQ(in.MousePosition(), Vec2(100, 100));
        EXPECT_FALSE(in.MouseHeld(MouseButton::Left));
        EXPECT_EQ(pilot->Sight().head, seen) << "no look taken";
        EXPECT_FALSE(glanced);
        if (stop == Stop::Home) {
            EXPECT_FALSE(arena->playing) << "and no click starts a match";
        }

        if (stop == Stop::Paused) {
            // Back in play it looks at once, rather than a glance's time later.
            arena->Paused = false;
            g.Frames(1);
            EXPECT_TRUE(glanced);
            EXPECT_NE(in.MousePosition(), Vec2(100, 100));
        }
    }
}

TEST(PilotLetsGo, ItLeavesAButtonItDidNotPressToThePerson) {
    test::HeadlessGame g(7, true, false, true);
    ASSERT_TRUE(g.ok);
    Input& in = g.app->input();
    g.Frames(2);
    WormManager* arena = g.game().arena.get();
    arena->Paused = true;
    in.InjectMouseButton(MouseButton::Left, true);
    g.Frames(30);
    EXPECT_TRUE(in.MouseHeld(MouseButton::Left));
    in.InjectMouseButton(MouseButton::Left, false);
}

// Length the player has at the end of 60 s of frame time, or -1 if it died on the way.
int LengthAfterAMinute(test::HeadlessGame& g, const std::function<void()>& start) {
    g.Frames(2);
    WormManager* arena = g.game().arena.get();
    const Ref<Worm> player = arena->Player;
    if (!player) return -2;
    start();
    for (int frame = 0; frame < 60 * 60 && player; ++frame) g.Frames(1);
    return player ? player->Length : -1;
}

TEST(PilotEats, InAMinuteItGrowsFarMoreThanAWormLeftToItself) {
    // The same seeded match twice: once the pilot plays, once the pointer sits still to the
    // right of the head and the worm runs on.
    test::HeadlessGame piloted(30, true, false, true);
    test::HeadlessGame still(30, true, false, false);
    ASSERT_TRUE(piloted.ok && still.ok);
    const int withPilot = LengthAfterAMinute(piloted, [] {});
    const int alone = LengthAfterAMinute(still, [&] {
        still.app->input().InjectMouseMove({900, 360});
    });
    ASSERT_GE(withPilot, 0) << "the pilot lived through the minute";
    ASSERT_GT(alone, 0) << "so did the worm left to itself, and it ate something";
    EXPECT_GT(withPilot, 4 * alone);
    EXPECT_EQ(piloted.program->MatchesStarted(), 1);
}

}  // namespace
}  // namespace wm
