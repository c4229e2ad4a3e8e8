#pragma once

namespace engine {

class Object;

// Destroys the object at the end of the frame (Lifecycle::EndOfFrame); until then it stays
// alive and findable. Calling it again, or on a destroyed object or null, does nothing.
// A GameObject goes with its whole subtree; a component alone leaves its GameObject
// (the Transform cannot: that is a programming error); a plain object is only marked
// destroyed and its owner still frees it.
void Destroy(Object* object);

// The same at once: handlers run (OnDisable where enabled, then OnDestroy, once each),
// every Ref reads null, lookups no longer find it and scene objects are freed.
void DestroyImmediate(Object* object);

namespace detail {
// Lifecycle::EndOfFrame's work, including destructions requested meanwhile.
void DestroyDeferred();
} // namespace detail

} // namespace engine
