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
//       v.Field("_target", _target);   // Ref<Transform>: an object, not held
//       v.Field("_levels", _levels);   // std::shared_ptr<LevelList>: an asset, held
//   }
//
// A std::shared_ptr to an Object type is an asset the record holds: {"asset": path} in a file
// (a data asset, template, clip, mesh, material, texture, shader), shared by clones and
// written back as its path. A shared_ptr to a component or GameObject holds the template
// asset it lies on ({"asset": "Effects/Burst#Game::Burst"}).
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
