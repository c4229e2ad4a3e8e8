#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsHandle.h"

namespace engine {

// Owns entries named by generational handles, through Owner (the owning pointer make gives). Entries keep their address for life; freed
// slots are reused last-in first-out, which keeps the numbering deterministic.
template <class T, class Tag, class Owner = std::unique_ptr<T>>
class SlotMap {
public:
    using Handle = PhysicsHandle<Tag>;

    // make(handle) builds the entry; it cannot be found until make returns.
    template <class Make>
    Handle Insert(Make&& make)
    {
        std::uint32_t index;
        if (free_.empty()) {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        } else {
            index = free_.back();
            free_.pop_back();
        }
        ++slots_[index].generation;
        Handle handle{index, slots_[index].generation};
        Owner value = make(handle);
        slots_[index].value = std::move(value);
        return handle;
    }

    // The entry, or null when the handle is unset or stale.
    T* Find(Handle handle) const
    {
        if (!handle.IsSet() || handle.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.value.get() : nullptr;
    }

    // Hands the entry back to the caller, so it can be torn down after it is no longer findable.
    Owner Remove(Handle handle)
    {
        if (Find(handle) == nullptr) {
            return Owner();
        }
        Slot& slot = slots_[handle.index];
        ++slot.generation;
        free_.push_back(handle.index);
        return std::move(slot.value);
    }

    // Destroys every entry, each after it can no longer be found.
    void Clear()
    {
        for (Slot& slot : slots_) {
            if (slot.value) {
                Owner value = std::move(slot.value);
                ++slot.generation;
                value.reset();
            }
        }
    }

    // Calls f(T&) for every live entry in slot order.
    template <class F>
    void ForEach(F&& f) const
    {
        for (const Slot& slot : slots_) {
            if (slot.value) {
                f(*slot.value);
            }
        }
    }

private:
    struct Slot {
        Owner value;
        // Odd while occupied, so a handle to an emptied slot never matches again.
        std::uint32_t generation = 0;
    };

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

} // namespace engine
