#include "platform/scene/ref.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace wm {

namespace detail {
struct RegistryStorage {
    std::vector<Registry::Slot> slots{{nullptr, 1}};  // index 0 is never handed out
    std::vector<uint32_t> freeList;
    size_t live = 0;
    static RegistryStorage& Get() {
        static RegistryStorage s;
        return s;
    }
    void Publish() {
        Registry::slots_ = slots.data();
        Registry::size_ = static_cast<uint32_t>(slots.size());
    }
};

Handle Registry::Add(Object* o) {
    auto& s = RegistryStorage::Get();
    uint32_t index;
    if (!s.freeList.empty()) {
        index = s.freeList.back();
        s.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.push_back({nullptr, 1});
    }
    s.slots[index].ptr = o;
    ++s.live;
    s.Publish();
    return {index, s.slots[index].gen};
}

Handle Registry::Reserve() {
    Handle h = Add(nullptr);
    --RegistryStorage::Get().live;
    return h;
}

void Registry::Fill(Handle h, Object* o) {
    auto& s = RegistryStorage::Get();
    if (h.index < s.slots.size() && s.slots[h.index].gen == h.gen && !s.slots[h.index].ptr) {
        s.slots[h.index].ptr = o;
        ++s.live;
    }
}

void Registry::Remove(Handle h) {
    auto& s = RegistryStorage::Get();
    if (h.gen == 0 || h.index >= s.slots.size() || s.slots[h.index].gen != h.gen) return;
    Slot& slot = s.slots[h.index];
    slot.ptr = nullptr;
    if (++slot.gen == 0) slot.gen = 1;
    s.freeList.push_back(h.index);
    --s.live;
}

size_t Registry::LiveCount() { return RegistryStorage::Get().live; }
}  // namespace detail

Object::~Object() { UnregisterHandle(); }

void Object::RegisterHandle() {
    if (handle_.gen == 0) handle_ = detail::Registry::Add(this);
}

void Object::AdoptHandle(Handle reserved) {
    if (handle_.gen != 0) return;
    detail::Registry::Fill(reserved, this);
    handle_ = reserved;
}

void Object::UnregisterHandle() {
    if (handle_.gen != 0) detail::Registry::Remove(handle_);
    handle_ = {};
}

void ReportDanglingRef() {
    std::fprintf(stderr, "fatal: access through a reference to a destroyed scene thing\n");
    std::abort();
}

}  // namespace wm
