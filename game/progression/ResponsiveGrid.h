#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UIBehaviour.h"

namespace Game {

// Sizes the square cells of its object's grid so that _columns of them fill the width, up to
// _maxCellWidth each.
class ResponsiveGrid : public engine::UIBehaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnRectTransformDimensionsChange() override;

private:
    void UpdateGrid();
    std::int32_t Columns() const;

    std::int32_t _columns = 3;
    float _maxCellWidth = 200.0f;
    engine::Ref<engine::GridLayoutGroup> _gridLayoutGroup;
    engine::Ref<engine::RectTransform> _rectTransform;
};

} // namespace Game
