#pragma once
// Where each nickname stands in the nickname list, so that telling which nicknames a crowded
// arena wears costs a look-up per worm instead of a pass over the list. The list is a value
// from outside (a server adds to it, a replay puts its own in place): the index follows it and
// is made again whenever the list it was made from differs.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace wm {

class NicknameIndex {
  public:
    // Brings the index up to date with `names`.
    void Follow(const std::vector<std::string>& names);
    // The first place of `name` in the list, or -1.
    int Find(const std::string& name) const;
    // The same for the name at step `step` of a walk that is made again and again over the
    // same worms (every newcomer asks about the ranked ones in their order): a name that is
    // the one asked about at that step last time is answered from memory, which costs a
    // comparison instead of a hash.
    int FindAtStep(size_t step, const std::string& name) {
        if (step < steps_.size()) {
            const Step& last = steps_[step];
            if (last.known && last.name == name) return last.place;
        }
        return LearnStep(step, name);
    }
    // The first place of the nickname at `place` (a list may hold a nickname twice).
    size_t FirstOf(size_t place) const { return first_[place]; }
    // Whether some nickname stands twice in the list.
    bool HasTwins() const { return places_.size() != first_.size(); }
    // How many different nicknames the list holds.
    size_t Distinct() const { return places_.size(); }

  private:
    int LearnStep(size_t step, const std::string& name);
    std::vector<std::string> names_;
    std::unordered_map<std::string, int> places_;
    std::vector<size_t> first_;
    struct Step {
        std::string name;
        int place = -1;
        bool known = false;
    };
    std::vector<Step> steps_;  // the last answers by step, forgotten when the list changes
};

}  // namespace wm
