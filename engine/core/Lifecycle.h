#pragma once

namespace engine {

class Behaviour;

// Calls the behaviours' callbacks. The frame loop calls the dispatch functions; each
// dispatch goes over the behaviours in creation order, skips those destroyed meanwhile,
// catches and logs (as exceptions) whatever a callback throws and goes on.
//
// Creating a tree: between BeginBatch and the matching EndBatch (or inside a CreationBatch
// scope) new behaviours get no callbacks; when the outermost batch ends, each of them, in
// creation order, gets Awake and then OnEnable (if enabled) when its object is active by
// then; an inactive one waits for its activation as usual. So any Awake sees the whole
// tree. Batches nest.
class Lifecycle {
public:
    // Start for behaviours due, then FixedUpdate for the started active-and-enabled ones.
    static void FixedUpdate();
    // Start for behaviours due, then Update.
    static void Update();
    static void LateUpdate();
    // Carries out the deferred Destroy calls.
    static void EndOfFrame();

    static void BeginBatch();
    static void EndBatch();

private:
    friend class Behaviour;

    using Callback = void (Behaviour::*)();

    // Registers a behaviour just added to its GameObject and brings it up to date.
    static void Register(Behaviour& behaviour);
    // Awake, OnEnable or OnDisable as the behaviour's state requires.
    static void Sync(Behaviour& behaviour);
    static void RunDestroyHandlers(Behaviour& behaviour);

    static void RunStarts();
    static void Dispatch(Callback callback);
    static void Call(Behaviour& behaviour, Callback callback);
    static void StopRoutines(Behaviour& behaviour);
};

} // namespace engine
