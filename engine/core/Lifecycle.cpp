/*
 * Holds the list of all registered behaviours and drives their callbacks from it. Sync compares
 * the flags on a behaviour with its current state and makes the calls that are due; the frame
 * passes then pick behaviours by those flags, with Start run ahead of FixedUpdate and Update.
 * Callbacks may re-enter this code, so flags are set before the call they stand for, and lists are
 * walked by index or moved out first.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackScope.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/ProgrammingError.h"

namespace engine {

namespace {

struct Registry {
    // Creation order. Dead entries are dropped between passes, never during one, so a pass
    // can go by index while callbacks add behaviours.
    std::vector<Ref<Behaviour>> behaviours;
    // Behaviours registered while a batch is open, in creation order; EndBatch hands them to Sync.
    std::vector<Ref<Behaviour>> awaitingBatch;
    int batchDepth = 0;
    int passDepth = 0;
};

Registry& State()
{
    // Allocated and never deleted, so it stays usable while other static objects are destroyed at
    // exit.
    static auto* registry = new Registry();
    return *registry;
}

void DropDestroyed()
{
    Registry& state = State();
    // A pass may be running further up the stack; erasing then would shift the entries under its
    // index and make it skip some.
    if (state.passDepth == 0) {
        std::erase_if(state.behaviours, [](const Ref<Behaviour>& behaviour) { return !behaviour.IsAlive(); });
    }
}

template <class Function>
void Guarded(Function function)
{
    try {
        function();
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    } catch (...) {
        Log::Exception(std::runtime_error("a callback threw something that is not an exception"));
    }
}

} // namespace

void Lifecycle::FixedUpdate()
{
    RunStarts();
    Dispatch(&Behaviour::FixedUpdate);
}

void Lifecycle::Update()
{
    RunStarts();
    Dispatch(&Behaviour::Update);
}

void Lifecycle::LateUpdate() { Dispatch(&Behaviour::LateUpdate); }

void Lifecycle::EndOfFrame() { detail::DestroyDeferred(); }

void Lifecycle::BeginBatch() { ++State().batchDepth; }

void Lifecycle::EndBatch()
{
    Registry& state = State();
    if (state.batchDepth == 0) {
        throw ProgrammingError("EndBatch without a matching BeginBatch");
    }
    if (--state.batchDepth > 0) {
        return;
    }
    // Moved out first, since a callback run below may open a batch of its own and fill the list
    // again.
    const std::vector<Ref<Behaviour>> released = std::move(state.awaitingBatch);
    state.awaitingBatch.clear();
    // All flags are cleared before the first Sync. Otherwise an Awake that changes a later
    // behaviour in the list would find its Sync still blocked.
    for (const Ref<Behaviour>& behaviour : released) {
        if (Behaviour* each = behaviour.Get()) {
            each->awaitingBatch_ = false;
        }
    }
    for (const Ref<Behaviour>& behaviour : released) {
        if (Behaviour* each = behaviour.Get()) {
            Sync(*each);
        }
    }
}

void Lifecycle::Register(Behaviour& behaviour)
{
    Registry& state = State();
    state.behaviours.emplace_back(&behaviour);
    if (state.batchDepth > 0) {
        behaviour.awaitingBatch_ = true;
        state.awaitingBatch.emplace_back(&behaviour);
        return;
    }
    Sync(behaviour);
}

void Lifecycle::Sync(Behaviour& behaviour)
{
    if (behaviour.awaitingBatch_ || behaviour.IsDestroyed()) {
        return;
    }
    const CallbackScope scope;
    // Evaluated again after Awake, which may have deactivated or destroyed the object; OnEnable is
    // then left out.
    const auto live = [&behaviour] {
        return !behaviour.IsDestroyed() && behaviour.GetGameObject()->ActiveInHierarchy() &&
               !behaviour.BeingDestroyed();
    };
    if (live() && !behaviour.awoken_) {
        behaviour.awoken_ = true;
        Call(behaviour, &Behaviour::Awake);
    }
    const bool wanted = behaviour.awoken_ && behaviour.enabled_ && live();
    if (wanted && !behaviour.enabledState_) {
        behaviour.enabledState_ = true;
        Call(behaviour, &Behaviour::OnEnable);
    } else if (!wanted && behaviour.enabledState_) {
        behaviour.enabledState_ = false;
        Call(behaviour, &Behaviour::OnDisable);
        StopRoutines(behaviour);
    }
}

void Lifecycle::RunDestroyHandlers(Behaviour& behaviour)
{
    if (behaviour.destroyHandled_) {
        return;
    }
    const CallbackScope scope;
    // Set before any callback, so a nested call returns at once and OnDestroy runs at most once.
    behaviour.destroyHandled_ = true;
    // Comes first so that an OnDisable that is due precedes OnDestroy. A behaviour that never
    // awoke gets no OnDestroy.
    Sync(behaviour);
    if (behaviour.awoken_) {
        Call(behaviour, &Behaviour::OnDestroy);
    }
    StopRoutines(behaviour);
}

void Lifecycle::RunStarts()
{
    Registry& state = State();
    ++state.passDepth;
    // The size is read anew each round, so a behaviour that is created and enabled by another's
    // Start gets its own Start in this same pass.
    for (std::size_t i = 0; i < state.behaviours.size(); ++i) {
        Behaviour* behaviour = state.behaviours[i].Get();
        if (behaviour != nullptr && behaviour->enabledState_ && !behaviour->started_) {
            behaviour->started_ = true;
            Call(*behaviour, &Behaviour::Start);
        }
    }
    --state.passDepth;
}

void Lifecycle::Dispatch(Callback callback)
{
    Registry& state = State();
    ++state.passDepth;
    // Behaviours added during the pass have not started, so they would be skipped anyway.
    const std::size_t count = state.behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = state.behaviours[i].Get();
        if (behaviour != nullptr && behaviour->enabledState_ && behaviour->started_) {
            Call(*behaviour, callback);
        }
    }
    // The depth must drop before DropDestroyed, which does nothing while a pass is counted.
    --state.passDepth;
    DropDestroyed();
}

void Lifecycle::Call(Behaviour& behaviour, Callback callback)
{
    const CallbackScope scope;
    Guarded([&] { (behaviour.*callback)(); });
}

void Lifecycle::StopRoutines(Behaviour& behaviour)
{
    const CallbackScope scope;
    Guarded([&] { Behaviour::OnStopRoutines().Raise(&behaviour); });
}

} // namespace engine
