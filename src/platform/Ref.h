#pragma once
// Object lifetime and weak references. Every node and component owns a small shared
// lifetime record; a Ref<T> keeps that record, so it can tell (after the target was
// destroyed or freed) that the target is gone.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace vexla {

struct Lifetime {
    bool alive = true;
};

class Object {
public:
    Object() : lifetime(std::make_shared<Lifetime>()) {}
    virtual ~Object() { lifetime->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment the object was destroyed, even before it is freed.
    bool IsAlive() const { return lifetime->alive; }
    const std::shared_ptr<Lifetime>& GetLifetime() const { return lifetime; }

protected:
    void MarkDestroyed() { lifetime->alive = false; }

private:
    std::shared_ptr<Lifetime> lifetime;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : life(p ? p->GetLifetime() : nullptr), ptr(p) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

    T* Get() const { return (life && life->alive) ? ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { life.reset(); ptr = nullptr; }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    std::shared_ptr<Lifetime> life;
    T* ptr = nullptr;
};

// True when p is set and not destroyed.
template <class T>
bool IsLive(const T* p) { return p && p->IsAlive(); }

}  // namespace vexla
