#pragma once

#include "engine/core/Object.h"
#include "game/utilities/GridData/IGrid.h"

namespace GridData {

// The base of grids; an engine object so that grids can refer to one another.
class GridBase : public engine::Object, public IGrid {};

} // namespace GridData
