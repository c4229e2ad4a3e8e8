#pragma once

#include <memory>

#include "engine/core/FieldSlot.h"
#include "engine/core/Json.h"

namespace engine {

// How a file names the objects its references point at ({"ref": ...}, {"asset": ...}).
class ReferenceCodec {
public:
    // The object `json` names, accepted by `kind`. Throws ContentError with a bare
    // message (the caller adds where) when it cannot be found or is of the wrong type.
    virtual Object* Read(const Json& json, const RefKind& kind) = 0;

    // How this file names `target`, or null when it cannot be named here.
    virtual Json Write(const Object& target) = 0;

    // The asset `json` names ({"asset": ...}), accepted by `kind`, and what holds it: the
    // asset itself or the template it lies in. Throws ContentError as Read does.
    struct HeldAsset {
        std::shared_ptr<Object> owner;
        Object* asset = nullptr;
    };
    virtual HeldAsset ReadAsset(const Json& json, const AssetKind& kind) = 0;
    // How this file names the packaged resource `asset`, or null when it is none.
    virtual Json WriteAsset(const Object& asset) = 0;

protected:
    ~ReferenceCodec() = default;
};

} // namespace engine
