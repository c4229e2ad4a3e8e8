#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class DataAsset;

// Component and data-asset types by the name content files give them, with a factory.
// Each type registers itself once, in its .cpp, at namespace scope, by its qualified name:
//
//   PENMARROW_REGISTER_COMPONENT(Game::CoinController)
//   PENMARROW_REGISTER_DATA_ASSET(LevelListScriptableObject)
class TypeRegistry {
public:
    struct Entry {
        std::string name;
        const std::type_info& type;
        std::unique_ptr<Object> (*create)();
        // Whether `object` is of the type or derives from it.
        bool (*isInstance)(const Object& object);
        // Throws a null pointer of the type: the one portable run-time test of whether
        // it derives from a given base without making an instance.
        void (*throwPointer)();

        // A new instance, as Base, which the type must be or derive from.
        template <class Base>
        std::unique_ptr<Base> CreateAs() const
        {
            return std::unique_ptr<Base>(static_cast<Base*>(create().release()));
        }

        // Whether the type is Base or derives from it.
        template <class Base>
        bool Is() const
        {
            try {
                throwPointer();
            } catch (Base*) {
                return true;
            } catch (...) {
            }
            return false;
        }
    };

    template <class T>
    static bool Register(std::string_view name)
    {
        static_assert(std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>,
                      "registered types are default-constructible Objects");
        Add(Entry{std::string(name), typeid(T), [] { return std::unique_ptr<Object>(std::make_unique<T>()); },
                  [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; },
                  [] { throw static_cast<T*>(nullptr); }});
        return true;
    }
    template <class T>
    static bool RegisterComponent(std::string_view name)
    {
        static_assert(std::is_base_of_v<Component, T>, "not a component");
        return Register<T>(name);
    }
    template <class T>
    static bool RegisterDataAsset(std::string_view name)
    {
        static_assert(std::is_base_of_v<DataAsset, T>, "not a data asset");
        return Register<T>(name);
    }

    // Null when nothing is registered so.
    static const Entry* Find(std::string_view name);
    static const Entry* Find(const std::type_info& type);

    // The registered types derived from Base (Base itself excluded), in registration order.
    template <class Base>
    static std::vector<const Entry*> FindSubclassesOf()
    {
        std::vector<const Entry*> found;
        for (const auto& entry : Entries()) {
            if (entry->type != typeid(Base) && entry->Is<Base>()) {
                found.push_back(entry.get());
            }
        }
        return found;
    }

    // The registered name of a type, or its demangled C++ name.
    static std::string NameOf(const std::type_info& type);

private:
    static void Add(Entry entry);
    static const std::vector<std::unique_ptr<Entry>>& Entries();
};

} // namespace engine

#define PENMARROW_REGISTRY_JOIN2(a, b) a##b
#define PENMARROW_REGISTRY_JOIN(a, b) PENMARROW_REGISTRY_JOIN2(a, b)
#define PENMARROW_REGISTER_COMPONENT(T)                                                                              \
    [[maybe_unused]] static const bool PENMARROW_REGISTRY_JOIN(penmarrowRegistered, __COUNTER__) =                   \
        ::engine::TypeRegistry::RegisterComponent<T>(#T)
#define PENMARROW_REGISTER_DATA_ASSET(T)                                                                             \
    [[maybe_unused]] static const bool PENMARROW_REGISTRY_JOIN(penmarrowRegistered, __COUNTER__) =                   \
        ::engine::TypeRegistry::RegisterDataAsset<T>(#T)
