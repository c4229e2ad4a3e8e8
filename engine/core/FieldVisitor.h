#pragma once

#include <string_view>

#include "engine/core/FieldSlot.h"

namespace engine {

// Walks the serialized fields of a component or record. Each such type lists its fields
// once, in order, in a `void Fields(FieldVisitor& v)` member:
//
//   void Fields(FieldVisitor& v) override
//   {
//       v.Field("_duration", _duration);
//       v.Field("_target", _target);
//   }
//
// Reading and writing JSON, cloning and lookup by name are all visitors of that list.
class FieldVisitor {
public:
    template <class T>
    void Field(std::string_view name, T& value)
    {
        Visit(name, FieldSlot::Of(value));
    }

protected:
    ~FieldVisitor() = default;

private:
    virtual void Visit(std::string_view name, const FieldSlot& slot) = 0;
};

} // namespace engine
