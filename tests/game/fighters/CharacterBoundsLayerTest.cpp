#include <gtest/gtest.h>

#include "engine/app/ProjectSettings.h"
#include "engine/core/LayerNames.h"
#include "engine/physics/Physics.h"
#include "game/fighters/CharacterBase.h"

namespace {

// Bounds triggers of two fighters meet, while a body's own parts inside its bounds do not.
TEST(CharacterBoundsLayerTest, BoundsCollideWithBoundsButNotWithVoxelParts)
{
    ASSERT_TRUE(engine::ProjectSettings::LoadAndApply());
    const int bounds = engine::LayerNames::NameToLayer(Game::CharacterBase::CHARACTER_BOUNDS);
    const int parts = engine::LayerNames::NameToLayer("DestructibleVoxelPartMesh");
    ASSERT_GE(bounds, 0);
    ASSERT_GE(parts, 0);
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(bounds, bounds));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(bounds, parts));
    engine::Physics::IgnoreLayerCollision(bounds, parts, false);
    engine::Physics::IgnoreLayerCollision(parts, parts, false);
}

} // namespace
