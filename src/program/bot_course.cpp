#include "program/bot_course.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math/det_math.hpp"

namespace wm {

namespace {

float BodyWidth(const BotSight& s) { return 2 * s.headRadius; }

// How near the head's centre may come to a body's centre line: the two radii and `room`
// body widths to spare.
float Reach(const BotSight& s, const BotObstacle& o, float room) {
    return o.radius + s.headRadius + room * BodyWidth(s);
}

// Distance along the unit direction d from p until the circle (c, r) is met; `limit` when it
// is not met ahead. From inside the circle only a way out is free.
float RayToCircle(Vec2 p, Vec2 d, Vec2 c, float r, float limit) {
    Vec2 v = c - p;
    float along = Dot(v, d);
    float dd = v.SqrLength(), rr = r * r;
    if (dd <= rr) return along > 0 ? 0 : limit;
    if (along <= 0) return limit;
    float side = dd - along * along;
    if (side >= rr) return limit;
    return std::min(limit, along - std::sqrt(rr - side));
}

// Distance along d from p until the box the wall margin leaves is left; from outside that
// box, any way further out is closed at once.
float RayToWalls(const BotSight& s, Vec2 p, Vec2 d, float limit) {
    const float m = BotCourse::kWallMargin;
    float t = limit;
    auto axis = [&t](float at, float dir, float low, float high) {
        if (dir > 0) t = std::min(t, at >= high ? 0 : (high - at) / dir);
        if (dir < 0) t = std::min(t, at <= low ? 0 : (low - at) / dir);
    };
    axis(p.x, d.x, s.arenaMin.x + m, s.arenaMax.x - m);
    axis(p.y, d.y, s.arenaMin.y + m, s.arenaMax.y - m);
    return t;
}

float RunFrom(const BotSight& s, Vec2 p, Vec2 dir, float limit, float room) {
    float t = RayToWalls(s, p, dir, limit);
    for (const BotObstacle& o : s.bodies) {
        if (t <= 0) break;
        t = RayToCircle(p, dir, o.centre, Reach(s, o, room), t);
    }
    return std::max(t, 0.0f);
}

bool InsideWallMargin(const BotSight& s, Vec2 p) {
    const float m = BotCourse::kWallMargin;
    return p.x >= s.arenaMin.x + m && p.x <= s.arenaMax.x - m && p.y >= s.arenaMin.y + m &&
           p.y <= s.arenaMax.y - m;
}

// Counter-clockwise angle in degrees from one direction to another, -180..180.
float SignedAngle(Vec2 from, Vec2 to) { return Atan2Deg(Cross(from, to), Dot(from, to)); }

float LookAheadAt(const BotSight& s, float speedFactor) {
    float run = std::max(BotCourse::kLookAheadWidths * BodyWidth(s),
                         s.speed * speedFactor * BotCourse::kLookAheadSeconds);
    return run + s.turnRadius * speedFactor;
}

// Room around the circle the head runs on when it turns as tight as it can to one side:
// how far that circle's edge stays from the nearest body.
float TurnRoom(const BotSight& s, float side) {
    Vec2 left{-s.heading.y, s.heading.x};
    Vec2 centre = s.head + left * (side * s.turnRadius);
    float room = 1e30f;
    for (const BotObstacle& o : s.bodies)
        room = std::min(room, Distance(centre, o.centre) - s.turnRadius - Reach(s, o, 0));
    return room;
}

}  // namespace

float BotCourse::LookAhead(const BotSight& sight) { return LookAheadAt(sight, 1); }

float BotCourse::ClearDistance(const BotSight& sight, Vec2 dir, float limit, float room) {
    return RunFrom(sight, sight.head, dir, limit, room);
}

int BotCourse::Escapes(const BotSight& sight, Vec2 from) {
    float look = LookAhead(sight);
    int open = 0;
    for (int i = 0; i < kEscapeRays; ++i) {
        Vec2 dir = Rotate(Vec2{1, 0}, 360.0f * static_cast<float>(i) / kEscapeRays);
        open += RunFrom(sight, from, dir, look, 0) >= look ? 1 : 0;
    }
    return open;
}

int BotCourse::NearestFood(const BotSight& sight) {
    Vec2 left{-sight.heading.y, sight.heading.x};
    Vec2 turnLeft = sight.head + left * sight.turnRadius;
    Vec2 turnRight = sight.head - left * sight.turnRadius;
    // The head's edge sweeps past what lies this near a turn's centre.
    float unreachable = sight.turnRadius - sight.headRadius;
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < sight.food.size(); ++i) {
        Vec2 f = sight.food[i];
        if (!InsideWallMargin(sight, f)) continue;
        if (unreachable > 0 &&
            (Distance(f, turnLeft) < unreachable || Distance(f, turnRight) < unreachable))
            continue;
        bool besideBody =
            std::any_of(sight.bodies.begin(), sight.bodies.end(), [&](const BotObstacle& o) {
                return Distance(f, o.centre) < Reach(sight, o, kSideRoomWidths);
            });
        if (besideBody) continue;
        float d = Distance(f, sight.head);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

BotCourse::Heading BotCourse::Search(const BotSight& sight, Vec2 goal, float goalNeed, float room,
                                     bool openEnded) const {
    float look = LookAhead(sight);
    Heading best{goal, 0, -1, false};
    const int steps = static_cast<int>(180 / kStepDegrees);
    for (int k = 0; k <= steps; ++k) {
        for (float sign : {side_, -side_}) {
            if ((k == 0 || k == steps) && sign != side_) continue;
            float offset = sign * static_cast<float>(k) * kStepDegrees;
            Vec2 dir = Rotate(goal, offset);
            float run = ClearDistance(sight, dir, look, room);
            bool clear = run >= (k == 0 ? goalNeed : look);
            // A way in that has no way on is a pocket, which a body may close.
            if (clear && openEnded)
                clear = Escapes(sight, sight.head + dir * std::min(run, look)) >= kMinEscapes;
            if (clear) return {dir, offset, run, true};
            if (run > best.run) best = {dir, offset, run, false};
        }
    }
    return best;
}

BotChoice BotCourse::Choose(const BotSight& sight, float dt) {
    BotChoice choice;
    float look = LookAhead(sight);
    choice.food = NearestFood(sight);
    Vec2 goal = sight.heading;
    float goalNeed = look;
    if (choice.food >= 0) {
        Vec2 to = sight.food[static_cast<size_t>(choice.food)] - sight.head;
        float d = to.Length();
        if (d > 1e-5f) goal = to / d;
        // Fetching it takes the run to it and room to turn once it is eaten.
        goalNeed = std::min(look, d + 2 * sight.turnRadius + BodyWidth(sight));
    }

    // With room to spare and a way on; in a crowd, any run that keeps clear of touching;
    // hemmed in, round and round on the freer side's tightest turn until a way opens.
    Heading pick = Search(sight, goal, goalNeed, kSideRoomWidths, true);
    if (!pick.clear) {
        Heading squeeze = Search(sight, goal, goalNeed, 0, false);
        if (squeeze.clear || squeeze.run >= 2 * (sight.turnRadius + BodyWidth(sight))) {
            pick = squeeze;
        } else {
            // Only a clearly freer side is worth swapping for: swapping halfway round undoes
            // the circle.
            if (TurnRoom(sight, -side_) > TurnRoom(sight, side_) + BodyWidth(sight)) side_ = -side_;
            pick = {Rotate(sight.heading, side_ * kMaxTurnDegrees), 0, squeeze.run, false};
        }
    }
    if (pick.offset != 0) side_ = pick.offset > 0 ? 1.0f : -1.0f;

    Vec2 chosen = pick.dir;
    float turn = SignedAngle(sight.heading, chosen);
    if (std::fabs(turn) > kMaxTurnDegrees) {
        // Straight behind has no side of its own: take the swerve's.
        float sign = std::fabs(turn) > 179.5f ? side_ : (turn > 0 ? 1.0f : -1.0f);
        chosen = Rotate(sight.heading, sign * kMaxTurnDegrees);
    }
    choice.heading = chosen;
    choice.sprint = Sprint(sight, pick.clear && pick.offset == 0 ? choice.food : -1, dt);
    return choice;
}

bool BotCourse::Sprint(const BotSight& sight, int food, float dt) {
    bool worth = sight.length >= kSprintMinLength && food >= 0;
    if (worth) {
        Vec2 to = sight.food[static_cast<size_t>(food)] - sight.head;
        worth = to.Length() >= kSprintMinDistance && Angle(sight.heading, to) <= kSprintMaxAngle;
    }
    if (worth) {
        // Twice as fast wants twice the room.
        float look = LookAheadAt(sight, 2);
        worth = ClearDistance(sight, sight.heading, look) >= look;
    }
    if (sprinting_) {
        sprintTime_ += static_cast<double>(dt);
        if (!worth || sprintTime_ >= kSprintSeconds) {
            sprinting_ = false;
            restTime_ = 0;
        }
    } else {
        restTime_ += static_cast<double>(dt);
        if (worth && restTime_ >= kSprintRestSeconds) {
            sprinting_ = true;
            sprintTime_ = 0;
        }
    }
    return sprinting_;
}

}  // namespace wm
