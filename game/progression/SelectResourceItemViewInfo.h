/*
 * Carries the display data of one selectable item, in a full form with label and icon placement
 * and in a short form without them. Both constructors demand a cost, so there is no default
 * construction.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Vector2.h"
#include "engine/ui/Sprite.h"

namespace Game {

// What one item button of a selection window shows, built once per item.
struct SelectResourceItemViewInfo {
    // Id comes before label here although Label is the first member; both are strings, so swapped
    // arguments would still compile.
    SelectResourceItemViewInfo(std::string id, std::string label, std::shared_ptr<engine::Sprite> thumbnail,
                               engine::Vector2 iconScale, engine::Vector2 iconOffset, std::int32_t costAmount,
                               std::int32_t unlockLevel = -1)
        : Label(std::move(label)),
          Id(std::move(id)),
          Thumbnail(std::move(thumbnail)),
          IconScale(iconScale),
          IconOffset(iconOffset),
          CostAmount(costAmount),
          UnlockLevel(unlockLevel)
    {
    }
    // Leaves Label empty and the icon at scale 1 with no offset, from the member defaults.
    SelectResourceItemViewInfo(std::string id, std::shared_ptr<engine::Sprite> thumbnail, std::int32_t costAmount,
                               std::int32_t unlockLevel = -1)
        : Id(std::move(id)), Thumbnail(std::move(thumbnail)), CostAmount(costAmount), UnlockLevel(unlockLevel)
    {
    }

    // Weapons only.
    std::string Label;
    std::string Id;
    std::shared_ptr<engine::Sprite> Thumbnail;
    engine::Vector2 IconScale{1.0f, 1.0f};
    engine::Vector2 IconOffset{0.0f, 0.0f};
    std::int32_t CostAmount = -1;
    // -1 or 0: none shown.
    std::int32_t UnlockLevel = -1;
};

} // namespace Game
