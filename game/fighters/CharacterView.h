#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game {

class CharacterSkinData;
class DestructibleVoxelRagdoll;

// Colours a fighter's body with its skin.
class CharacterView : public engine::Behaviour {
public:
    void SetBodySkin(const CharacterSkinData& skin);

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<DestructibleVoxelRagdoll> _destructibleVoxelRagdoll;
};

} // namespace Game
