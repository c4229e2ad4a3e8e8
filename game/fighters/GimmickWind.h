#pragma once

#include "game/fighters/GimmickBase.h"

namespace Game {

// A gimmick with only the base behaviour.
class GimmickWind : public GimmickBase {};

} // namespace Game
