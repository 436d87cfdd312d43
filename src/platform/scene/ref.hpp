#pragma once
// Checked handles to scene things. Every scene object and component is registered in its
// scene's registry under a generation-counted slot; a handle names the scene, the slot and the
// generation, and resolves to the live thing or to none once it has been destroyed (or its
// scene has gone), so stale references compare equal to none instead of dangling. A handle
// of one scene never resolves in another.
//
// Copies of templates: while a scene copies a template, the copies of handles to that scene's
// things are noted where they land (see Registry::CopyLog), so that once every component of
// the copy exists the scene can point the ones that name the template's tree into the copy.
// Component code writes nothing for this: its copy constructor copies its Ref fields as
// usual, wherever they are (direct members, containers, captured in functions).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <type_traits>
#include <vector>

namespace wm {

struct Handle {
    uint32_t index = 0;
    uint16_t gen = 0;    // 0 = none
    uint16_t scene = 0;  // the registry (scene) it belongs to
    constexpr bool operator==(const Handle&) const = default;
    constexpr uint64_t Key() const {
        return (static_cast<uint64_t>(scene) << 48) | (static_cast<uint64_t>(gen) << 32) | index;
    }
    static constexpr Handle FromKey(uint64_t key) {
        return {static_cast<uint32_t>(key & 0xffffffffu), static_cast<uint16_t>(key >> 32),
                static_cast<uint16_t>(key >> 48)};
    }
};

// Handles sit in every list of the game and in the collision world's user pointers.
static_assert(sizeof(Handle) == 8, "a handle stays one 64-bit word");

class Object;

namespace detail {

// The handles of one scene. The process keeps only the table from a handle's scene number to
// its registry, as an id must be resolvable from itself alone.
class Registry {
  public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    uint16_t SceneIndex() const { return index_; }
    Handle Add(Object* o);
    // A handle that resolves to none until Fill gives it its object.
    Handle Reserve();
    void Fill(Handle h, Object* o);
    void Remove(Handle h);
    Object* Find(Handle h) const {
        if (h.gen == 0 || h.scene != index_ || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.gen == h.gen ? s.ptr : nullptr;
    }
    size_t LiveCount() const { return live_; }

    static Registry* Of(uint16_t sceneIndex) { return table_[sceneIndex]; }

    // While a copy log is open, every Ref made or assigned as a copy of a handle to one of
    // this registry's things is noted, and forgotten again if it goes away before the log
    // closes: the log then holds exactly the live copies to rewrite.
    class CopyLog {
      public:
        explicit CopyLog(Registry& r);
        ~CopyLog();
        CopyLog(const CopyLog&) = delete;
        CopyLog& operator=(const CopyLog&) = delete;
        // Every noted handle that is a key of `map` takes the mapped value.
        template <class Map>
        void Rewrite(const Map& map) {
            for (Handle* h : noted_)
                if (auto it = map.find(h->Key()); it != map.end()) *h = it->second;
        }

      private:
        friend class Registry;
        Registry& registry_;
        CopyLog* outer_;
        std::vector<Handle*> noted_;
    };
    void NoteCopy(Handle* h) {
        if (log_) log_->noted_.push_back(h);
    }
    void ForgetCopy(Handle* h);
    bool Logging() const { return log_ != nullptr; }

  private:
    struct Slot {
        Object* ptr;
        uint16_t gen;
    };
    static Registry* table_[1 << 16];
    std::vector<Slot> slots_{{nullptr, 1}};  // index 0 is never handed out
    // Freed slots are reused oldest first, so a slot's generation wraps only after every
    // free slot has been reused that often.
    std::deque<uint32_t> free_;
    size_t live_ = 0;
    uint16_t index_ = 0;
    CopyLog* log_ = nullptr;
    std::vector<Handle*> spareNoted_;  // the list of the last closed log, for the next
};

inline Object* Resolve(Handle h) {
    if (h.gen == 0) return nullptr;
    const Registry* r = Registry::Of(h.scene);
    return r ? r->Find(h) : nullptr;
}

// How many copy logs are open on this thread, in any scene: outside a template copy (nearly
// always) a Ref's copy, assignment and destruction cost one test of this.
inline thread_local int tOpenCopyLogs = 0;

inline void NoteCopied(Handle& h) {
    if (tOpenCopyLogs == 0 || h.gen == 0) return;
    if (Registry* r = Registry::Of(h.scene); r && r->Logging()) r->NoteCopy(&h);
}

inline void ForgetCopied(Handle& h) {
    if (tOpenCopyLogs == 0 || h.gen == 0) return;
    if (Registry* r = Registry::Of(h.scene); r && r->Logging()) r->ForgetCopy(&h);
}

}  // namespace detail

// Base of everything a handle can point at.
class Object {
  public:
    Object() = default;
    // A copy is a different thing: it gets its own handle when it is registered.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();
    Handle handle() const { return handle_; }
    bool Registered() const { return handle_.gen != 0; }

  private:
    void Register(detail::Registry& r);
    void AdoptHandle(detail::Registry& r, Handle reserved);
    void UnregisterHandle();
    Handle handle_;
    friend class Scene;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : h_(p ? static_cast<const Object*>(p)->handle() : Handle{}) {}
    Ref(const Ref& o) : h_(o.h_) { detail::NoteCopied(h_); }
    Ref& operator=(const Ref& o) {
        if (this != &o) {
            detail::ForgetCopied(h_);
            h_ = o.h_;
            detail::NoteCopied(h_);
        }
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : h_(o.handle()) {
        detail::NoteCopied(h_);
    }
    ~Ref() { detail::ForgetCopied(h_); }

    T* get() const {
        Object* o = detail::Resolve(h_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const {
        T* p = get();
        if (!p) DanglingAccess();
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(AsObject()) == static_cast<const void*>(o.AsObject());
    }
    bool operator==(const T* p) const { return get() == p; }
    Handle handle() const { return h_; }
    Object* AsObject() const { return detail::Resolve(h_); }
    // Checked downcast: none when the thing is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

  private:
    [[noreturn]] static void DanglingAccess();
    Handle h_;
};

[[noreturn]] void ReportDanglingRef();
template <class T>
void Ref<T>::DanglingAccess() {
    ReportDanglingRef();
}

}  // namespace wm

template <class T>
struct std::hash<wm::Ref<T>> {
    size_t operator()(const wm::Ref<T>& r) const { return std::hash<uint64_t>()(r.handle().Key()); }
};
