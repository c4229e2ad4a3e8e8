#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/NullReferenceError.h"
#include "engine/core/Object.h"

namespace engine {

// A non-owning reference to an Object. IsSet: it was given an object (destroyed or not).
// IsAlive: set, and the object is not destroyed. Get() reads null once the object is
// destroyed; operator-> on a dead or unset Ref throws NullReferenceError instead of
// touching memory. Comparing with nullptr asks whether it is alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : control_(object ? object->Control() : nullptr), object_(object) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : control_(other.control_), object_(other.object_)
    {
    }

    bool IsSet() const { return control_ != nullptr; }
    bool IsAlive() const { return control_ && control_->object != nullptr; }
    explicit operator bool() const { return IsAlive(); }

    T* Get() const { return IsAlive() ? object_ : nullptr; }

    T* operator->() const
    {
        if (!IsAlive()) {
            throw NullReferenceError(std::string(IsSet() ? "the referenced " : "an unset reference to ") +
                                     typeid(T).name() + (IsSet() ? " has been destroyed" : ""));
        }
        return object_;
    }
    T& operator*() const { return *operator->(); }

    // The referenced object as U, or an unset Ref when it is not one (or is dead).
    template <class U>
    Ref<U> As() const
    {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    template <class U>
    bool Is() const
    {
        return dynamic_cast<const U*>(Get()) != nullptr;
    }

    void Reset()
    {
        control_.reset();
        object_ = nullptr;
    }

    // Identity of the referenced object, stable after its destruction.
    const void* Identity() const { return control_.get(); }

    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return control_ == other.control_;
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

private:
    template <class U>
    friend class Ref;

    std::shared_ptr<detail::ObjectControl> control_;
    T* object_ = nullptr;
};

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept
    {
        return std::hash<const void*>()(ref.Identity());
    }
};
