// The world against a brute-force model on random scenes: every pair of proxies tested with
// the stand-alone narrow phase, every proxy tested by every cast. Grid bookkeeping, the
// bodied and oversized lists, stamps, chunk bounds and deferred moves must change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/narrow_phase.hpp"
#include "platform/physics/physics_test_util.hpp"
#include "platform/physics/physics_world.hpp"

namespace wm::physics {
namespace {

using testutil::Rng;

// Holds the same proxies as the world and answers by testing all of them. The owner has to apply
// each change to both sides. The ordered map yields ids in rising order, so events come out sorted
// as the world reports them.
class Reference {
  public:
    std::map<ProxyId, ProxyDesc> proxies;
    // Set both [a][b] and [b][a]: the pair test looks up just one of them.
    bool blocked[kLayerCount][kLayerCount] = {};

    std::vector<ContactEvent> Step() {
        std::set<std::pair<ProxyId, ProxyId>> now;
        for (auto i = proxies.begin(); i != proxies.end(); ++i)
            for (auto j = std::next(i); j != proxies.end(); ++j)
                if (Qualifies(i->second, j->second)) now.insert({i->first, j->first});
        // The union of old and new pairs is walked: one in both is a Stay, one only in the new set
        // an Enter, one only in the old set an Exit unless a proxy was removed.
        std::set<std::pair<ProxyId, ProxyId>> all = now;
        all.insert(prev_.begin(), prev_.end());
        std::vector<ContactEvent> out;
        for (const auto& [a, b] : all) {
            bool was = prev_.count({a, b}) > 0, is = now.count({a, b}) > 0;
            if (!is && (!proxies.count(a) || !proxies.count(b))) continue;  // removed: no Exit
            ContactPhase phase =
                !was ? ContactPhase::Enter : (is ? ContactPhase::Stay : ContactPhase::Exit);
            out.push_back({a, b, proxies[a].user, proxies[b].user, phase});
        }
        prev_ = now;
        return out;
    }

    // mode 0 ray, 1 circle, 2 box, 3 overlap circle
    std::vector<CastHit> Cast(int mode, Vec2 o, float radius, Vec2 size, float angle, Vec2 dir,
                              float maxDist, uint32_t mask) {
        std::vector<CastHit> out;
        for (const auto& [id, d] : proxies) {
            if (!d.enabled || !((mask >> d.layer) & 1u)) continue;
            ShapeHit h;
            bool hit = false;
            if (mode == 3) {
                hit = Overlaps(MakeCircle(o, radius), d.shape);
                // An overlap has no travel, so it reports distance 0 and the query's centre, and
                // the sort below falls back to ids.
                h = {0, o};
            } else if (mode == 2) {
                hit = BoxCast(d.shape, o, size, angle, dir, maxDist, &h);
            } else {
                // A ray is a circle cast of radius 0.
                hit = CircleCast(d.shape, o, mode == 1 ? radius : 0, dir, maxDist, &h);
            }
            if (hit) out.push_back({id, d.user, h.point, h.distance});
        }
        // A proxy gives at most one hit, so distance and then id leave no ties.
        std::sort(out.begin(), out.end(), [](const CastHit& a, const CastHit& b) {
            return a.distance < b.distance || (a.distance == b.distance && a.proxy < b.proxy);
        });
        return out;
    }

  private:
    // Body 0 means none: 0 against 5 passes, 3 against 3 fails as one body, and 0 against 0 fails
    // because neither has one. The overlap test, the costly part, comes last.
    bool Qualifies(const ProxyDesc& p, const ProxyDesc& q) const {
        return p.enabled && q.enabled && (p.isTrigger || q.isTrigger) && (p.body || q.body) &&
               p.body != q.body && !blocked[p.layer][q.layer] && Overlaps(p.shape, q.shape);
    }
    std::set<std::pair<ProxyId, ProxyId>> prev_;
};

// A shape and the shift it has been moved by since, rebuilt from the two the way an owner
// rebuilds a moved shape from its local one.
struct Shifting {
    Shape origin;
    Vec2 shift, exactShift;  // now, and when the world last had the exact shape
};

// Always applied to the original shape with the whole shift. Adding step after step to the moved
// shape would round differently from a rebuild and break the exact comparison of distances.
Shape ShiftedBy(Shape s, Vec2 shift) {
    s.center = s.center + shift;
    for (Vec2& p : s.points) p = p + shift;
    return s;
}

// Owns a world and its reference and makes each random change to both. One generator drives the
// setup, the changes and the casts of the test loop, so a seed replays the whole run, and an extra
// draw anywhere alters all that follows.
class Scene {
  public:
    // With `deferring`, some moves are shifts the world is asked to defer.
    explicit Scene(uint64_t seed, bool deferring = false)
        : rng(seed), world({-40, -40}, {40, 40}, 2.5f), deferring_(deferring) {
        // The world keeps this address as the callback's context, so the scene must stay where it
        // was built.
        if (deferring) world.SetShapeSource(&Scene::Source, this);
    }

    Rng rng;
    World world;
    Reference ref;
    std::vector<ProxyId> ids;
    // The callback is handed a user key and no id, so this map leads back to the proxy. Entries of
    // removed proxies stay behind, harmless because keys do not repeat.
    std::map<uint64_t, ProxyId> byUser;
    std::map<ProxyId, Shifting> shifting;
    int fetched = 0, deferred = 0;

    // Called by the world when it needs the exact shape of a proxy whose move it deferred. From
    // then on it holds that shape, so the current shift becomes the base for later deferrals. The
    // lookups throw if it asks about a proxy that was not shifted since its last full shape.
    static void Source(void* context, uint64_t user, Shape& out) {
        auto* self = static_cast<Scene*>(context);
        ProxyId id = self->byUser.at(user);
        Shifting& t = self->shifting.at(id);
        t.exactShift = t.shift;
        out = self->ref.proxies.at(id).shape;
        ++self->fetched;
    }

    ProxyDesc RandomDesc(bool bodied) {
        ProxyDesc d;
        float scale = bodied ? 2.0f : (rng.Chance(0.05f) ? 12.0f : 1.0f);  // a few huge statics
        d.shape = testutil::RandomShape(rng, rng.Point(-46, 46), scale);   // some beyond the area
        d.isTrigger = rng.Chance(bodied ? 0.5f : 0.15f);
        d.body = bodied ? static_cast<uint32_t>(rng.Int(1, 12)) : 0;
        d.layer = rng.Int(0, 4);
        d.enabled = rng.Chance(0.9f);
        // The factor copies the number into both halves: 5 becomes 0x0000000500000005. Numbers
        // stay below 1000 and fill bits 32 to 41 of the upper half, so the counter from bit 44 up
        // does not touch them and keeps keys distinct.
        d.user = static_cast<uint64_t>(rng.Int(1, 1000)) * 0x100000001ull;  // both halves set
        d.user ^= static_cast<uint64_t>(++added_) << 44;                    // and each its own
        return d;
    }
    void Add(bool bodied) {
        ProxyDesc d = RandomDesc(bodied);
        ProxyId id = world.Add(d);
        ref.proxies[id] = d;
        ids.push_back(id);
        byUser[d.user] = id;
    }
    // Shifts the proxy by `step` from where it stands, deferred where the world takes it.
    void Shift(ProxyId id, Vec2 step) {
        ProxyDesc& d = ref.proxies[id];
        // The first shift records the present shape as the origin, so this must run before the
        // shape is overwritten below. Later shifts find the entry and keep that origin.
        Shifting& t = shifting.try_emplace(id, Shifting{d.shape, {}, {}}).first->second;
        t.shift = t.shift + step;
        d.shape = ShiftedBy(t.origin, t.shift);
        // The largest coordinate of either shift: (3, -7) now and (1, 2) at the last exact shape
        // give 7.
        float reach = std::max({std::fabs(t.shift.x), std::fabs(t.shift.y),
                                std::fabs(t.exactShift.x), std::fabs(t.exactShift.y)});
        // The world is told the whole distance from its last exact shape, not the latest step:
        // after deferred steps of 0.3 and 0.2 it gets 0.5. If it declines, it gets the shape at
        // once and the base moves up.
        if (world.DeferMove(id, t.shift - t.exactShift, reach)) {
            ++deferred;
        } else {
            world.SetShape(id, d.shape);
            t.exactShift = t.shift;
        }
    }
    void Mutate() {
        for (int n = 0; n < 40 && !ids.empty(); ++n) {
            size_t k = static_cast<size_t>(rng.Int(0, static_cast<int>(ids.size())));
            // A copy, because the removal below erases this entry of the list; the reference to
            // the description dies there as well and is not used again.
            ProxyId id = ids[k];
            ProxyDesc& d = ref.proxies[id];
            // The upper bound is exclusive. Without deferring the draw is 0 to 8, so the shift
            // cases from 9 on are out of reach, and 5 to 8 fall to the default.
            switch (rng.Int(0, deferring_ ? 13 : 9)) {
                case 0:
                    world.Remove(id);
                    ref.proxies.erase(id);
                    shifting.erase(id);
                    ids.erase(ids.begin() + static_cast<long>(k));
                    Add(rng.Chance(0.3f));
                    break;
                case 1:
                    d.enabled = !d.enabled;
                    world.SetEnabled(id, d.enabled);
                    break;
                case 2:
                    d.isTrigger = !d.isTrigger;
                    world.SetTrigger(id, d.isTrigger);
                    break;
                case 3:
                    d.body = d.body ? 0 : static_cast<uint32_t>(rng.Int(1, 12));
                    world.SetBody(id, d.body);
                    break;
                case 4:
                    d.layer = rng.Int(0, 4);
                    world.SetLayer(id, d.layer);
                    break;
                case 9:
                case 10:
                case 11:
                case 12:  // a shift, mostly small, sometimes across many cells or off the area
                    Shift(id, rng.Chance(0.2f) ? rng.Point(-12, 12) : rng.Point(-0.4f, 0.4f));
                    break;
                default: {  // move a little (often within the same cells) or jump elsewhere
                    Shape s = rng.Chance(0.3f) ? RandomDesc(d.body != 0).shape : Nudged(d.shape);
                    d.shape = s;
                    world.SetShape(id, s);
                    // The world has just been given a full shape, so the old origin no longer
                    // fits; the next shift starts a new record from this one.
                    shifting.erase(id);
                }
            }
        }
        int a = rng.Int(0, 4), b = rng.Int(0, 4);
        bool collide = rng.Chance(0.7f);
        world.SetLayerCollision(a, b, collide);
        // The world's rule holds in either order, so both entries are written.
        ref.blocked[a][b] = ref.blocked[b][a] = !collide;
    }

  private:
    bool deferring_;
    uint64_t added_ = 0;

  public:
    Shape Nudged(Shape s) {
        Vec2 delta = rng.Point(-0.4f, 0.4f);
        s.center += delta;
        for (Vec2& p : s.points) p += delta;
        s.angleDeg += rng.Uniform(-10, 10);
        return s;
    }
};

// A failed size check returns from this helper alone, which keeps the loop within both lists; the
// caller carries on.
void ExpectSameEvents(const std::vector<ContactEvent>& got, const std::vector<ContactEvent>& want,
                      const std::string& where) {
    ASSERT_EQ(got.size(), want.size()) << where;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].a, want[i].a) << where << " event " << i;
        EXPECT_EQ(got[i].b, want[i].b) << where << " event " << i;
        EXPECT_EQ(got[i].phase, want[i].phase) << where << " event " << i;
        EXPECT_EQ(got[i].userA, want[i].userA) << where << " event " << i;
        EXPECT_EQ(got[i].userB, want[i].userB) << where << " event " << i;
    }
}

void ExpectSameHits(const std::vector<CastHit>& got, const std::vector<CastHit>& want,
                    const std::string& where) {
    ASSERT_EQ(got.size(), want.size()) << where;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].proxy, want[i].proxy) << where << " hit " << i;
        // Distances must agree exactly, since they decide the order of the hits; the points are
        // allowed a small tolerance.
        EXPECT_EQ(got[i].distance, want[i].distance) << where << " hit " << i;
        EXPECT_NEAR(got[i].point.x, want[i].point.x, 1e-4f) << where << " hit " << i;
        EXPECT_NEAR(got[i].point.y, want[i].point.y, 1e-4f) << where << " hit " << i;
    }
}

void ExpectRandomScenesMatchBruteForce(bool deferring) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        Scene scene(seed, deferring);
        for (int i = 0; i < 250; ++i) scene.Add(false);
        for (int i = 0; i < 25; ++i) scene.Add(true);
        std::vector<ContactEvent> events;
        std::vector<CastHit> hits;
        size_t totalEvents = 0, totalHits = 0;
        for (int step = 0; step < 25; ++step) {
            std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            // The step comes first, so it meets the changes of the last round, deferred shifts
            // included, before the casts do.
            scene.world.Step(events);
            ExpectSameEvents(events, scene.ref.Step(), where);
            totalEvents += events.size();
            ASSERT_EQ(scene.world.ProxyCount(), scene.ref.proxies.size());
            for (int c = 0; c < 12; ++c) {
                Rng& rng = scene.rng;
                int mode = c % 4;
                // Cast origins reach out to 60 while the area ends at 40, so many casts start
                // outside it.
                Vec2 o = rng.Point(-60, 60), dir = rng.Point(-1, 1), size = rng.Point(0.1f, 4);
                float radius = rng.Uniform(0.05f, 3), angle = rng.Uniform(-90, 90);
                float maxDist = rng.Chance(0.3f) ? INFINITY : rng.Uniform(0, 40);
                if (mode == 2 && rng.Chance(0.3f)) maxDist = 0;
                uint32_t mask = rng.Chance(0.6f) ? kAllLayers : static_cast<uint32_t>(rng.Next());
                switch (mode) {
                    case 0:
                        scene.world.RayCastAll(o, dir, maxDist, mask, hits);
                        break;
                    case 1:
                        scene.world.CircleCastAll(o, radius, dir, maxDist, mask, hits);
                        break;
                    case 2:
                        scene.world.BoxCastAll(o, size, angle, dir, maxDist, mask, hits);
                        break;
                    default:
                        scene.world.OverlapCircleAll(o, radius, mask, hits);
                }
                ExpectSameHits(hits,
                               scene.ref.Cast(mode, o, radius, size, angle, dir, maxDist, mask),
                               where + " cast " + std::to_string(c));
                totalHits += hits.size();
            }
            scene.Mutate();
        }
        // The scenes must be busy enough to mean something.
        EXPECT_GT(totalEvents, 200u) << seed;
        EXPECT_GT(totalHits, 200u) << seed;
        // Agreement would prove little if the world had declined the shifts or had not asked for
        // shapes, so both counts need a minimum.
        if (deferring) {
            EXPECT_GT(scene.deferred, 100) << seed << " fetched " << scene.fetched;
            EXPECT_GT(scene.fetched, 30) << seed;
        }
    }
}

TEST(PhysicsReference, RandomScenesMatchBruteForce) { ExpectRandomScenesMatchBruteForce(false); }

// Shifts left for the world to fetch when a step or a cast reaches them find what shapes
// given at once would: the listed bounds cover the shape, and every decision is taken again
// on the exact one.
TEST(PhysicsReference, DeferredShiftsMatchBruteForce) { ExpectRandomScenesMatchBruteForce(true); }

}  // namespace
}  // namespace wm::physics
