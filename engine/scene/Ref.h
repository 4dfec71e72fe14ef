#pragma once
// Ref<T>: a weak handle to a scene object or component. It reads empty as soon as Destroy is
// called on its target, so "if it is absent, leave the step out" is one `if`.
#include <cstddef>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->handle() : ObjectHandle{}) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : handle_(other.handle()) {}

    T* get() const {
        Object* o = ObjectRegistry::Get(handle_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return handle_ == other.handle_; }
    bool operator==(const T* other) const { return get() == other; }

    ObjectHandle handle() const { return handle_; }
    void reset() { handle_ = {}; }

private:
    ObjectHandle handle_;
};

// Ref<Derived> from Ref<Base>: empty when the target is not a Derived.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace engine
