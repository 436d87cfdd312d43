#pragma once
// The pilot's judgement: from what the player can see, which way to head and when to sprint.
// Plain geometry on the arena plane, fed by the pilot (bot_pilot.hpp) each frame, so every
// rule can be tried on a picture of its own.
//
// The rules, in order of weight: never point the head at a body or the walls within the
// look-ahead (a few body widths, more when fast); of the directions that are clear, take the
// one nearest to the nearest food that can be fetched safely; sprint now and then, when long
// enough, at food straight ahead on a long clear run.
#include <vector>

#include "platform/math/vec.hpp"

namespace wm {

// A piece of another worm's body (or where its head is about to be): a head that touches it
// dies.
struct BotObstacle {
    Vec2 centre;
    float radius = 0;
};

// What the player can see this frame.
struct BotSight {
    Vec2 head;
    Vec2 heading{0, 1};        // unit
    float headRadius = 0.3f;   // the head's trigger
    float speed = 3.2f;        // world units per second, now
    float turnRadius = 0.36f;  // of the tightest turn at that speed
    int length = 0;
    Vec2 arenaMin{-150, -150}, arenaMax{150, 150};  // the walls
    std::vector<Vec2> food;
    std::vector<BotObstacle> bodies;
};

struct BotChoice {
    Vec2 heading{0, 1};  // where to point: at most a right angle off the worm's heading
    int food = -1;       // the item of the sight it heads for, -1 for none
    bool sprint = false;
};

class BotCourse {
  public:
    // Clear room wanted in front: this many body widths (a body width is two head radii), or
    // what this many seconds of travel cover when that is more, plus one tight turn.
    static constexpr float kLookAheadWidths = 6;
    static constexpr float kLookAheadSeconds = 0.8f;
    // Room kept between the head's edge and a body beside its path, in body widths.
    static constexpr float kSideRoomWidths = 0.75f;
    // Distance kept from the walls; food beyond it is left alone.
    static constexpr float kWallMargin = 8;
    // The directions tried, this many degrees apart, nearest to the wanted one first.
    static constexpr float kStepDegrees = 5;
    // The head turns fastest toward a target about a right angle off its heading; one
    // straight behind it would not turn it at all.
    static constexpr float kMaxTurnDegrees = 90;
    // A way is open ended when, from where its clear run ends, at least this many of these
    // directions (evenly round) have a clear run of their own.
    static constexpr int kEscapeRays = 16;
    static constexpr int kMinEscapes = 4;
    // Sprinting costs length: only a worm this long sprints, at food this far and this
    // straight ahead, for at most this long, and then rests.
    static constexpr int kSprintMinLength = 40;
    static constexpr float kSprintMinDistance = 2.5f;
    static constexpr float kSprintMaxAngle = 10;
    static constexpr float kSprintSeconds = 1.5f;
    static constexpr float kSprintRestSeconds = 3;

    // dt: this frame's time, for the sprint's timing.
    BotChoice Choose(const BotSight& sight, float dt);

    // The clear run wanted in front at the sight's speed.
    static float LookAhead(const BotSight& sight);
    // How far the head can go along the unit direction `dir` before it comes within reach of
    // a body (touching it, with `room` body widths to spare) or past the wall margin; `limit`
    // when nothing is nearer.
    static float ClearDistance(const BotSight& sight, Vec2 dir, float limit,
                               float room = kSideRoomWidths);
    // Of kEscapeRays directions round `from`, how many have a full clear run (only keeping
    // clear of touching).
    static int Escapes(const BotSight& sight, Vec2 from);
    // The nearest item that is inside the wall margin, not beside a body, and not inside the
    // tightest turn on either side (which the head would only circle); -1 for none.
    static int NearestFood(const BotSight& sight);

  private:
    struct Heading {
        Vec2 dir;
        float offset = 0;  // degrees from the goal, counter-clockwise
        float run = 0;     // clear distance along it
        bool clear = false;
    };
    // The direction nearest the goal, the side of the last swerve first, whose run is clear
    // with `room` (the goal itself needs goalNeed, any other the look-ahead) and, when
    // openEnded, leads somewhere open; when none is, the one with the longest run.
    Heading Search(const BotSight& sight, Vec2 goal, float goalNeed, float room,
                   bool openEnded) const;
    bool Sprint(const BotSight& sight, int food, float dt);

    float side_ = 1;  // the side the last swerve went: +1 counter-clockwise, -1 clockwise
    bool sprinting_ = false;
    // Summed wide: 90 frames of 1/60 s in single precision come to a little under 1.5 s, and
    // the sprint (and the rest after it) would last a frame longer than asked.
    double sprintTime_ = 0;  // of the sprint going on
    double restTime_ = 0;    // since the last sprint ended
};

}  // namespace wm
