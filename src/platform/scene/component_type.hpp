#pragma once
// What kind of component a component is, answered without a dynamic_cast on every look-up.
//
// Every class a look-up asks about (GetComponent<T>, FindAll<T>) gets a small number, its
// slot, the first time it is asked about. Every concrete class of component has one record,
// shared by all its instances, that remembers for each slot whether it is such a T: the first
// question about a pair (concrete class, T) is answered by a dynamic_cast, every later one
// from the record. These are facts about the program's classes, not about any scene, so the
// slots and records are the process's own and live as long as it does.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wm {

class Component;

namespace detail {

// Whether a component is of the class a slot was made for.
using ComponentTest = bool (*)(const Component&);

int NewTypeSlot(ComponentTest test);

template <class T>
int TypeSlot() {
    static const int slot =
        NewTypeSlot([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    return slot;
}

class ComponentType {
  public:
    // The record of `c`'s concrete class.
    static const ComponentType& Of(const Component& c);

    // Whether `c`, a component of this record's class, is of the class of `slot`.
    bool Is(int slot, const Component& c) const {
        auto i = static_cast<std::size_t>(slot);
        if (i < known_.size() && known_[i] != kUnknown) return known_[i] == kYes;
        return Learn(slot, c);
    }

  private:
    enum : uint8_t { kUnknown, kYes, kNo };
    bool Learn(int slot, const Component& c) const;
    mutable std::vector<uint8_t> known_;
};

}  // namespace detail
}  // namespace wm
