#pragma once

#include "engine/core/Behaviour.h"

namespace Game {

// Marks a collider's object as part of a weapon, so a contact with it counts as one.
class WeaponCollisionObject : public engine::Behaviour {};

} // namespace Game
