// The pilot's judgement on small hand-drawn sights: the head at the origin heading +y at the
// player's starting speed and size, bodies laid as rows of pieces, food as points. What it
// turns away from, which food it heads for, how far it turns at most, and when and for how
// long it sprints, frame by frame at 1/60 s.
#include "program/bot_course.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace wm {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counter-clockwise degrees from one direction to another, -180..180.
float TurnDegrees(Vec2 from, Vec2 to) {
    return std::atan2(Cross(from, to), Dot(from, to)) * kRad2Deg;
}

// A body as a row of pieces of radius 0.25 from a to b, a quarter unit apart: as tight as a
// worm's body on screen.
void AddRow(BotSight& s, Vec2 a, Vec2 b) {
    const int n = static_cast<int>(std::ceil(Distance(a, b) / 0.25f));
    for (int i = 0; i <= n; ++i)
        s.bodies.push_back({a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)), 0.25f});
}

// Near the top wall (arena walls at +-150), heading for it or along it.
BotSight NearTopWall(float y, Vec2 heading = {0, 1}) {
    BotSight s;
    s.head = {0, y};
    s.heading = heading;
    return s;
}

TEST(BotCourse, TheLookAheadIsSixBodyWidthsPlusATightTurnOrMoreWhenFast) {
    BotSight s;  // body width 0.6, 3.2 units a second, turn radius 0.36
    EXPECT_FLOAT_EQ(BotCourse::LookAhead(s), 6 * 0.6f + 0.36f);
    s.speed = 6.4f;  // sprinting: 0.8 s of travel is farther than six widths
    EXPECT_FLOAT_EQ(BotCourse::LookAhead(s), 6.4f * 0.8f + 0.36f);
}

TEST(BotCourse, TurnsAwayFromABodyAheadToTheNearerWayRound) {
    struct Case {
        const char* what;
        std::vector<std::pair<Vec2, Vec2>> rows;
        float turn;  // degrees, counter-clockwise (+) is to the left
    } cases[] = {
        {"nothing in the way", {}, 0},
        {"across the path, most of it to the right", {{{-0.5f, 2}, {3, 2}}}, 45},
        {"across the path, most of it to the left", {{{-3, 2}, {0.5f, 2}}}, -45},
        {"across the path and even on both sides: the first swerve goes left",
         {{{-2, 2}, {2, 2}}},
         70},
        // The head's edge passes 1.2 - 0.25 - 0.3 = 0.65 from it: more than the side room.
        {"alongside the path", {{{1.2f, 0.5f}, {1.2f, 4}}}, 0},
        // Met 4.2 units on: beyond the look-ahead of 3.96.
        {"across the path beyond the look-ahead", {{{-2, 5.2f}, {2, 5.2f}}}, 0},
        {"across the path at the end of the look-ahead", {{{-0.5f, 4.5f}, {3, 4.5f}}}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotSight s;
        for (auto [a, b] : c.rows) AddRow(s, a, b);
        BotCourse course;
        const BotChoice choice = course.Choose(s, kFrame);
        EXPECT_NEAR(TurnDegrees(s.heading, choice.heading), c.turn, 1e-3f);
        EXPECT_EQ(choice.food, -1);
        EXPECT_FALSE(choice.sprint);
        const float look = BotCourse::LookAhead(s);
        EXPECT_GE(BotCourse::ClearDistance(s, choice.heading, look), look)
            << "the way taken is clear with room to spare";
    }
}

TEST(BotCourse, KeepsAwayFromTheWalls) {
    struct Case {
        const char* what;
        BotSight sight;
        float turn;  // degrees, counter-clockwise
    } cases[] = {
        // The margin's edge is at 142, a unit on: the first way round that stays within it
        // climbs no more than that unit over the look-ahead.
        {"heading for the top wall, a unit from the margin", NearTopWall(141), 80},
        {"heading for the top wall, five units from the margin", NearTopWall(137), 0},
        // Already within the margin: any way up is closed, so as hard as it turns.
        {"heading for the top wall, inside the margin", NearTopWall(145), 90},
        {"along the top wall, inside the margin", NearTopWall(145, {1, 0}), 0},
        {"heading for the right wall, a unit from the margin",
         [] {
             BotSight s;
             s.head = {141, 20};
             s.heading = {1, 0};
             return s;
         }(),
         80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotCourse course;
        const BotChoice choice = course.Choose(c.sight, kFrame);
        EXPECT_NEAR(TurnDegrees(c.sight.heading, choice.heading), c.turn, 1e-3f);
    }
}

TEST(BotCourse, TheClearRunEndsAtTheWallMarginAndShortOfTouchingABody) {
    BotSight s = NearTopWall(140);
    EXPECT_FLOAT_EQ(BotCourse::ClearDistance(s, {0, 1}, 10), 2) << "the margin is 8 units";
    EXPECT_FLOAT_EQ(BotCourse::ClearDistance(s, {0, -1}, 10), 10) << "nothing the other way";
    BotSight b;
    b.bodies.push_back({{0, 3}, 0.25f});
    // Head radius 0.3, the piece's 0.25, and three quarters of a body width to spare.
    EXPECT_FLOAT_EQ(BotCourse::ClearDistance(b, {0, 1}, 10), 3 - 0.55f - 0.45f);
    EXPECT_FLOAT_EQ(BotCourse::ClearDistance(b, {0, 1}, 10, 0), 3 - 0.55f);
}

TEST(BotCourse, AWayIntoAPocketIsNoWayOn) {
    BotSight open;
    EXPECT_EQ(BotCourse::Escapes(open, {0, 0}), BotCourse::kEscapeRays);
    // A ring of body round the point, a unit off: no way out at all.
    BotSight ring;
    for (int i = 0; i < 32; ++i) ring.bodies.push_back({Rotate(Vec2{1, 0}, i * 11.25f), 0.25f});
    EXPECT_EQ(BotCourse::Escapes(ring, {0, 0}), 0);

    // A pocket straight ahead, open toward the head: its mouth is clear with room to spare,
    // and from where the look-ahead ends in it the three ways back out through the mouth are
    // open. A gap in its far end is one more, enough; a bay without the far end has more.
    enum class FarEnd { Closed, Gap, Open };
    struct Case {
        const char* what;
        FarEnd end;
        int escapes;
        bool goesIn;
    } cases[] = {
        {"a pocket", FarEnd::Closed, 3, false},
        {"a pocket with a gap at the far end", FarEnd::Gap, 4, true},
        {"a bay", FarEnd::Open, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotSight s;
        AddRow(s, {-2.6f, 2}, {-2.6f, 7});
        AddRow(s, {2.6f, 2}, {2.6f, 7});
        if (c.end == FarEnd::Closed) AddRow(s, {-2.6f, 7}, {2.6f, 7});
        if (c.end == FarEnd::Gap) {
            AddRow(s, {-2.6f, 7}, {-0.9f, 7});
            AddRow(s, {0.9f, 7}, {2.6f, 7});
        }
        const float look = BotCourse::LookAhead(s);
        ASSERT_GE(BotCourse::ClearDistance(s, {0, 1}, look), look) << "the mouth is clear";
        EXPECT_EQ(BotCourse::Escapes(s, {0, look}), c.escapes);
        BotCourse course;
        const float turn = TurnDegrees(s.heading, course.Choose(s, kFrame).heading);
        EXPECT_EQ(turn == 0, c.goesIn) << turn;
    }
}

TEST(BotCourse, AnEvenChoiceGoesTheWayTheLastSwerveWent) {
    BotSight leftHeavy, even;
    AddRow(leftHeavy, {-3, 2}, {0.5f, 2});
    AddRow(even, {-2, 2}, {2, 2});
    BotCourse course;
    ASSERT_NEAR(TurnDegrees(leftHeavy.heading, course.Choose(leftHeavy, kFrame).heading), -45,
                1e-3f);
    EXPECT_NEAR(TurnDegrees(even.heading, course.Choose(even, kFrame).heading), -70, 1e-3f)
        << "to the right, as last time";
    // Straight behind, too.
    BotSight behind;
    behind.food = {{0, -3}};
    EXPECT_NEAR(TurnDegrees(behind.heading, course.Choose(behind, kFrame).heading), -90, 1e-3f);
}

TEST(BotCourse, HeadsForTheNearestFoodItCanFetch) {
    struct Case {
        const char* what;
        Vec2 head;
        std::vector<Vec2> food;
        std::vector<BotObstacle> bodies;
        float turnRadius;
        int pick;
    } cases[] = {
        {"none", {0, 0}, {}, {}, 0.36f, -1},
        {"the nearer of two", {0, 0}, {{0, 3}, {2, 2}}, {}, 0.36f, 1},
        // Its reach: 0.25 + 0.3 and the side room of 0.45.
        {"not the one beside a body", {0, 0}, {{2, 2}, {0, 3}}, {{{2.95f, 2}, 0.25f}}, 0.36f, 1},
        {"one a little farther from the body",
         {0, 0},
         {{2, 2}, {0, 3}},
         {{{3.05f, 2}, 0.25f}},
         0.36f,
         0},
        // The margin's edge is at 142.
        {"not one beyond the wall margin", {0, 140}, {{0, 142.1f}, {3, 139}}, {}, 0.36f, 1},
        {"one just within the wall margin", {0, 140}, {{0, 141.9f}, {3, 139}}, {}, 0.36f, 0},
        // The tightest turn to the left runs round (-2, 0): the head's edge sweeps past what
        // lies within 2 - 0.3 of that.
        {"not one inside the tightest turn", {0, 0}, {{-2, 0.5f}, {0, 3}}, {}, 2, 1},
        {"not one inside the tightest turn to the right", {0, 0}, {{2, -0.5f}, {0, 3}}, {}, 2, 1},
        {"one just outside the tightest turn", {0, 0}, {{-2, 1.8f}, {0, 3}}, {}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotSight s;
        s.head = c.head;
        s.food = c.food;
        s.bodies = c.bodies;
        s.turnRadius = c.turnRadius;
        EXPECT_EQ(BotCourse::NearestFood(s), c.pick);
        BotCourse course;
        EXPECT_EQ(course.Choose(s, kFrame).food, c.pick);
    }
}

TEST(BotCourse, PointsStraightAtFoodWithRoomToTurnBeyondItAndSwervesWithout) {
    struct Case {
        const char* what;
        Vec2 food;
        std::vector<BotObstacle> bodies;
        float turn;  // degrees from the way to the food, counter-clockwise
    } cases[] = {
        {"in the open", {2, 2}, {}, 0},
        {"a body far beyond it", {2, 2}, {{{6, 6}, 0.25f}}, 0},
        // The way to it and on past it comes within reach of the body; so does one turned 5
        // degrees right, toward the body, so the way is turned left.
        {"a body just beyond it and to the side", {2, 2}, {{{3.05f, 2}, 0.25f}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotSight s;
        s.food = {c.food};
        s.bodies = c.bodies;
        BotCourse course;
        const BotChoice choice = course.Choose(s, kFrame);
        ASSERT_EQ(choice.food, 0);
        EXPECT_NEAR(TurnDegrees(c.food.Normalized(), choice.heading), c.turn, 1e-3f);
    }
    // Just short of the wall margin: the run up to it is too short to turn once the food is
    // eaten, so it comes at the food from the side.
    BotSight wall = NearTopWall(140);
    wall.food = {{0, 141.9f}};
    BotCourse course;
    EXPECT_NEAR(TurnDegrees(wall.heading, course.Choose(wall, kFrame).heading), 60, 1e-3f);
}

TEST(BotCourse, NeverTurnsMoreThanARightAngleOffItsHeading) {
    struct Case {
        const char* what;
        Vec2 food;
        float turn;  // degrees, counter-clockwise
    } cases[] = {
        {"food 60 degrees to the left", Rotate(Vec2{0, 3}, 60), 60},
        {"food 120 degrees to the left", Rotate(Vec2{0, 3}, 120), 90},
        {"food 120 degrees to the right", Rotate(Vec2{0, 3}, -120), -90},
        {"food straight behind: the side of the last swerve, left at first", {0, -3}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotSight s;
        s.food = {c.food};
        BotCourse course;
        const BotChoice choice = course.Choose(s, kFrame);
        EXPECT_EQ(choice.food, 0);
        EXPECT_NEAR(TurnDegrees(s.heading, choice.heading), c.turn, 1e-3f);
    }
}

// A worm long enough to sprint with food straight ahead on a clear run.
BotSight SprintSight() {
    BotSight s;
    s.length = BotCourse::kSprintMinLength;
    s.food = {{0, 5}};
    return s;
}

TEST(BotCourse, SprintsOneAndAHalfSecondsThenRestsThree) {
    BotCourse course;
    const BotSight s = SprintSight();
    // Frame by frame: the frames of each sprint (its first and its count).
    struct Run {
        int first = -1, frames = 0;
    };
    std::vector<Run> runs;
    bool was = false;
    for (int frame = 1; frame < 180 + 3 * (90 + 180); ++frame) {
        const bool now = course.Choose(s, kFrame).sprint;
        if (now && !was) runs.push_back({frame, 0});
        if (now) ++runs.back().frames;
        was = now;
    }
    // Three seconds of rest before the first; 1.5 s is 90 frames, 3 s is 180.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, 180);
    for (const Run& r : runs) EXPECT_EQ(r.frames, 90) << "from frame " << r.first;
    EXPECT_EQ(runs[1].first, 180 + 90 + 180);
    EXPECT_EQ(runs[2].first, 180 + 2 * (90 + 180));
}

TEST(BotCourse, ASprintEndsWhenTheFoodGoesAndTheRestStartsAgain) {
    BotCourse course;
    BotSight s = SprintSight();
    int frame = 0;
    while (!course.Choose(s, kFrame).sprint) ASSERT_LT(++frame, 1000);
    s.food.clear();
    EXPECT_FALSE(course.Choose(s, kFrame).sprint) << "nothing to sprint at";
    s = SprintSight();
    for (int i = 1; i < 180; ++i) ASSERT_FALSE(course.Choose(s, kFrame).sprint) << "frame " << i;
    EXPECT_TRUE(course.Choose(s, kFrame).sprint) << "three seconds of rest since";
}

TEST(BotCourse, SprintsOnlyWhenLongEnoughAtFoodFarAndStraightEnoughAheadOnAClearRun) {
    struct Case {
        const char* what;
        int length;
        Vec2 food;
        std::vector<BotObstacle> bodies;
        bool sprints;
    } cases[] = {
        {"long enough", 40, {0, 5}, {}, true},
        {"a segment short", 39, {0, 5}, {}, false},
        {"food just far enough", 40, {0, 2.5f}, {}, true},
        {"food too near", 40, {0, 2.45f}, {}, false},
        {"food 9.5 degrees off", 40, Rotate(Vec2{0, 5}, 9.5f), {}, true},
        {"food 10.5 degrees off", 40, Rotate(Vec2{0, 5}, 10.5f), {}, false},
        // Met 4 units on: clear of the look-ahead, not of twice the speed's (5.84).
        {"a body within a sprint's look-ahead", 40, {0, 3}, {{{0, 5}, 0.25f}}, false},
        {"a body beyond it", 40, {0, 3}, {{{0, 6.9f}, 0.25f}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotSight s;
        s.length = c.length;
        s.food = {c.food};
        s.bodies = c.bodies;
        BotCourse course;
        bool sprinted = false;
        for (int frame = 0; frame < 240; ++frame) {
            const BotChoice choice = course.Choose(s, kFrame);
            ASSERT_EQ(choice.food, 0) << "the food is within reach";
            sprinted = sprinted || choice.sprint;
        }
        EXPECT_EQ(sprinted, c.sprints);
    }
}

}  // namespace
}  // namespace wm
