#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/AssetResolver.h"
#include "engine/core/ReferenceCodec.h"

namespace engine {

class Component;
class GameObject;

// References to packaged resources: {"asset": "Materials/Coin"}, and a component of type T
// on a template asset's root, {"asset": "Effects/CoinBurst#Game::ParticleController"}.
// A reference to a GameObject or a component naming just a template gets its root (or the
// root's first component of the wanted type). Each asset read is kept in `held`.
class AssetReferences : public ReferenceCodec {
public:
    // `resolver` may be null when the file is known to name no assets.
    AssetReferences(AssetResolver* resolver, std::vector<std::shared_ptr<Object>>& held);

    Object* Read(const Json& json, const RefKind& kind) override;
    Json Write(const Object& target) override;
    HeldAsset ReadAsset(const Json& json, const AssetKind& kind) override;
    Json WriteAsset(const Object& asset) override;

protected:
    // `found` itself when `kind` accepts it, else the GameObject's first component that it
    // accepts, or the component's GameObject; null when none fits.
    template <class Kind>
    static Object* Coerce(Object& found, const Kind& kind)
    {
        return CoerceTo(found, kind.accepts);
    }
    // The first component on `object` of the registered type `typeName`; throws ContentError.
    static Component& ComponentOfType(const GameObject& object, std::string_view typeName);
    // "#Type" when `component` is the first of its type on its object (so that names it), else empty.
    static std::string TypeSuffix(const Component& component);
    template <class Kind>
    [[noreturn]] static void Mismatch(std::string_view what, const Object& found, const Kind& kind)
    {
        MismatchOf(what, found, kind.target);
    }

private:
    static Object* CoerceTo(Object& found, bool (*accepts)(const Object&));
    [[noreturn]] static void MismatchOf(std::string_view what, const Object& found, const std::type_info& wanted);
    // The asset {"asset": path} names, for a field of `kind` (a RefKind or an AssetKind).
    template <class Kind>
    HeldAsset Load(const Json& json, const Kind& kind);

    AssetResolver* resolver_;
    std::vector<std::shared_ptr<Object>>& held_;
};

} // namespace engine
