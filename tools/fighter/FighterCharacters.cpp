#include "tools/fighter/FighterCharacters.h"

#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "game/fighters/Character.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "tools/fighter/FighterExtras.h"

namespace fighters {

void AddFighterCharacter(engine::GameObject& fighter)
{
    auto* character = fighter.AddComponent<Game::Character>();
    FighterWiring(*character);
    // Its weapons' contacts count the parts that carry the body's tag.
    engine::FieldList(*character).Get<std::string>("_voxelPartsTagName") =
        Game::DestructibleVoxelParts::DEFAULT_TAG_NAME;
}

} // namespace fighters
