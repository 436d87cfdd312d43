/*
 * Gives out generation-counted slots and tracks the handles copied while a template is copied. An
 * object takes its slot through Register, or adopts one reserved before it existed, and its
 * destructor gives the slot back. Copy logs nest, so they must close in reverse order of opening.
 */
#include "platform/scene/ref.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/core/assert.hpp"

namespace wm {

namespace detail {

Registry* Registry::table_[1 << 16] = {};

namespace {
std::mutex gTableMutex;
uint16_t gLastIndex = 0;
}  // namespace

// Scene numbers go round the whole range before one is given again, so a handle that
// outlives its scene keeps resolving to none for as long as possible.
Registry::Registry() {
    std::lock_guard<std::mutex> lock(gTableMutex);
    for (uint32_t tries = 0; tries < 0xffff; ++tries) {
        // Number 0 is skipped, as the none handle carries it: after 65535 comes 1.
        gLastIndex = static_cast<uint16_t>(gLastIndex == 0xffff ? 1 : gLastIndex + 1);
        if (!table_[gLastIndex]) {
            index_ = gLastIndex;
            table_[index_] = this;
            return;
        }
    }
    WM_CHECK(false, "more than 65535 scenes at once");
}

Registry::~Registry() {
    std::lock_guard<std::mutex> lock(gTableMutex);
    table_[index_] = nullptr;
}

Handle Registry::Add(Object* o) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.front();
        free_.pop_front();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        WM_CHECK(index != 0xffffffffu, "no handle slot left");
        slots_.push_back({nullptr, 1});
    }
    slots_[index].ptr = o;
    ++live_;
    return {index, slots_[index].gen, index_};
}

Handle Registry::Reserve() {
    Handle h = Add(nullptr);
    // Add has counted the slot as live, but it holds no object until Fill, which counts it then.
    --live_;
    return h;
}

void Registry::Fill(Handle h, Object* o) {
    if (h.scene == index_ && h.index < slots_.size() && slots_[h.index].gen == h.gen &&
        !slots_[h.index].ptr) {
        slots_[h.index].ptr = o;
        ++live_;
    }
}

void Registry::Remove(Handle h) {
    if (h.gen == 0 || h.scene != index_ || h.index >= slots_.size() || slots_[h.index].gen != h.gen)
        return;
    Slot& slot = slots_[h.index];
    if (slot.ptr) --live_;
    slot.ptr = nullptr;
    // The new generation makes the removed handle stale; 65535 wraps to 1, because 0 means none.
    if (++slot.gen == 0) slot.gen = 1;
    free_.push_back(h.index);
}

// A scene that copies a template thousands of times notes into the same list each time.
Registry::CopyLog::CopyLog(Registry& r) : registry_(r), outer_(r.log_) {
    noted_.swap(r.spareNoted_);
    noted_.clear();
    r.log_ = this;
    ++tOpenCopyLogs;
}

Registry::CopyLog::~CopyLog() {
    registry_.log_ = outer_;
    --tOpenCopyLogs;
    // A nested log may have found the spare list already taken, so the larger buffer is the one
    // kept.
    if (noted_.capacity() > registry_.spareNoted_.capacity()) registry_.spareNoted_.swap(noted_);
}

void Registry::ForgetCopy(Handle* h) {
    // A Ref noted in an outer log can die while an inner one is open, so every open log is
    // searched; Rewrite would write through a pointer left behind.
    for (CopyLog* log = log_; log; log = log->outer_) {
        auto& noted = log->noted_;
        noted.erase(std::remove(noted.begin(), noted.end(), h), noted.end());
    }
}

}  // namespace detail

Object::~Object() { UnregisterHandle(); }

void Object::Register(detail::Registry& r) {
    if (handle_.gen == 0) handle_ = r.Add(this);
}

void Object::AdoptHandle(detail::Registry& r, Handle reserved) {
    if (handle_.gen != 0) return;
    r.Fill(reserved, this);
    handle_ = reserved;
}

void Object::UnregisterHandle() {
    // The registry may have gone before the object, and then there is no slot to give back.
    if (handle_.gen != 0)
        if (detail::Registry* r = detail::Registry::Of(handle_.scene)) r->Remove(handle_);
    handle_ = {};
}

void ReportDanglingRef() {
    std::fprintf(stderr, "fatal: access through a reference to a destroyed scene thing\n");
    std::abort();
}

}  // namespace wm
