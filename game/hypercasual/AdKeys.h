#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Vornik {

// The identifiers that tie the kit's advertisement and attribution services to one product.
// Every getter answers none here; the product's subclass, registered with the type registry,
// answers its own values. The kit never names that subclass: Instantiate finds it.
class AdKeys : public engine::Object {
public:
    virtual std::optional<std::string> InterstitialAdUnitId() const { return std::nullopt; }
    virtual std::optional<std::string> RewardedAdUnitId() const { return std::nullopt; }
    virtual std::optional<std::string> BannerAdUnitId() const { return std::nullopt; }
    virtual std::optional<std::string> AttributionAppToken() const { return std::nullopt; }
    virtual std::optional<std::string> EngagementEventToken() const { return std::nullopt; }
    virtual std::optional<std::string> GenericEventToken() const { return std::nullopt; }
    virtual std::optional<std::string> LevelEndEventToken() const { return std::nullopt; }
    virtual std::optional<std::string> LevelLoopEventToken() const { return std::nullopt; }
    virtual std::optional<std::string> LevelStartEventToken() const { return std::nullopt; }
    virtual std::optional<std::string> PurchaseEventToken() const { return std::nullopt; }
    virtual std::optional<std::string> SessionStartEventToken() const { return std::nullopt; }

    // A new instance of the first registered subclass, each call.
    static std::unique_ptr<AdKeys> Instantiate();

    // A new instance of the first registered type that derives from T, in registration order;
    // T itself, after logging an error, when there is none.
    template <class T>
    static std::unique_ptr<T> InstantiateDerivative()
    {
        const auto subclasses = engine::TypeRegistry::FindSubclassesOf<T>();
        if (subclasses.empty()) {
            const std::string name = SimpleName(engine::TypeRegistry::NameOf(typeid(T)));
            engine::Log::Error(name + " の派生クラスが見当たりません。");
            return std::make_unique<T>();
        }
        return subclasses.front()->template CreateAs<T>();
    }

    // Whether a key is configured: neither none nor empty.
    static bool IsSet(const std::optional<std::string>& key) { return key && !key->empty(); }

private:
    // The name without its namespaces.
    static std::string SimpleName(const std::string& qualifiedName);
};

} // namespace Vornik
