#pragma once

#include "engine/core/Behaviour.h"

namespace PlayableUtilities {

// Clears the shaders' playable-runtime flag when created.
class MaterialParameterCollections : public engine::Behaviour {
public:
    static constexpr const char* PLAYABLE_RUNTIME_PROPERTY = "_PlayableRuntime";

    void UpdateProperties() {}

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    bool _enabledUpdateLifecycle = true;
};

} // namespace PlayableUtilities
