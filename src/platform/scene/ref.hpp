#pragma once
// Checked handles to scene things. Every scene object and component is registered under a
// generation-counted slot; a handle resolves to the live thing or to none once it has been
// destroyed, so stale references compare equal to none instead of dangling.
//
// Copies made while a template is being instantiated remap handles that point into the
// template's tree onto the corresponding things of the copy (see ScopedRefRemap), which is how
// references inside a copied tree end up pointing into the copy.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>

namespace wm {

struct Handle {
    uint32_t index = 0;
    uint32_t gen = 0;  // 0 = none
    constexpr bool operator==(const Handle&) const = default;
    constexpr uint64_t Key() const { return (static_cast<uint64_t>(gen) << 32) | index; }
};

class Object;

namespace detail {
class Registry {
  public:
    static Handle Add(Object* o);
    // A handle that resolves to none until Fill gives it its object.
    static Handle Reserve();
    static void Fill(Handle h, Object* o);
    static void Remove(Handle h);
    static Object* Resolve(Handle h) {
        if (h.gen == 0 || h.index >= size_) return nullptr;
        const Slot& s = slots_[h.index];
        return s.gen == h.gen ? s.ptr : nullptr;
    }
    static size_t LiveCount();

  private:
    struct Slot {
        Object* ptr;
        uint32_t gen;
    };
    static inline Slot* slots_ = nullptr;
    static inline uint32_t size_ = 0;
    friend struct RegistryStorage;
};

using RemapTable = std::unordered_map<uint64_t, Handle>;
inline thread_local const RemapTable* tRemap = nullptr;

inline Handle Remap(Handle h) {
    if (!tRemap || h.gen == 0) return h;
    auto it = tRemap->find(h.Key());
    return it == tRemap->end() ? h : it->second;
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

  protected:
    void RegisterHandle();
    void UnregisterHandle();
    void AdoptHandle(Handle reserved);

  private:
    Handle handle_;
    friend class Scene;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : h_(p ? static_cast<const Object*>(p)->handle() : Handle{}) {}
    Ref(const Ref& o) : h_(detail::Remap(o.h_)) {}
    Ref& operator=(const Ref& o) {
        h_ = detail::Remap(o.h_);
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : h_(detail::Remap(o.handle())) {}

    T* get() const {
        Object* o = detail::Registry::Resolve(h_);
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
    Object* AsObject() const { return detail::Registry::Resolve(h_); }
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

// While alive, Ref copies map handles of the table's keys onto its values.
class ScopedRefRemap {
  public:
    explicit ScopedRefRemap(const detail::RemapTable& t) : prev_(detail::tRemap) {
        detail::tRemap = &t;
    }
    ~ScopedRefRemap() { detail::tRemap = prev_; }
    ScopedRefRemap(const ScopedRefRemap&) = delete;
    ScopedRefRemap& operator=(const ScopedRefRemap&) = delete;

  private:
    const detail::RemapTable* prev_;
};

}  // namespace wm

template <class T>
struct std::hash<wm::Ref<T>> {
    size_t operator()(const wm::Ref<T>& r) const { return std::hash<uint64_t>()(r.handle().Key()); }
};
