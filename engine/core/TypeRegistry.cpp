/*
 * Stores the registered types in one process-wide table that can be searched by name or by C++
 * type. Add gives each entry to a vector that keeps registration order and indexes it in two maps.
 * The Find overloads return pointers to those entries, or null.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <unordered_map>

#include "engine/core/ProgrammingError.h"

namespace engine {

namespace {

struct Registry {
    // Held by unique_ptr so that growth of the vector leaves the entry addresses kept in byName
    // and byType valid.
    std::vector<std::unique_ptr<TypeRegistry::Entry>> entries;
    std::unordered_map<std::string, const TypeRegistry::Entry*> byName;
    std::unordered_map<std::type_index, const TypeRegistry::Entry*> byType;
};

// Built on first use: registrations run during static initialisation, in any order.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

std::string Demangle(const char* name)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // The demangled text is malloc memory, so it is copied into the string before being freed. On
    // failure the raw name is used.
    std::string result = status == 0 && readable ? readable : name;
    std::free(readable);
    return result;
}

} // namespace

void TypeRegistry::Add(Entry entry)
{
    // A leading global qualifier is dropped, so "::Game::Door" and "Game::Door" count as the same
    // name.
    if (entry.name.starts_with("::")) {
        entry.name.erase(0, 2);
    }
    Registry& registry = TheRegistry();
    if (registry.byName.contains(entry.name) || registry.byType.contains(entry.type)) {
        throw ProgrammingError("type \"" + entry.name + "\" is registered twice");
    }
    // The entry is moved from here, so the maps below read the stored one through `added`.
    const Entry* added = registry.entries.emplace_back(std::make_unique<Entry>(std::move(entry))).get();
    registry.byName.emplace(added->name, added);
    registry.byType.emplace(added->type, added);
}

const std::vector<std::unique_ptr<TypeRegistry::Entry>>& TypeRegistry::Entries() { return TheRegistry().entries; }

const TypeRegistry::Entry* TypeRegistry::Find(std::string_view name)
{
    const auto& byName = TheRegistry().byName;
    const auto found = byName.find(std::string(name));
    return found == byName.end() ? nullptr : found->second;
}

const TypeRegistry::Entry* TypeRegistry::Find(const std::type_info& type)
{
    const auto& byType = TheRegistry().byType;
    const auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

std::string TypeRegistry::NameOf(const std::type_info& type)
{
    const Entry* entry = Find(type);
    return entry ? entry->name : Demangle(type.name());
}

} // namespace engine
