#pragma once

#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

// The type a caller asks the resource layer for.
struct AssetType {
    const std::type_info& type;
    bool (*isInstance)(const Object& asset);

    template <class T>
    static AssetType Of()
    {
        return {typeid(T), [](const Object& asset) { return dynamic_cast<const T*>(&asset) != nullptr; }};
    }
};

} // namespace engine
