// The collision workload of a match, on our collision world and side by side on Box2D 2.4.1.
//
// Per step: ~16 worms move (a polyline body of ~50 points with a head circle trigger each),
// the trigger pass reports every overlapping pair with Enter/Stay/Exit bookkeeping, every
// worm sends nine short ray probes from its head, and two circle casts (radius 1.7) run to
// infinity. ~1500 static food circles and four wall capsules stand around them.
//
// Box2D makes no contacts between non-dynamic bodies, so its side drives the pieces directly,
// as a user of them would: two b2DynamicTrees (static parts; moving parts updated with
// MoveProxy, each with its own displacement), b2TestOverlap for the narrow phase,
// b2Shape::RayCast (after b2Shape::TestPoint, since Box2D ignores rays that start inside) for
// probes, and b2ShapeCast over tree queries chunked along the path for the circle casts.
// Box2D's ray casts ignore polygon and edge radii, so every capsule is built from parts that
// are exact without a radius: a b2PolygonShape box (segment length x 2r, no skin radius, set
// from its corners) per segment and a b2CircleShape per joint and end. Both sides keep all
// hits of every cast, sort them, and count the same things; main() checks before timing that
// both sides' trigger overlaps and circle-cast hits agree with an exact reference in double
// precision outside each side's stated tolerance, and that their ray hits agree.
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

// Who each part belongs to, numbered alike on both sides and in the exact reference: the food
// circles, the walls, the heads, the bodies.
struct Owners {
    int wall0, head0, body0, count;
    explicit Owners(const Scenario& sc)
        : wall0(static_cast<int>(sc.food.size())),
          head0(wall0 + static_cast<int>(sc.walls.size())),
          body0(head0 + static_cast<int>(sc.worms.size())),
          count(body0 + static_cast<int>(sc.worms.size())) {}
};

// The owners each of a step's circle casts hit, sorted (kept for the equivalence check).
using CastOwners = std::vector<std::vector<int>>;

// ---------------------------------------------------------------------------------------------
class WmSide {
  public:
    WmSide(const Scenario& sc, float cellSize, bool viewport = false)
        : world_({-kAreaHalf, -kAreaHalf}, {kAreaHalf, kAreaHalf}, cellSize) {
        const Owners owners(sc);
        for (size_t i = 0; i < sc.food.size(); ++i) {
            ProxyDesc d;
            d.shape = MakeCircle(sc.food[i], sc.foodRadius[i]);
            d.layer = 1;
            d.user = i;
            world_.Add(d);
        }
        for (size_t w = 0; w < sc.walls.size(); ++w) {
            ProxyDesc d;
            d.shape = MakePolyline({sc.walls[w].first, sc.walls[w].second}, kWallRadius);
            d.layer = 2;
            d.user = static_cast<uint64_t>(owners.wall0) + w;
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
            d.user = static_cast<uint64_t>(owners.body0) + i;
            bodies_.push_back(world_.Add(d));
            d.shape = MakeCircle(sc.Head(i), kHeadRadius);
            d.isTrigger = true;
            d.user = static_cast<uint64_t>(owners.head0) + i;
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
        castOwners_.clear();
        sc.ForEachCast([&](Vec2 o, Vec2 d) {
            world_.CircleCastAll(o, kCastRadius, d, INFINITY, kAllLayers, hits_);
            c.castHits += static_cast<long>(hits_.size());
            if (!keepAnswers_) return;
            castOwners_.emplace_back();
            for (const CastHit& h : hits_) castOwners_.back().push_back(static_cast<int>(h.user));
            std::sort(castOwners_.back().begin(), castOwners_.back().end());
        });
        return c;
    }
    // Keeps each step's answers (the cast hits' owners) for the check; timed runs do not.
    void KeepAnswers() { keepAnswers_ = true; }
    World& world() { return world_; }
    const CastOwners& LastCastOwners() const { return castOwners_; }
    // The owner pairs overlapping after the last step's trigger pass, the smaller owner in the
    // high half, sorted.
    const std::vector<uint64_t>& LastPairs() {
        pairs_.clear();
        for (const ContactEvent& e : events_)
            if (e.phase != ContactPhase::Exit)
                pairs_.push_back(std::min(e.userA, e.userB) << 32 | std::max(e.userA, e.userB));
        std::sort(pairs_.begin(), pairs_.end());
        return pairs_;
    }

  private:
    World world_;
    std::vector<ProxyId> heads_, bodies_;
    ProxyId view_ = 0;
    Shape body_;
    std::vector<ContactEvent> events_;
    std::vector<CastHit> hits_;
    CastOwners castOwners_;
    std::vector<uint64_t> pairs_;
    bool keepAnswers_ = false;
};

// ---------------------------------------------------------------------------------------------
class Box2dSide {
  public:
    explicit Box2dSide(const Scenario& sc) {
        const Owners owners(sc);
        size_t wormParts = 0;
        for (const auto& w : sc.worms) wormParts += 1 + 2 * static_cast<size_t>(w.points);
        // Parts never move in memory: the trees hold pointers to them.
        parts_.reserve(sc.food.size() + 3 * sc.walls.size() + wormParts);
        circles_.reserve(sc.food.size() + 2 * sc.walls.size() + wormParts);
        boxes_.reserve(sc.walls.size() + wormParts);
        headOwner0_ = owners.head0;
        bodyOwner0_ = owners.body0;
        ownerStamp_.assign(static_cast<size_t>(owners.count), 0);
        ownerHit_.assign(ownerStamp_.size(), 0);
        for (size_t i = 0; i < sc.food.size(); ++i)
            AddStatic(Circle(sc.food[i], sc.foodRadius[i]), static_cast<int>(i));
        for (size_t w = 0; w < sc.walls.size(); ++w) {
            int owner = owners.wall0 + static_cast<int>(w);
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
    }

    Counts Step(const Scenario& sc, int probeEvery = 1) {
        Counts c;
        Update(sc);
        TriggerPass(sc, c);
        if (sc.step % probeEvery == 0)
            sc.ForEachProbe([&](Vec2 o, Vec2 d, float len) { c.rayHits += Ray(o, d, len); });
        castOwners_.clear();
        sc.ForEachCast([&](Vec2 o, Vec2 d) {
            c.castHits += CircleCast(o, d);
            if (!keepAnswers_) return;
            castOwners_.emplace_back();
            for (const Hit& h : hits_) castOwners_.back().push_back(h.owner);
            std::sort(castOwners_.back().begin(), castOwners_.back().end());
        });
        return c;
    }
    void KeepAnswers() { keepAnswers_ = true; }
    const CastOwners& LastCastOwners() const { return castOwners_; }
    const std::vector<uint64_t>& LastPairs() const { return prev_; }
    // Moving parts the tree took out and put back since the start (their fat box outgrown).
    long Reinsertions() const { return reinsertions_; }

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
    // The box of a segment set straight from its corners and their normals, as a user who has
    // the segment in hand would (no angle, no hull): counter-clockwise from a's right-hand
    // corner, no skin radius.
    static void SetSegmentBox(b2PolygonShape& s, Vec2 a, Vec2 b, float r) {
        Vec2 d = b - a;
        float len = d.Length();
        Vec2 u = len > 0 ? d / len : Vec2{1, 0}, n{-u.y, u.x};
        Vec2 mid = (a + b) * 0.5f, along = u * std::max(len * 0.5f, 1e-4f), across = n * r;
        s.m_count = 4;
        s.m_vertices[0] = B(mid - along - across);
        s.m_vertices[1] = B(mid + along - across);
        s.m_vertices[2] = B(mid + along + across);
        s.m_vertices[3] = B(mid - along + across);
        s.m_normals[0] = B(-n);
        s.m_normals[1] = B(u);
        s.m_normals[2] = B(n);
        s.m_normals[3] = B(-u);
        s.m_centroid = B(mid);
        s.m_radius = 0;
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
    // Each part tells the tree its own displacement, which the tree stretches the fat box
    // along: a worm's joints and segments follow the body's curve, not the head's heading.
    void Move(int partIndex, b2Vec2 displacement) {
        Part& p = parts_[static_cast<size_t>(partIndex)];
        if (moving_.MoveProxy(p.proxy, Bounds(p.shape), displacement)) ++reinsertions_;
    }
    void MoveCircle(int partIndex, Vec2 to) {
        auto* c = static_cast<b2CircleShape*>(parts_[static_cast<size_t>(partIndex)].shape);
        b2Vec2 from = c->m_p;
        c->m_p = B(to);
        Move(partIndex, c->m_p - from);
    }

    void Update(const Scenario& sc) {
        for (size_t i = 0; i < sc.worms.size(); ++i) {
            WormParts& wp = worms_[i];
            sc.Body(i, pts_);
            float r = sc.worms[i].edgeRadius;
            MoveCircle(wp.head, sc.Head(i));
            for (size_t k = 0; k < pts_.size(); ++k) MoveCircle(wp.joints[k], pts_[k]);
            for (size_t k = 0; k + 1 < pts_.size(); ++k) {
                auto* s =
                    static_cast<b2PolygonShape*>(parts_[static_cast<size_t>(wp.segments[k])].shape);
                b2Vec2 from = s->m_centroid;
                SetSegmentBox(*s, pts_[k], pts_[k + 1], r);
                Move(wp.segments[k], s->m_centroid - from);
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
    int headOwner0_ = 0, bodyOwner0_ = 0;
    long reinsertions_ = 0;
    CastOwners castOwners_;
    bool keepAnswers_ = false;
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

// The exact answers, in double precision from the scene's own numbers: for every owner, the
// least distance from a round probe's core (a circle cast's centre line, or a head's centre)
// to the owner's core (its food centre, wall or body segments) less the two radii. At most 0
// is a hit or an overlap.
class ExactScene {
    struct D {
        double x, y;
        D operator+(D o) const { return {x + o.x, y + o.y}; }
        D operator-(D o) const { return {x - o.x, y - o.y}; }
        D operator*(double s) const { return {x * s, y * s}; }
    };
    static D Of(Vec2 v) { return {v.x, v.y}; }
    static double Dot(D a, D b) { return a.x * b.x + a.y * b.y; }
    static double Cross(D a, D b) { return a.x * b.y - a.y * b.x; }
    static double Len(D a) { return std::sqrt(Dot(a, a)); }
    static double SqPointSeg(D p, D a, D b) {
        D ab = b - a;
        double len2 = Dot(ab, ab);
        double t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
        D e = p - (a + ab * t);
        return Dot(e, e);
    }
    static double SqSegSeg(D p, D q, D a, D b) {
        double s1 = Cross(q - p, a - p), s2 = Cross(q - p, b - p);
        double s3 = Cross(b - a, p - a), s4 = Cross(b - a, q - a);
        if (((s1 < 0) != (s2 < 0)) && ((s3 < 0) != (s4 < 0))) return 0;  // they cross
        double pq = Dot(q - p, q - p);
        double best = std::min(SqPointSeg(p, a, b), SqPointSeg(q, a, b));
        if (pq > 0) best = std::min({best, SqPointSeg(a, p, q), SqPointSeg(b, p, q)});
        return best;
    }

  public:
    explicit ExactScene(const Scenario& sc) : sc_(sc), owners_(sc) {}

    // `d` need not be unit length: only the line matters, and the path runs far past the walls.
    void CastClearances(Vec2 o, Vec2 d, std::vector<double>& out) {
        const D a = Of(o);
        Clearances(a, a + Of(d) * (4 * kAreaHalf / Len(Of(d))), kCastRadius, out);
    }
    void HeadClearances(size_t worm, std::vector<double>& out) {
        const D c = Of(sc_.Head(worm));
        Clearances(c, c, kHeadRadius, out);
    }

  private:
    void Clearances(D a, D b, float radius, std::vector<double>& out) {
        out.assign(static_cast<size_t>(owners_.count), 0);
        auto R = [&](float r) { return static_cast<double>(r) + static_cast<double>(radius); };
        auto point = [&](Vec2 c, float r) { return std::sqrt(SqPointSeg(Of(c), a, b)) - R(r); };
        auto segment = [&](Vec2 p, Vec2 q, float r) {
            return std::sqrt(SqSegSeg(Of(p), Of(q), a, b)) - R(r);
        };
        for (size_t i = 0; i < sc_.food.size(); ++i) out[i] = point(sc_.food[i], sc_.foodRadius[i]);
        for (size_t w = 0; w < sc_.walls.size(); ++w)
            out[static_cast<size_t>(owners_.wall0) + w] =
                segment(sc_.walls[w].first, sc_.walls[w].second, kWallRadius);
        for (size_t i = 0; i < sc_.worms.size(); ++i) {
            out[static_cast<size_t>(owners_.head0) + i] = point(sc_.Head(i), kHeadRadius);
            sc_.Body(i, pts_);
            double best = INFINITY;
            for (size_t k = 0; k + 1 < pts_.size(); ++k)
                best = std::min(best, segment(pts_[k], pts_[k + 1], sc_.worms[i].edgeRadius));
            out[static_cast<size_t>(owners_.body0) + i] = best;
        }
    }

    const Scenario& sc_;
    Owners owners_;
    std::vector<Vec2> pts_;
};

// b2ShapeCast advances a cast until the cores are `sigma` apart, with sigma the sum of the radii
// (each counted as at least b2_polygonRadius) less b2_polygonRadius, and stops within half
// b2_linearSlop of it. So a box part (no radius) is hit at touching, a circle part only after
// b2_polygonRadius of overlap, each give or take half b2_linearSlop: a cast passing an owner
// with a clearance inside this band has its answer decided by that tolerance, not by the
// geometry, and is left out of the comparison (it is counted and reported).
constexpr double kBox2dBandBelow = b2_polygonRadius + 0.5 * b2_linearSlop;
constexpr double kBox2dBandAbove = 0.5 * b2_linearSlop;

// Ours counts shapes within kTouchSlop of touching as touching; b2TestOverlap needs them
// under 10 * b2_epsilon apart. A pair whose clearance lies within this band (float rounding
// included) is decided by the two tolerances, and is left out of the overlap comparison.
constexpr double kTouchBand = 2 * kTouchSlop;

struct Tally {
    long wm = 0, b2 = 0, wrongWm = 0, wrongB2 = 0, inBand = 0, inBandB2Off = 0;
    int stepsDiffering = 0;
    // One answer of each side against the exact clearance `c`, the band [below, above] left out.
    bool Add(double c, bool hw, bool hb, double below, double above) {
        const bool truth = c <= 0;
        if (hw != truth && std::fabs(c) > kTouchSlop) ++wrongWm;
        if (c >= -below && c <= above) {
            ++inBand;
            inBandB2Off += hb != truth;
            return false;
        }
        wrongB2 += hb != truth;
        wm += hw, b2 += hb;
        return hw != hb;
    }
    bool Holds() const { return wrongWm == 0 && wrongB2 == 0 && stepsDiffering == 0; }
    void Print(const char* what) const {
        std::fprintf(stderr,
                     "%s against the exact answer: outside the tolerance band %ld / %ld, steps "
                     "differing %d, wrong %ld / %ld; inside the band %ld, box2d off on %ld\n",
                     what, wm, b2, stepsDiffering, wrongWm, wrongB2, inBand, inBandB2Off);
    }
};

// Both sides over the same steps must find the same overlaps and the same hits, and the ones
// the exact reference finds.
bool CheckEquivalence() {
    Scenario a = MatchScenario(), b = MatchScenario();
    WmSide wm(a, 2);
    Box2dSide b2(b);
    wm.KeepAnswers(), b2.KeepAnswers();
    ExactScene exact(a);
    const Owners owners(a);
    Counts tw, tb;
    int differingSteps = 0;
    Tally casts, pairs;
    std::vector<double> clear;
    auto has = [](const auto& sorted, auto key) {
        return std::binary_search(sorted.begin(), sorted.end(), key);
    };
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
        size_t k = 0;
        bool differ = false;
        a.ForEachCast([&](Vec2 o, Vec2 d) {
            exact.CastClearances(o, d, clear);
            const std::vector<int>& ow = wm.LastCastOwners()[k];
            const std::vector<int>& ob = b2.LastCastOwners()[k++];
            for (size_t i = 0; i < clear.size(); ++i) {
                const int owner = static_cast<int>(i);
                differ |= casts.Add(clear[i], has(ow, owner), has(ob, owner), kBox2dBandBelow,
                                    kBox2dBandAbove);
            }
        });
        casts.stepsDiffering += differ;
        differ = false;
        const std::vector<uint64_t>& pw = wm.LastPairs();
        const std::vector<uint64_t>& pb = b2.LastPairs();
        for (size_t w = 0; w < a.worms.size(); ++w) {
            exact.HeadClearances(w, clear);
            const size_t head = static_cast<size_t>(owners.head0) + w;
            for (size_t i = 0; i < clear.size(); ++i) {
                // A head meets neither itself nor its own body, and another head once.
                if (i == head || i == static_cast<size_t>(owners.body0) + w) continue;
                if (i >= static_cast<size_t>(owners.head0) && i < head) continue;
                const uint64_t key =
                    static_cast<uint64_t>(std::min(i, head)) << 32 | std::max(i, head);
                differ |= pairs.Add(clear[i], has(pw, key), has(pb, key), kTouchBand, kTouchBand);
            }
        }
        pairs.stepsDiffering += differ;
    }
    std::fprintf(
        stderr,
        "equivalence over 600 steps (ours / box2d): overlaps %ld / %ld, enters %ld / %ld, "
        "exits %ld / %ld, ray hits %ld / %ld, circle-cast hits %ld / %ld; steps differing: "
        "%d; box2d tree re-insertions %ld\n",
        tw.overlaps, tb.overlaps, tw.enters, tb.enters, tw.exits, tb.exits, tw.rayHits, tb.rayHits,
        tw.castHits, tb.castHits, differingSteps, b2.Reinsertions());
    pairs.Print("trigger overlaps");
    casts.Print("circle-cast hits");
    return tw.rayHits == tb.rayHits && pairs.Holds() && casts.Holds();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!CheckEquivalence()) {
        std::fprintf(stderr, "the two sides disagree beyond their tolerances\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
