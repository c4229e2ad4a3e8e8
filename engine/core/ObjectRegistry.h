#pragma once

#include <cstdint>
#include <map>

namespace engine {

class Object;

// Every live object in creation order. An object joins when it is constructed and leaves
// when it is destroyed (marked or deleted). Main thread only, like the objects themselves.
class ObjectRegistry {
public:
    // Calls visit(Object&) for each live object in creation order. visit must not create or
    // destroy objects.
    template <class Visit>
    static void ForEach(Visit visit)
    {
        for (const auto& entry : Entries()) {
            visit(*entry.second);
        }
    }

    // The first live object in creation order for which matches(Object&) holds, or null.
    template <class Match>
    static Object* FindFirst(Match matches)
    {
        for (const auto& entry : Entries()) {
            if (matches(*entry.second)) {
                return entry.second;
            }
        }
        return nullptr;
    }

private:
    friend class Object;

    // Keyed by instance id, which grows with creation. Never freed, so objects that outlive
    // static destruction can still leave it.
    static std::map<std::uint64_t, Object*>& Entries()
    {
        static auto* entries = new std::map<std::uint64_t, Object*>();
        return *entries;
    }
};

} // namespace engine
