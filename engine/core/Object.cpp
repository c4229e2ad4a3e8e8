#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : control_(std::make_shared<detail::ObjectControl>()), id_(nextInstanceId++)
{
    control_->object = this;
}

Object::~Object() { MarkDestroyed(); }

void Object::MarkDestroyed() { control_->object = nullptr; }

} // namespace engine
