#pragma once

#include <cstdint>

#include "engine/core/DataAsset.h"

namespace Game {

// Hides the weapon and skin buttons of the tool bar until the player reaches a level.
class UIBehaviourScriptableObject : public engine::DataAsset {
public:
    void Fields(engine::FieldVisitor& v) override;

    bool ShownToolLevelFunctionEnabled() const { return _shownToolLevelFunctionEnabled; }
    // The total level index from which the buttons show, with the function on.
    std::int32_t ShownToolLevelIndex() const { return _shownToolLevelIndex; }

    bool _shownToolLevelFunctionEnabled = false;
    std::int32_t _shownToolLevelIndex = 0;
};

} // namespace Game
