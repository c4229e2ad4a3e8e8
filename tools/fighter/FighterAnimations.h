#pragma once

#include <string>

namespace fighters {

class FighterAssets;

// The resource path of the fighter's animator controller.
inline constexpr const char* kFighterController = "Animations/Fighter";

// The clips and the controller of the animated skeleton, whose bones the clips name by their
// paths below the animator's object.
void WriteFighterAnimations(FighterAssets& assets);

// The path of a bone below the animated skeleton's animator, such as "Hips/Spine/Chest".
std::string AnimatedPathOf(const std::string& boneName);

} // namespace fighters
