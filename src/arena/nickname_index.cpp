/*
 * Maps each nickname to its first place in the list and rebuilds everything, remembered steps
 * included, only when the list's contents change.
 */
#include "arena/nickname_index.hpp"

namespace wm {

void NicknameIndex::Follow(const std::vector<std::string>& names) {
    if (names == names_ && first_.size() == names.size()) return;
    names_ = names;
    places_.clear();
    first_.clear();
    steps_.clear();
    for (size_t i = 0; i < names_.size(); ++i) {
        // emplace leaves an existing entry alone, so a repeated name keeps its first place: Ann,
        // Bob, Ann gives first_ 0, 1, 0.
        auto at = places_.emplace(names_[i], static_cast<int>(i)).first;
        first_.push_back(static_cast<size_t>(at->second));
    }
}

int NicknameIndex::Find(const std::string& name) const {
    auto it = places_.find(name);
    return it == places_.end() ? -1 : it->second;
}

int NicknameIndex::LearnStep(size_t step, const std::string& name) {
    if (step >= steps_.size()) steps_.resize(step + 1);
    Step& last = steps_[step];
    last.name = name;
    last.place = Find(name);
    last.known = true;
    return last.place;
}

}  // namespace wm
