#pragma once
// Object lifetime and weak references. Every node and component owns a small shared
// lifetime record; a Ref<T> keeps that record, so it can tell (after the target was
// destroyed or freed) that the target is gone.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/DebugChecks.h"
#include "platform/TypeName.h"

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
    // Development builds stop with a message naming the type, rather than dereferencing
    // null, when the target is gone or was never set; test with `if (ref)` or use Get().
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    void Reset() { life.reset(); ptr = nullptr; }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* Checked() const {
        T* p = Get();
#if VEXLA_DEBUG_CHECKS
        if (!p)
            FailDebugCheck("Ref<" + TypeName<T>() + "> used through -> or * while " +
                           (ptr ? "its target is destroyed" : "it is empty"));
#endif
        return p;
    }

    std::shared_ptr<Lifetime> life;
    T* ptr = nullptr;
};

// True when p is set and not destroyed.
template <class T>
bool IsLive(const T* p) { return p && p->IsAlive(); }

}  // namespace vexla
