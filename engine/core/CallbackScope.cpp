/*
 * Counts the nested scopes and queues the objects given to Free until the count is back to zero.
 */
#include "engine/core/CallbackScope.h"

#include <vector>

namespace engine {

namespace {

struct Pending {
    int depth = 0;
    std::vector<std::unique_ptr<Object>> objects;
};

Pending& State()
{
    static auto* pending = new Pending();
    return *pending;
}

} // namespace

CallbackScope::CallbackScope() { ++State().depth; }

CallbackScope::~CallbackScope()
{
    Pending& pending = State();
    if (--pending.depth > 0) {
        return;
    }
    // Freeing runs destructors, which must not find a half-cleared list.
    while (!pending.objects.empty()) {
        // Each pass frees its batch at the closing brace. Depth is already 0, so a destructor
        // calling Free outside a new scope frees at once.
        std::vector<std::unique_ptr<Object>> freed = std::move(pending.objects);
        pending.objects.clear();
    }
}

void CallbackScope::Free(std::unique_ptr<Object> object)
{
    Pending& pending = State();
    if (pending.depth == 0) {
        object.reset();
        return;
    }
    pending.objects.push_back(std::move(object));
}

} // namespace engine
