#pragma once

#include <any>
#include <map>
#include <typeindex>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/SingletonComponent.h"

namespace Utilities {

// The registry of shared services, keyed by the type they are registered under. It holds
// references only: it owns nothing, and a service destroyed since its registration resolves
// to a reference that is set but no longer alive. The map is shared by every instance and
// outlives them all; only Clear empties it.
class ServiceLocator : public SingletonComponent<ServiceLocator> {
public:
    // A duplicate key keeps the old entry (with a warning) unless allowOverride.
    template <class T>
    void Register(engine::Object* obj, bool allowOverride = false)
    {
        auto& dictionary = Dictionary();
        const std::type_index key(typeid(T));
        if (dictionary.contains(key)) {
            if (!allowOverride) {
                LoggerProxy::LogWarning("[ServiceLocator.Register] exists key");
                return;
            }
            dictionary.erase(key);
        }
        dictionary.emplace(key, EntryFor<T>(obj));
    }

    // Unset when nothing is registered under T or the entry is not a T; check IsAlive, as a
    // registered service may have been destroyed since.
    template <class T>
    engine::Ref<T> Resolve() const
    {
        const auto found = Dictionary().find(std::type_index(typeid(T)));
        if (found == Dictionary().end() || !found->second.has_value()) {
            return {};
        }
        return std::any_cast<engine::Ref<T>>(found->second);
    }

    template <class T>
    void Remove()
    {
        Dictionary().erase(std::type_index(typeid(T)));
    }

    void Clear() { Dictionary().clear(); }

private:
    // The reference as a T, taken while the object is alive; empty when it is not a T.
    template <class T>
    static std::any EntryFor(engine::Object* obj)
    {
        if (T* typed = dynamic_cast<T*>(obj)) {
            return engine::Ref<T>(typed);
        }
        return {};
    }

    static std::map<std::type_index, std::any>& Dictionary();
};

} // namespace Utilities
