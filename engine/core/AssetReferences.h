#pragma once

#include <memory>
#include <vector>

#include "engine/core/AssetResolver.h"
#include "engine/core/ReferenceCodec.h"

namespace engine {

// References to packaged resources, {"asset": "Materials/Coin"}: what a data asset can
// refer to. Each asset read is kept in `held` for as long as the reader's result lives.
class AssetReferences : public ReferenceCodec {
public:
    // `resolver` may be null when the file is known to name no assets.
    AssetReferences(AssetResolver* resolver, std::vector<std::shared_ptr<Object>>& held);

    Object* Read(const Json& json, const RefKind& kind) override;
    Json Write(const Object& target) const override;

private:
    Object* ReadAsset(const Json& path, const RefKind& kind);

    AssetResolver* resolver_;
    std::vector<std::shared_ptr<Object>>& held_;
};

} // namespace engine
