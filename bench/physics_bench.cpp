// The collision workload of a match, on our collision world and side by side on Box2D 2.4.1.
//
// Per step: ~16 worms move (a polyline body of ~50 points with a head circle trigger each),
// the trigger pass reports every overlapping pair with Enter/Stay/Exit bookkeeping, every
// worm sends nine short ray probes from its head, and two circle casts (radius 1.7) run to
// infinity. ~1500 static food circles and four wall capsules stand around them.
//
// Box2D makes no contacts between non-dynamic bodies, so its side drives the pieces directly:
// two b2DynamicTrees (static parts; moving parts updated with MoveProxy), b2TestOverlap for
// the narrow phase, b2Shape::RayCast (after b2Shape::TestPoint, since Box2D ignores rays that
// start inside) for probes, and b2ShapeCast over tree queries chunked along the path for the
// circle casts. Box2D's ray casts ignore polygon and edge radii, so every capsule is built
// from parts that are exact without a radius: a b2PolygonShape box (segment length x 2r, no
// skin radius) per segment and a b2CircleShape per joint and end. Both sides keep all hits
// of every cast, sort them, and count the same things; main() checks that they agree before
// timing.
#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/physics/physics_world.hpp"

namespace {

using namespace wm;
using namespace wm::physics;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSpeed = 6.0f;
constexpr int kTrailStepsPerPoint = 3;  // point spacing = 0.3 units
constexpr float kHeadRadius = 0.3f;
constexpr float kCastRadius = 1.7f;
constexpr float kWallAt = 170.0f, kWallRadius = 10.0f;
constexpr float kAreaHalf = 200.0f;  // the grid covers the walls, as the scene binding sets it

struct Counts {
    long overlaps = 0, enters = 0, exits = 0, rayHits = 0, castHits = 0;
    bool operator==(const Counts&) const = default;
};

class Lcg {
  public:
    explicit Lcg(uint32_t s) : s_(s) {}
    float Uniform(float lo, float hi) {
        s_ = s_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(s_ >> 8) / static_cast<float>(1 << 24);
    }

  private:
    uint32_t s_;
};

// Deterministic motion both sides read: each worm's head wanders, its body is the trail.
struct Scenario {
    struct Worm {
        std::vector<Vec2> trail;  // ring of past head positions
        int head = 0;
        float heading = 0, edgeRadius = 0.5f, phase = 0;
        int points = 50;
    };
    std::vector<Worm> worms;
    std::vector<Vec2> food;
    std::vector<float> foodRadius;
    std::vector<std::pair<Vec2, Vec2>> walls;
    long step = 0;

    Scenario(int wormCount, int minPoints, int maxPoints, int foodCount, float foodHalf) {
        Lcg rng(12345);
        for (int i = 0; i < foodCount; ++i) {
            food.push_back({rng.Uniform(-foodHalf, foodHalf), rng.Uniform(-foodHalf, foodHalf)});
            foodRadius.push_back(rng.Uniform(0.1f, 0.3f));
        }
        for (int i = 0; i < wormCount; ++i) {
            Worm w;
            w.points = wormCount > 1 ? minPoints + (maxPoints - minPoints) * i / (wormCount - 1)
                                     : minPoints;
            w.edgeRadius = 0.25f + 1.0f * static_cast<float>(i % 5) / 4.0f;
            w.heading = rng.Uniform(0, 360);
            w.phase = rng.Uniform(0, 6.28f);
            Vec2 start{rng.Uniform(-foodHalf * 0.7f, foodHalf * 0.7f),
                       rng.Uniform(-foodHalf * 0.7f, foodHalf * 0.7f)};
            w.trail.assign(static_cast<size_t>(w.points) * kTrailStepsPerPoint, start);
            for (size_t k = 0; k < w.trail.size(); ++k)  // laid out straight behind the head
                w.trail[(w.trail.size() - k) % w.trail.size()] =
                    start - Rotate(Vec2{kSpeed * kDt, 0}, w.heading) * static_cast<float>(k);
            worms.push_back(w);
        }
        const float a = kWallAt;
        walls = {{{-a, -a}, {a, -a}}, {{a, -a}, {a, a}}, {{a, a}, {-a, a}}, {{-a, a}, {-a, -a}}};
        foodHalf_ = foodHalf;
    }

    void Advance() {
        ++step;
        for (size_t i = 0; i < worms.size(); ++i) {
            Worm& w = worms[i];
            Vec2 pos = Head(i);
            w.heading += 2.5f * std::sin(0.03f * static_cast<float>(step) + w.phase);
            // Steer back into the food field.
            if (pos.Length() > foodHalf_ * 0.8f) {
                Vec2 fwd = Dir(i), in = (pos * -1.0f).Normalized();
                w.heading += Cross(fwd, in) > 0 ? 4.0f : -4.0f;
            }
            Vec2 next = pos + Dir(i) * (kSpeed * kDt);
            w.head = (w.head + 1) % static_cast<int>(w.trail.size());
            w.trail[static_cast<size_t>(w.head)] = next;
        }
    }
    Vec2 Head(size_t i) const { return worms[i].trail[static_cast<size_t>(worms[i].head)]; }
    Vec2 Dir(size_t i) const { return Rotate(Vec2{1, 0}, worms[i].heading); }
    void Body(size_t i, std::vector<Vec2>& out) const {
        const Worm& w = worms[i];
        int n = static_cast<int>(w.trail.size());
        out.resize(static_cast<size_t>(w.points));
        for (int k = 0; k < w.points; ++k)
            out[static_cast<size_t>(k)] =
                w.trail[static_cast<size_t>(((w.head - k * kTrailStepsPerPoint) % n + n) % n)];
    }
    // Nine probes per worm: a fan around the heading, 0.3 to 3 units long.
    template <class F>
    void ForEachProbe(F&& f) const {
        for (size_t i = 0; i < worms.size(); ++i)
            for (int k = 0; k < 9; ++k)
                f(Head(i), Rotate(Dir(i), -80.0f + 20.0f * k), 0.3f + 2.7f * k / 8.0f);
    }
    template <class F>
    void ForEachCast(F&& f) const {
        for (size_t i = 0; i < 2 && i < worms.size(); ++i) f(Head(i), Dir(i));
    }

  private:
    float foodHalf_ = 30;
};

// ---------------------------------------------------------------------------------------------
class WmSide {
  public:
    WmSide(const Scenario& sc, float cellSize, bool viewport = false)
        : world_({-kAreaHalf, -kAreaHalf}, {kAreaHalf, kAreaHalf}, cellSize) {
        for (size_t i = 0; i < sc.food.size(); ++i) {
            ProxyDesc d;
            d.shape = MakeCircle(sc.food[i], sc.foodRadius[i]);
            d.layer = 1;
            world_.Add(d);
        }
        for (const auto& [a, b] : sc.walls) {
            ProxyDesc d;
            d.shape = MakePolyline({a, b}, kWallRadius);
            d.layer = 2;
            world_.Add(d);
        }
        for (size_t i = 0; i < sc.worms.size(); ++i) {
            ProxyDesc d;
            d.body = static_cast<uint32_t>(i + 1);
            d.layer = 3;
            sc.Body(i, body_.points);
            body_.kind = ShapeKind::Polyline;
            body_.edgeRadius = sc.worms[i].edgeRadius;
            d.shape = body_;
            bodies_.push_back(world_.Add(d));
            d.shape = MakeCircle(sc.Head(i), kHeadRadius);
            d.isTrigger = true;
            heads_.push_back(world_.Add(d));
        }
        if (viewport) {
            ProxyDesc d;
            d.shape = MakeBox(sc.Head(0), {15, 8.5f});
            d.isTrigger = true;
            d.body = 1000;
            view_ = world_.Add(d);
        }
    }

    Counts Step(const Scenario& sc, int probeEvery = 1) {
        Counts c;
        for (size_t i = 0; i < sc.worms.size(); ++i) {
            sc.Body(i, body_.points);
            body_.edgeRadius = sc.worms[i].edgeRadius;
            world_.SetShape(bodies_[i], body_);
            world_.SetShape(heads_[i], MakeCircle(sc.Head(i), kHeadRadius));
        }
        if (view_) world_.SetShape(view_, MakeBox(sc.Head(0), {15, 8.5f}));
        world_.Step(events_);
        for (const ContactEvent& e : events_) {
            if (e.phase != ContactPhase::Exit) ++c.overlaps;
            if (e.phase == ContactPhase::Enter) ++c.enters;
            if (e.phase == ContactPhase::Exit) ++c.exits;
        }
        if (sc.step % probeEvery == 0)
            sc.ForEachProbe([&](Vec2 o, Vec2 d, float len) {
                world_.RayCastAll(o, d, len, kAllLayers, hits_);
                c.rayHits += static_cast<long>(hits_.size());
            });
        sc.ForEachCast([&](Vec2 o, Vec2 d) {
            world_.CircleCastAll(o, kCastRadius, d, INFINITY, kAllLayers, hits_);
            c.castHits += static_cast<long>(hits_.size());
        });
        return c;
    }
    World& world() { return world_; }

  private:
    World world_;
    std::vector<ProxyId> heads_, bodies_;
    ProxyId view_ = 0;
    Shape body_;
    std::vector<ContactEvent> events_;
    std::vector<CastHit> hits_;
};

// ---------------------------------------------------------------------------------------------
class Box2dSide {
  public:
    explicit Box2dSide(const Scenario& sc) {
        const b2Transform id = Identity();
        size_t wormParts = 0;
        for (const auto& w : sc.worms) wormParts += 1 + 2 * static_cast<size_t>(w.points);
        // Parts never move in memory: the trees hold pointers to them.
        parts_.reserve(sc.food.size() + 3 * sc.walls.size() + wormParts);
        circles_.reserve(sc.food.size() + 2 * sc.walls.size() + wormParts);
        boxes_.reserve(sc.walls.size() + wormParts);
        foodOwners_ = static_cast<int>(sc.food.size());
        wallOwner0_ = foodOwners_;
        headOwner0_ = wallOwner0_ + static_cast<int>(sc.walls.size());
        bodyOwner0_ = headOwner0_ + static_cast<int>(sc.worms.size());
        ownerStamp_.assign(static_cast<size_t>(bodyOwner0_) + sc.worms.size(), 0);
        ownerHit_.assign(ownerStamp_.size(), 0);
        for (size_t i = 0; i < sc.food.size(); ++i)
            AddStatic(Circle(sc.food[i], sc.foodRadius[i]), static_cast<int>(i));
        for (size_t w = 0; w < sc.walls.size(); ++w) {
            int owner = wallOwner0_ + static_cast<int>(w);
            auto [a, b] = sc.walls[w];
            AddStatic(Box(a, b, kWallRadius), owner);
            AddStatic(Circle(a, kWallRadius), owner);
            AddStatic(Circle(b, kWallRadius), owner);
        }
        worms_.resize(sc.worms.size());
        std::vector<Vec2> pts;
        for (size_t i = 0; i < sc.worms.size(); ++i) {
            WormParts& wp = worms_[i];
            sc.Body(i, pts);
            float r = sc.worms[i].edgeRadius;
            wp.head = AddMoving(Circle(sc.Head(i), kHeadRadius), headOwner0_ + static_cast<int>(i));
            for (size_t k = 0; k < pts.size(); ++k)
                wp.joints.push_back(
                    AddMoving(Circle(pts[k], r), bodyOwner0_ + static_cast<int>(i)));
            for (size_t k = 0; k + 1 < pts.size(); ++k)
                wp.segments.push_back(
                    AddMoving(Box(pts[k], pts[k + 1], r), bodyOwner0_ + static_cast<int>(i)));
        }
        (void)id;
    }

    Counts Step(const Scenario& sc, int probeEvery = 1) {
        Counts c;
        Update(sc);
        TriggerPass(sc, c);
        if (sc.step % probeEvery == 0)
            sc.ForEachProbe([&](Vec2 o, Vec2 d, float len) { c.rayHits += Ray(o, d, len); });
        sc.ForEachCast([&](Vec2 o, Vec2 d) { c.castHits += CircleCast(o, d); });
        return c;
    }

  private:
    struct Part {
        b2Shape* shape;
        int owner;
        int proxy;
        bool moving;
        uint32_t stamp;
    };
    struct WormParts {
        int head = -1;
        std::vector<int> joints, segments;  // part indices
    };
    struct Hit {
        int owner;
        float distance;
    };

    static b2Transform Identity() {
        b2Transform xf;
        xf.SetIdentity();
        return xf;
    }
    static b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
    b2Shape* Circle(Vec2 c, float r) {
        circles_.emplace_back();
        circles_.back().m_p = B(c);
        circles_.back().m_radius = r;
        return &circles_.back();
    }
    static void SetSegmentBox(b2PolygonShape& s, Vec2 a, Vec2 b, float r) {
        Vec2 d = b - a;
        float len = d.Length();
        s.SetAsBox(std::max(len * 0.5f, 1e-4f), r, B((a + b) * 0.5f), std::atan2(d.y, d.x));
        s.m_radius = 0;  // exact box, no skin
    }
    b2Shape* Box(Vec2 a, Vec2 b, float r) {
        boxes_.emplace_back();
        SetSegmentBox(boxes_.back(), a, b, r);
        return &boxes_.back();
    }
    b2AABB Bounds(const b2Shape* s) const {
        b2AABB box;
        s->ComputeAABB(&box, xf_, 0);
        return box;
    }
    void AddStatic(b2Shape* s, int owner) {
        parts_.push_back({s, owner, 0, false, 0});
        parts_.back().proxy = static_.CreateProxy(Bounds(s), &parts_.back());
    }
    int AddMoving(b2Shape* s, int owner) {
        parts_.push_back({s, owner, 0, true, 0});
        parts_.back().proxy = moving_.CreateProxy(Bounds(s), &parts_.back());
        return static_cast<int>(parts_.size() - 1);
    }
    void Move(int partIndex, b2Vec2 displacement) {
        Part& p = parts_[static_cast<size_t>(partIndex)];
        moving_.MoveProxy(p.proxy, Bounds(p.shape), displacement);
    }

    void Update(const Scenario& sc) {
        for (size_t i = 0; i < sc.worms.size(); ++i) {
            WormParts& wp = worms_[i];
            sc.Body(i, pts_);
            float r = sc.worms[i].edgeRadius;
            b2Vec2 disp = B(sc.Dir(i) * (kSpeed * kDt));
            auto* head = static_cast<b2CircleShape*>(parts_[static_cast<size_t>(wp.head)].shape);
            head->m_p = B(sc.Head(i));
            Move(wp.head, disp);
            for (size_t k = 0; k < pts_.size(); ++k) {
                auto* j =
                    static_cast<b2CircleShape*>(parts_[static_cast<size_t>(wp.joints[k])].shape);
                j->m_p = B(pts_[k]);
                Move(wp.joints[k], disp);
            }
            for (size_t k = 0; k + 1 < pts_.size(); ++k) {
                auto* s =
                    static_cast<b2PolygonShape*>(parts_[static_cast<size_t>(wp.segments[k])].shape);
                SetSegmentBox(*s, pts_[k], pts_[k + 1], r);
                Move(wp.segments[k], disp);
            }
        }
    }

    uint32_t NextStamp() { return ++stamp_; }

    void TriggerPass(const Scenario& sc, Counts& c) {
        pairs_.clear();
        for (size_t i = 0; i < sc.worms.size(); ++i) {
            int headOwner = headOwner0_ + static_cast<int>(i);
            const b2Shape* head = parts_[static_cast<size_t>(worms_[i].head)].shape;
            b2AABB box = Bounds(head);
            uint32_t stamp = NextStamp();
            struct Query {
                Box2dSide* self;
                const b2Shape* head;
                const b2DynamicTree* tree;
                int headOwner, ownBody, headOwner0, bodyOwner0;
                uint32_t stamp;
                bool QueryCallback(int32 proxy) {
                    Part* p = static_cast<Part*>(tree->GetUserData(proxy));
                    int o = p->owner;
                    if (o == headOwner || o == ownBody) return true;
                    if (o >= headOwner0 && o < bodyOwner0 && o < headOwner) return true;  // once
                    if (self->ownerStamp_[static_cast<size_t>(o)] == stamp) return true;
                    if (!b2TestOverlap(head, 0, p->shape, 0, self->xf_, self->xf_)) return true;
                    self->ownerStamp_[static_cast<size_t>(o)] = stamp;
                    self->pairs_.push_back(static_cast<uint64_t>(std::min(o, headOwner)) << 32 |
                                           static_cast<uint32_t>(std::max(o, headOwner)));
                    return true;
                }
            };
            Query q{
                this,        head,        &static_, headOwner, bodyOwner0_ + static_cast<int>(i),
                headOwner0_, bodyOwner0_, stamp};
            static_.Query(&q, box);
            q.tree = &moving_;
            moving_.Query(&q, box);
        }
        std::sort(pairs_.begin(), pairs_.end());
        // The same Enter/Stay/Exit bookkeeping as the world's.
        size_t a = 0, b = 0;
        while (a < prev_.size() || b < pairs_.size()) {
            if (b == pairs_.size() || (a < prev_.size() && prev_[a] < pairs_[b])) {
                ++c.exits, ++a;
            } else if (a == prev_.size() || pairs_[b] < prev_[a]) {
                ++c.enters, ++c.overlaps, ++b;
            } else {
                ++c.overlaps, ++a, ++b;
            }
        }
        std::swap(prev_, pairs_);
    }

    void AddHit(int owner, float distance, uint32_t stamp) {
        size_t o = static_cast<size_t>(owner);
        if (ownerStamp_[o] != stamp) {
            ownerStamp_[o] = stamp;
            ownerHit_[o] = static_cast<int>(hits_.size());
            hits_.push_back({owner, distance});
        } else {
            Hit& h = hits_[static_cast<size_t>(ownerHit_[o])];
            h.distance = std::min(h.distance, distance);
        }
    }
    void SortHits() {
        std::sort(hits_.begin(), hits_.end(), [](const Hit& x, const Hit& y) {
            return x.distance < y.distance || (x.distance == y.distance && x.owner < y.owner);
        });
    }

    long Ray(Vec2 o, Vec2 d, float len) {
        hits_.clear();
        uint32_t stamp = NextStamp();
        b2RayCastInput in{B(o), B(o + d * len), 1.0f};
        struct Cb {
            Box2dSide* self;
            const b2DynamicTree* tree;
            uint32_t stamp;
            float len;
            float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
                Part* p = static_cast<Part*>(tree->GetUserData(proxy));
                float f;
                if (p->shape->TestPoint(self->xf_, input.p1)) {
                    f = 0;
                } else {
                    b2RayCastOutput out;
                    if (!p->shape->RayCast(&out, input, self->xf_, 0)) return input.maxFraction;
                    f = out.fraction;
                }
                self->AddHit(p->owner, f * len, stamp);
                return input.maxFraction;  // keep every hit
            }
        };
        Cb cb{this, &static_, stamp, len};
        static_.RayCast(&cb, in);
        cb.tree = &moving_;
        moving_.RayCast(&cb, in);
        SortHits();
        return static_cast<long>(hits_.size());
    }

    long CircleCast(Vec2 o, Vec2 d) {
        hits_.clear();
        // The dynamic tree has no fat-ray query: walk the path (clipped to the walls' outer
        // edge) in chunks and query the swept box of each.
        float len = PathLength(o, d, kWallAt + kWallRadius + kCastRadius);
        uint32_t candStamp = NextStamp();
        cands_.clear();
        struct Cb {
            Box2dSide* self;
            const b2DynamicTree* tree;
            uint32_t stamp;
            bool QueryCallback(int32 proxy) {
                Part* p = static_cast<Part*>(tree->GetUserData(proxy));
                if (p->stamp != stamp) {
                    p->stamp = stamp;
                    self->cands_.push_back(p);
                }
                return true;
            }
        };
        Cb cb{this, &static_, candStamp};
        const float chunk = 4.0f;
        for (float s = 0; s < len || s == 0; s += chunk) {
            Vec2 a = o + d * s, b = o + d * std::min(s + chunk, len);
            b2AABB box;
            box.lowerBound = {std::min(a.x, b.x) - kCastRadius, std::min(a.y, b.y) - kCastRadius};
            box.upperBound = {std::max(a.x, b.x) + kCastRadius, std::max(a.y, b.y) + kCastRadius};
            cb.tree = &static_;
            static_.Query(&cb, box);
            cb.tree = &moving_;
            moving_.Query(&cb, box);
            if (len == 0) break;
        }
        b2CircleShape cast;
        cast.m_p = B(o);
        cast.m_radius = kCastRadius;
        uint32_t hitStamp = NextStamp();
        for (Part* p : cands_) {
            if (b2TestOverlap(&cast, 0, p->shape, 0, xf_, xf_)) {
                AddHit(p->owner, 0, hitStamp);
                continue;
            }
            b2ShapeCastInput in;
            in.proxyA.Set(p->shape, 0);
            in.proxyB.Set(&cast, 0);
            in.transformA = xf_;
            in.transformB = xf_;
            in.translationB = B(d * len);
            b2ShapeCastOutput out;
            if (b2ShapeCast(&out, &in)) AddHit(p->owner, out.lambda * len, hitStamp);
        }
        SortHits();
        return static_cast<long>(hits_.size());
    }

    static float PathLength(Vec2 o, Vec2 d, float half) {
        float t = INFINITY;
        if (d.x > 0) t = std::min(t, (half - o.x) / d.x);
        if (d.x < 0) t = std::min(t, (-half - o.x) / d.x);
        if (d.y > 0) t = std::min(t, (half - o.y) / d.y);
        if (d.y < 0) t = std::min(t, (-half - o.y) / d.y);
        return std::max(t, 0.0f);
    }

    b2Transform xf_ = Identity();
    b2DynamicTree static_, moving_;
    std::vector<Part> parts_;
    std::vector<b2CircleShape> circles_;
    std::vector<b2PolygonShape> boxes_;
    std::vector<WormParts> worms_;
    int foodOwners_ = 0, wallOwner0_ = 0, headOwner0_ = 0, bodyOwner0_ = 0;
    std::vector<uint32_t> ownerStamp_;
    std::vector<int> ownerHit_;
    uint32_t stamp_ = 0;
    std::vector<uint64_t> pairs_, prev_;
    std::vector<Hit> hits_;
    std::vector<Part*> cands_;
    std::vector<Vec2> pts_;
};

// ---------------------------------------------------------------------------------------------
constexpr int kMatchWorms = 16, kMatchPoints = 50, kFood = 1500;
constexpr float kFoodHalf = 30;  // food field 60 x 60 around the worms

Scenario MatchScenario() {
    return Scenario(kMatchWorms, kMatchPoints, kMatchPoints, kFood, kFoodHalf);
}

template <class Side>
void RunMatch(benchmark::State& state, Side& side, Scenario& sc) {
    for (int i = 0; i < 120; ++i) sc.Advance(), side.Step(sc);  // settle
    Counts total;
    for (auto _ : state) {
        sc.Advance();
        Counts c = side.Step(sc);
        total.overlaps += c.overlaps, total.rayHits += c.rayHits, total.castHits += c.castHits;
    }
    using C = benchmark::Counter;
    state.counters["overlaps"] = C(static_cast<double>(total.overlaps), C::kAvgIterations);
    state.counters["ray_hits"] = C(static_cast<double>(total.rayHits), C::kAvgIterations);
    state.counters["cast_hits"] = C(static_cast<double>(total.castHits), C::kAvgIterations);
}

void BM_Wm_MatchStep(benchmark::State& state) {
    Scenario sc = MatchScenario();
    WmSide side(sc, static_cast<float>(state.range(0)));
    RunMatch(state, side, sc);
}
BENCHMARK(BM_Wm_MatchStep)->ArgName("cell")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_Box2d_MatchStep(benchmark::State& state) {
    Scenario sc = MatchScenario();
    Box2dSide side(sc);
    RunMatch(state, side, sc);
}
BENCHMARK(BM_Box2d_MatchStep)->Unit(benchmark::kMicrosecond);

// The fuller frame of the game: 20 worms of 15 to 160 points, a viewport trigger box moving
// with the first head, probes every sixth frame (nine per worm per 0.1 s).
void BM_Wm_TypicalFrame(benchmark::State& state) {
    Scenario sc(20, 15, 160, kFood, kFoodHalf);
    WmSide side(sc, 2, true);
    for (int i = 0; i < 120; ++i) sc.Advance(), side.Step(sc, 6);
    long overlaps = 0;
    for (auto _ : state) {
        sc.Advance();
        overlaps += side.Step(sc, 6).overlaps;
    }
    state.counters["overlaps"] =
        benchmark::Counter(static_cast<double>(overlaps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Wm_TypicalFrame)->Unit(benchmark::kMicrosecond);

// Re-setting 1500 static shapes that stay in their cells: the grid must not be touched.
void BM_Wm_StaticReinsertSameCells(benchmark::State& state) {
    World world({-kAreaHalf, -kAreaHalf}, {kAreaHalf, kAreaHalf}, 2);
    std::vector<ProxyId> ids;
    std::vector<Vec2> at;
    Lcg rng(7);
    for (int i = 0; i < kFood; ++i) {
        // Centred in their cells, so a small wobble never changes the cell range.
        Vec2 c{std::floor(rng.Uniform(-30, 30) / 2) * 2 + 1,
               std::floor(rng.Uniform(-30, 30) / 2) * 2 + 1};
        ProxyDesc d;
        d.shape = MakeCircle(c, 0.2f);
        ids.push_back(world.Add(d));
        at.push_back(c);
    }
    float wobble = 0;
    for (auto _ : state) {
        wobble = wobble > 0.3f ? 0 : wobble + 0.01f;
        for (size_t i = 0; i < ids.size(); ++i)
            world.SetShape(ids[i], MakeCircle(at[i] + Vec2{wobble, -wobble}, 0.2f));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(ids.size()));
}
BENCHMARK(BM_Wm_StaticReinsertSameCells)->Unit(benchmark::kMicrosecond);

// Both sides over the same steps must find the same overlaps and the same hits.
bool CheckEquivalence() {
    Scenario a = MatchScenario(), b = MatchScenario();
    WmSide wm(a, 2);
    Box2dSide b2(b);
    Counts tw, tb;
    int differingSteps = 0;
    for (int step = 0; step < 600; ++step) {
        a.Advance();
        b.Advance();
        Counts cw = wm.Step(a), cb = b2.Step(b);
        if (!(cw == cb)) ++differingSteps;
        tw.overlaps += cw.overlaps, tb.overlaps += cb.overlaps;
        tw.enters += cw.enters, tb.enters += cb.enters;
        tw.exits += cw.exits, tb.exits += cb.exits;
        tw.rayHits += cw.rayHits, tb.rayHits += cb.rayHits;
        tw.castHits += cw.castHits, tb.castHits += cb.castHits;
    }
    std::fprintf(
        stderr,
        "equivalence over 600 steps (ours / box2d): overlaps %ld / %ld, enters %ld / %ld, "
        "exits %ld / %ld, ray hits %ld / %ld, circle-cast hits %ld / %ld; steps differing: "
        "%d\n",
        tw.overlaps, tb.overlaps, tw.enters, tb.enters, tw.exits, tb.exits, tw.rayHits, tb.rayHits,
        tw.castHits, tb.castHits, differingSteps);
    // Exact agreement is not expected at grazing contact: a pair less than 1e-5 apart touches
    // here (kTouchSlop) but needs under 1.2e-6 in b2TestOverlap, and b2ShapeCast reports a
    // hit only after b2_linearSlop of penetration. Anything beyond such strays is a fault.
    auto close = [](long x, long y, double rel) {
        return std::fabs(static_cast<double>(x - y)) <=
               rel * static_cast<double>(std::max(x, y)) + 1;
    };
    return close(tw.overlaps, tb.overlaps, 1e-3) && close(tw.enters, tb.enters, 1e-3) &&
           close(tw.exits, tb.exits, 1e-3) && close(tw.rayHits, tb.rayHits, 1e-3) &&
           close(tw.castHits, tb.castHits, 1e-2);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!CheckEquivalence()) {
        std::fprintf(stderr, "the two sides disagree beyond grazing contacts\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
