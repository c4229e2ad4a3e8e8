/*
 * Ties an object's life to its control block and registry entry: construction fills both, and the
 * first MarkDestroyed, explicit or from the destructor, clears both.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectRegistry.h"

namespace engine {

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : control_(std::make_shared<detail::ObjectControl>()), id_(nextInstanceId++)
{
    control_->object = this;
    ObjectRegistry::Entries().emplace(id_, this);
}

Object::~Object() { MarkDestroyed(); }

void Object::MarkDestroyed()
{
    // The destructor calls this again after an explicit mark, which must then change nothing.
    if (control_->object == nullptr) {
        return;
    }
    control_->object = nullptr;
    ObjectRegistry::Entries().erase(id_);
}

} // namespace engine
