#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/FindObjects.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/Ref.h"

namespace Utilities {

// The base of a scene component of which only one may be in force (T is the component's
// own type). A later one destroys itself when it is created and raises an error.
template <class T>
class SingletonComponent : public engine::Behaviour {
public:
    // Looked up again in the loaded scenes, first in creation order, once the stored one is
    // gone; unset when there is none.
    static engine::Ref<T> Instance()
    {
        if (!_instance.IsAlive()) {
            _instance = engine::Ref<T>(engine::FindFirstObjectByType<T>());
        }
        return _instance;
    }

protected:
    // A subclass with its own Awake calls this first.
    void Awake() override
    {
        if (!_instance.IsAlive()) {
            _instance = engine::Ref<T>(engine::FindFirstObjectByType<T>());
            return;
        }
        if (_instance.Get() != this) {
            engine::Destroy(this);
            throw engine::ProgrammingError("[SingletonComponent.Awake] exists singleton instance");
        }
    }

private:
    static inline engine::Ref<T> _instance;
};

} // namespace Utilities
