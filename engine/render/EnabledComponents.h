#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// The components of one kind that are active and enabled, in the order they became so;
// they join in OnEnable and leave in OnDisable. Never freed, so components that go during
// static destruction can still leave.
template <class T>
class EnabledComponents {
public:
    static void Add(T* component)
    {
        Storage().push_back(component);
        ++Changes();
    }
    static void Remove(T* component)
    {
        std::erase(Storage(), component);
        ++Changes();
    }
    static const std::vector<T*>& Items() { return Storage(); }
    // Grows with every Add and Remove, so a cache of a choice among them knows when to go.
    static std::uint64_t Version() { return Changes(); }

private:
    static std::vector<T*>& Storage()
    {
        static auto* items = new std::vector<T*>();
        return *items;
    }
    static std::uint64_t& Changes()
    {
        static std::uint64_t changes = 0;
        return changes;
    }
};

} // namespace engine
