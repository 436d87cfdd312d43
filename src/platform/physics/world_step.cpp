// The trigger pass. Every qualifying pair has a bodied member, so only bodied proxies query:
// the static grids around them, the oversized list, and the bodied proxies after them.
#include <algorithm>
#include <utility>

#include "platform/physics/physics_world.hpp"

namespace wm::physics {

bool World::Qualifies(const Hot& p, const Hot& q) const {
    return p.enabled && q.enabled && (p.trigger || q.trigger) &&
           p.body != q.body &&  // also rules out two proxies without a body
           ((layerMatrix_[p.layer] >> q.layer) & 1u) &&
           Overlaps(Inflated(p.box, kTouchSlop), q.box);
}

void World::TestPair(uint32_t p, uint32_t q) {
    const Hot& a = hot_[p];
    const Hot& b = hot_[q];
    if (!Qualifies(a, b)) return;
    // A deferred proxy's box only covers its shape: decide again on the exact one.
    if (slots_[q].deferred) {
        FetchDeferred(q);
        if (!Qualifies(a, b)) return;
    }
    if (!Overlap(slots_[p].view, slots_[q].view)) return;
    uint32_t lo = std::min(a.id, b.id), hi = std::max(a.id, b.id);
    pairs_.push_back(static_cast<uint64_t>(lo) << 32 | hi);
}

void World::Step(std::vector<ContactEvent>& out) {
    out.clear();
    pairs_.clear();
    bool anySolid = solid_.Count() > 0, anyTriggers = triggers_.Count() > 0;
    for (size_t i = 0; i < bodied_.size(); ++i) {
        uint32_t p = bodied_[i];
        const Hot& hp = hot_[p];
        if (!hp.enabled) continue;
        if (anyTriggers || (hp.trigger && anySolid)) {
            // A static proxy appears once per cell it touches: the stamp keeps one test each.
            Grid::Range range = solid_.RangeOf(Inflated(hp.box, kTouchSlop));
            uint32_t stamp = NextStamp();
            auto visit = [&](uint32_t q) {
                const Hot& hq = hot_[q];
                if (hq.stamp == stamp) return;
                hq.stamp = stamp;
                TestPair(p, q);
            };
            // Non-trigger statics can only pair with a bodied trigger.
            if (hp.trigger && anySolid) solid_.VisitRange(range, visit);
            if (anyTriggers) triggers_.VisitRange(range, visit);
        }
        for (uint32_t q : oversized_) TestPair(p, q);
        for (size_t j = i + 1; j < bodied_.size(); ++j) TestPair(p, bodied_[j]);
    }
    std::sort(pairs_.begin(), pairs_.end());

    // Both lists are sorted: one merge yields Enter, Stay and Exit in (a, b) order.
    auto emit = [&](uint64_t key, ContactPhase phase) {
        ProxyId a = static_cast<ProxyId>(key >> 32), b = static_cast<ProxyId>(key);
        int sa = SlotOf(a), sb = SlotOf(b);
        if (sa < 0 || sb < 0) return;  // removed since: forgotten without an Exit
        out.push_back({a, b, slots_[sa].user, slots_[sb].user, phase});
    };
    size_t i = 0, j = 0;
    while (i < prevPairs_.size() || j < pairs_.size()) {
        if (j == pairs_.size() || (i < prevPairs_.size() && prevPairs_[i] < pairs_[j])) {
            emit(prevPairs_[i++], ContactPhase::Exit);
        } else if (i == prevPairs_.size() || pairs_[j] < prevPairs_[i]) {
            emit(pairs_[j++], ContactPhase::Enter);
        } else {
            emit(pairs_[j++], ContactPhase::Stay);
            ++i;
        }
    }
    std::swap(pairs_, prevPairs_);
}

}  // namespace wm::physics
