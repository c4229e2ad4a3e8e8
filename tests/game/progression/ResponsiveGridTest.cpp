/*
 * Checks that the responsive grid sizes square cells from its own width, on start and again on
 * each resize. Each case builds a box, sets the component's fields and reads the result from the
 * GridLayoutGroup beside it.
 */
#include "game/progression/ResponsiveGrid.h"

#include <gtest/gtest.h>

#include "engine/core/FieldList.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/UiTest.h"

using engine::GameObject;

namespace {

class ResponsiveGridTest : public engine::test::UiTest {};

TEST_F(ResponsiveGridTest, SquareCellsFillTheWidthUpToTheirMaximum)
{
    // A cell is the width less the gaps, shared by the columns and capped: (500 - 2 * 10) / 3 =
    // 160, and 150 narrower (350 - 20) / 3 = 110. At 900 the share is about 293, so the cap of 200
    // holds. Zero columns count as one.
    const struct {
        float width;
        int columns;
        float maxCell;
        float cell;
        int usedColumns;
        float cellWhen150Narrower;
    } cases[] = {
        {500, 3, 200, 160, 3, 110},
        {900, 3, 200, 200, 3, 200},
        {500, 0, 1000, 500, 1, 350},
    };
    engine::test::LogCapture log;
    engine::Canvas* canvas = AddCanvas("Canvas");
    for (const auto& c : cases) {
        engine::RectTransform* rect = engine::test::AddBox("Content", canvas->GetTransform(), {0, 0}, {c.width, 300});
        GameObject* object = rect->GetGameObject();
        // Kept inactive until the fields are set, so the component first becomes active with the
        // case's values.
        object->SetActive(false);
        auto* grid = object->AddComponent<engine::GridLayoutGroup>();
        grid->spacing = {10, 10};
        auto* responsive = object->AddComponent<Game::ResponsiveGrid>();
        engine::FieldList(*responsive).Get<std::int32_t>("_columns") = c.columns;
        engine::FieldList(*responsive).Get<float>("_maxCellWidth") = c.maxCell;
        object->SetActive(true);
        RunFrame(1);
        EXPECT_FLOAT_EQ(c.cell, grid->cellSize.x) << c.width;
        EXPECT_FLOAT_EQ(c.cell, grid->cellSize.y) << c.width;
        EXPECT_EQ(c.usedColumns, grid->constraintCount);
        EXPECT_EQ(engine::GridLayoutGroup::Constraint::FixedColumnCount, grid->constraint);

        rect->SetSizeDelta({c.width - 150, 300});
        EXPECT_FLOAT_EQ(c.cellWhen150Narrower, grid->cellSize.x) << "resizing recomputes the cells";
        engine::DestroyImmediate(object);
    }
    // Only the zero-column case logs, and its resize adds no second error.
    ASSERT_EQ(1u, log.errors.size());
    EXPECT_NE(std::string::npos, log.errors[0].find("_columns")) << log.errors[0];
}

} // namespace
