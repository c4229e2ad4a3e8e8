#pragma once

namespace engine {
class GameObject;
}

namespace fighters {

class FighterAssets;

// The layers the fighter's parts and joints go on when they are initialized.
inline constexpr const char* kPartLayer = "DestructibleVoxelPartMesh";
inline constexpr const char* kRagdollLayer = "Ragdoll";
// The resource path of the fighter template.
inline constexpr const char* kFighterTemplate = "Characters/Fighter";
// The fighter root's scale.
inline constexpr float kFighterScale = 4.0f;

// The fighter, built inactive: root -> "Ragdoll" -> "Body" -> the physical skeleton from Hips,
// every bone carrying its voxel parts, the animated twin "Animated" under the physical Hips.
// The part meshes are written to the assets as they are first needed; the look and the
// animations must be there already.
engine::GameObject* BuildFighter(FighterAssets& assets);

} // namespace fighters
