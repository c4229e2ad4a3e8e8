#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it. The pointer is cleared when the object is
// destroyed, so a Ref can never reach freed or dead memory.
struct ObjectControl {
    Object* object = nullptr;
};
} // namespace detail

// The common root of scene objects, components and plain objects that others must be
// able to reference (services, records).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return id_; }
    bool IsDestroyed() const { return control_->object == nullptr; }
    const std::shared_ptr<detail::ObjectControl>& Control() const { return control_; }

protected:
    // From now on every Ref to this object reads null and lookups no longer find it; the
    // memory itself stays valid until the owner deletes it.
    void MarkDestroyed();

    // What DestroyImmediate does to this object. A plain object is only marked; its owner
    // still frees it. Scene objects and components run their handlers and free themselves.
    virtual void DestroyNow() { MarkDestroyed(); }

private:
    friend void DestroyImmediate(Object* object);

    std::shared_ptr<detail::ObjectControl> control_;
    std::uint64_t id_;
};

} // namespace engine
