#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetResolver.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class FieldVisitor;

// A record kept as a packaged resource: `{ "type": "LevelListScriptableObject", ...fields... }`,
// the type being the registered name of a DataAsset subclass. It holds the assets it refers to.
class DataAsset : public Object {
public:
    virtual void Fields(FieldVisitor&) {}
    // Called once the fields are read; a ContentError thrown here names the file.
    virtual void AfterFieldsRead() {}

    // `source` names the file in error messages; `assets` may be null when it names none.
    static std::unique_ptr<DataAsset> Read(std::string_view text, std::string_view source, AssetResolver* assets);
    std::string Write(std::string_view source, AssetResolver* assets) const;

private:
    std::vector<std::shared_ptr<Object>> heldAssets_;
};

} // namespace engine
