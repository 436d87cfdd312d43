/*
 * Packs a slot number and a generation into each 32-bit id: the low 20 bits hold the slot plus
 * one, the upper 12 the generation. Removing frees the slot for a later Add, which changes the
 * generation, so the older id no longer matches.
 */
#pragma once
// Private to the backends: a slot table that hands out generation-checked texture ids, so an
// id kept after DestroyTexture never reaches a texture made later in the same slot.
#include <cstdint>
#include <vector>

#include "platform/render/sprite.hpp"

namespace wm::detail {

template <typename T>
class TextureTable {
  public:
    TextureId Add(T value) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[slot];
        s.value = value;
        s.used = true;
        // A first Add into slot 0 gives (1 << 20) | 1 = 1048577; after a Remove, the next Add
        // there gives (2 << 20) | 1 = 2097153.
        s.gen = (s.gen + 1) & kGenMask;
        if (s.gen == 0) s.gen = 1;
        return (s.gen << kSlotBits) | (slot + 1);
    }

    // The pointer lasts only until an Add that grows the vector, or a Clear.
    T* Find(TextureId id) {
        uint32_t slot = (id & kSlotMask) - 1;
        // Low bits of 0 mean no texture; slot has then wrapped to 0xFFFFFFFF and must not be used
        // as an index.
        if ((id & kSlotMask) == 0 || slot >= slots_.size()) return nullptr;
        Slot& s = slots_[slot];
        return s.used && s.gen == (id >> kSlotBits) ? &s.value : nullptr;
    }
    const T* Find(TextureId id) const { return const_cast<TextureTable*>(this)->Find(id); }

    bool Remove(TextureId id) {
        if (!Find(id)) return false;
        uint32_t slot = (id & kSlotMask) - 1;
        slots_[slot].used = false;
        slots_[slot].value = T{};
        free_.push_back(slot);
        return true;
    }

    template <typename F>
    void ForEach(F&& f) {
        for (Slot& s : slots_)
            if (s.used) f(s.value);
    }
    void Clear() {
        slots_.clear();
        free_.clear();
    }
    size_t Count() const { return slots_.size() - free_.size(); }

  private:
    static constexpr uint32_t kSlotBits = 20;
    static constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
    static constexpr uint32_t kGenMask = (1u << (32 - kSlotBits)) - 1;
    struct Slot {
        T value{};
        uint32_t gen = 0;
        bool used = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace wm::detail
