/*
 * Destroys objects at once or queues them for later. Both ways ignore null and destroyed objects
 * and refuse a Transform, and the queue is drained through DestroyImmediate.
 */
#include "engine/core/Destroy.h"

#include <vector>

#include "engine/core/ProgrammingError.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

std::vector<Ref<Object>>& Deferred()
{
    static auto* deferred = new std::vector<Ref<Object>>();
    return *deferred;
}

void RejectLoneTransform(const Object& object)
{
    if (dynamic_cast<const Transform*>(&object) != nullptr) {
        throw ProgrammingError("a Transform cannot be destroyed alone; destroy its GameObject");
    }
}

} // namespace

void Destroy(Object* object)
{
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    RejectLoneTransform(*object);
    // Queued as a Ref, so an object queued twice or destroyed in the meantime reads null when its
    // turn comes and is skipped.
    Deferred().push_back(Ref<Object>(object));
}

void DestroyImmediate(Object* object)
{
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    RejectLoneTransform(*object);
    object->DestroyNow();
}

void detail::DestroyDeferred()
{
    while (!Deferred().empty()) {
        // Handlers may call Destroy, which would grow the list being walked; moved out, the batch
        // stays fixed and new requests wait for the next pass.
        const std::vector<Ref<Object>> due = std::move(Deferred());
        Deferred().clear();
        for (const Ref<Object>& object : due) {
            DestroyImmediate(object.Get());
        }
    }
}

} // namespace engine
