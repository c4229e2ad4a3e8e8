#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

// Maps packaged-resource paths ("Materials/Coin") to loaded assets and back, for the
// asset references in content files. The resource layer implements it.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;

    // The asset at `path` loaded as `wanted` (a Template when a file names a component
    // on a template's root), or null when there is none. Whoever references it holds it.
    virtual std::shared_ptr<Object> Load(std::string_view path, const std::type_info& wanted) = 0;

    // The path `asset` was loaded from; empty when it is no packaged resource.
    virtual std::string PathOf(const Object& asset) const = 0;
};

} // namespace engine
