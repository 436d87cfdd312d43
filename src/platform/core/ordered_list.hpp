#pragma once
// A list of pointers in order of addition whose removal costs the same however long the list
// is: each item keeps its own position (the member `Place`), a removed item leaves a hole,
// and Compact closes every hole in one pass, the survivors keeping their order. Lists whose
// order decides what a frame does (the order behaviours run in, draws of equal depth) stay
// deterministic this way, where swapping the last item into the hole would not.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wm {

inline constexpr uint32_t kNotListed = 0xffffffffu;

template <class T, uint32_t T::*Place>
class OrderedList {
  public:
    void Add(T* item) {
        item->*Place = static_cast<uint32_t>(items_.size());
        items_.push_back(item);
    }
    // An item that is not in the list is ignored.
    void Remove(T* item) {
        uint32_t i = item->*Place;
        if (i >= items_.size() || items_[i] != item) return;
        items_[i] = nullptr;
        item->*Place = kNotListed;
        ++holes_;
    }
    void Compact() {
        if (holes_ == 0) return;
        size_t kept = 0;
        for (T* item : items_) {
            if (!item) continue;
            item->*Place = static_cast<uint32_t>(kept);
            items_[kept++] = item;
        }
        items_.resize(kept);
        holes_ = 0;
    }
    // In order of addition, with a null where an item was removed since the last Compact.
    const std::vector<T*>& WithHoles() const { return items_; }
    size_t Count() const { return items_.size() - holes_; }
    bool HasHoles() const { return holes_ != 0; }

  private:
    std::vector<T*> items_;
    size_t holes_ = 0;
};

}  // namespace wm
