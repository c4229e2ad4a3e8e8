/*
 * Checks where layout groups put their children and how large they make them, first for a grid,
 * then for rows and columns run from a table of cases. Both tests build a small tree of boxes,
 * force a rebuild on the group's rect, and only then read the children. Positions are measured
 * from the group's top-left corner with y down, so the expected numbers follow from padding, cell
 * or child size, and spacing.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTest.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::test {
namespace {

class LayoutGroupTest : public UiTest {};

// The top-left corner of each child, relative to the parent's top-left corner, y down.
Vector2 OffsetFromTopLeft(const RectTransform& child, const RectTransform& parent)
{
    // Corner 1 is the top-left one, as the corners run from bottom-left to top-left to top-right.
    // World y points up, so the y subtraction is reversed to give a distance downwards.
    const Vector3 childCorner = child.GetWorldCorners()[1];
    const Vector3 parentCorner = parent.GetWorldCorners()[1];
    return {childCorner.x - parentCorner.x, parentCorner.y - childCorner.y};
}

TEST_F(LayoutGroupTest, FixedColumnGridLaysOutAndRebuildsImmediately)
{
    RectTransform* gridRect = AddBox("Grid", nullptr, {30, -20}, {400, 400});
    auto* grid = gridRect->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    // The first value is the left padding and the third the top one, which is why the first cell
    // is expected at (5, 7).
    grid->padding = {5, 0, 7, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) {
        cells.push_back(AddBox("Cell" + std::to_string(i), gridRect, {}, {10, 10}));
    }
    // The inactive box and the ignored one sit between Cell3 and Cell4 in child order. If either
    // took a slot, Cell4 would move from the second column of row two to a later one.
    AddBox("Inactive", gridRect, {}, {10, 10})->GetGameObject()->SetActive(false);
    RectTransform* ignored = AddBox("Ignored", gridRect, {1, 2}, {10, 10});
    ignored->GetGameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    cells.push_back(AddBox("Cell4", gridRect, {}, {10, 10}));

    LayoutRebuilder::ForceRebuildLayoutImmediate(*gridRect);
    // Columns start at 5 + 110 * column and rows at 7 + 55 * row, a step being cell size plus
    // spacing. Cell4 has index 4, so it is in column 1 of row 1, at (115, 62).
    const Vector2 expected[] = {{5, 7}, {115, 7}, {225, 7}, {5, 62}, {115, 62}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(cells[i]->Name());
        EXPECT_TRUE(Near(OffsetFromTopLeft(*cells[i], *gridRect), expected[i]));
        EXPECT_EQ(cells[i]->GetRect().Size(), Vector2(100, 50));
    }
    // An ignored child keeps both the position and the size it was created with.
    EXPECT_TRUE(Near(ignored->AnchoredPosition(), {1, 2}));
    EXPECT_EQ(ignored->GetRect().Size(), Vector2(10, 10));
    // Each row counts 50 + 5, less the one spacing after the last row: 7 + 110 - 5 = 112. The
    // width works the same way and gives 325.
    EXPECT_FLOAT_EQ(grid->PreferredHeight(), 7 + 2 * 55 - 5);
    EXPECT_FLOAT_EQ(grid->PreferredWidth(), 5 + 3 * 110 - 10);

    // A new cell and a fitter that shrinks the grid to its rows, both taken in at once.
    cells.push_back(AddBox("Cell5", gridRect, {}, {10, 10}));
    gridRect->GetGameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*gridRect);
    // Only the vertical fit is set, so the width stays 400 while the height drops to the preferred
    // 112. Cell5 fills the last slot of row two, so no third row is added.
    EXPECT_EQ(gridRect->GetRect().Size(), Vector2(400, 112));
    EXPECT_TRUE(Near(OffsetFromTopLeft(*cells[5], *gridRect), {225, 62}));
    // The grid shrinks around its centre at (30, -20). Its top edge is therefore half of 112 above
    // -20, and the padding is taken off from there.
    EXPECT_TRUE(Near(cells[0]->GetWorldCorners()[1], {30 - 200 + 5, -20 + 56 - 7}));
}

struct LineCase {
    const char* name;
    bool vertical;
    bool controlSize;
    bool forceExpand;
    TextAnchor alignment;
    // Expected start and size of A, B and C along the line only; the cross axis isn't checked.
    float offsets[3];
    float sizes[3];
};

TEST_F(LayoutGroupTest, RowsAndColumnsShareTheSpaceByMinPreferredAndFlexibleSizes)
{
    // Along the line: 500 units, padding 10 at each end, spacing 10. A asks min 50 and
    // preferred 100; B preferred 200 and flexibility 1; C has no layout element. Their own
    // sizes along the line are 40, 60 and 80.
    const LineCase cases[] = {
        {"column, sizes controlled", true, true, false, TextAnchor::UpperLeft, {10, 120, 490}, {100, 360, 0}},
        {"column, expanded", true, true, true, TextAnchor::UpperLeft, {10, 173.333f, 436.667f},
         {153.333f, 253.333f, 53.333f}},
        {"column, own sizes", true, false, false, TextAnchor::UpperLeft, {10, 60, 130}, {40, 60, 80}},
        {"column, own sizes at the bottom", true, false, false, TextAnchor::LowerLeft, {290, 340, 410},
         {40, 60, 80}},
        {"row, sizes controlled", false, true, false, TextAnchor::UpperLeft, {10, 120, 490}, {100, 360, 0}},
        {"row, own sizes centred", false, false, false, TextAnchor::MiddleCenter, {150, 200, 270}, {40, 60, 80}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Index into a Vector2, 0 for x and 1 for y, which lets the same checks serve rows and
        // columns.
        const int along = c.vertical ? 1 : 0;
        Vector2 groupSize{300, 300};
        groupSize[along] = 500;
        RectTransform* groupRect = AddBox("Group", nullptr, {}, groupSize);
        HorizontalOrVerticalLayoutGroup* group =
            c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                             groupRect->GetGameObject()->AddComponent<VerticalLayoutGroup>())
                       : groupRect->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        group->padding = {10, 10, 10, 10};
        group->spacing = 10;
        group->childAlignment = c.alignment;
        group->childControlWidth = group->childControlHeight = c.controlSize;
        group->childForceExpandWidth = group->childForceExpandHeight = c.forceExpand;
        RectTransform* children[3];
        const float ownSizes[] = {40, 60, 80};
        for (int i = 0; i < 3; ++i) {
            Vector2 size{30, 30};
            size[along] = ownSizes[i];
            children[i] = AddBox(std::string(1, static_cast<char>('A' + i)), groupRect, {}, size);
        }
        auto* a = children[0]->GetGameObject()->AddComponent<LayoutElement>();
        a->SetMinWidth(50);
        a->SetMinHeight(50);
        a->SetPreferredWidth(100);
        a->SetPreferredHeight(100);
        auto* b = children[1]->GetGameObject()->AddComponent<LayoutElement>();
        b->SetPreferredWidth(200);
        b->SetPreferredHeight(200);
        b->SetFlexibleWidth(1);
        b->SetFlexibleHeight(1);

        LayoutRebuilder::ForceRebuildLayoutImmediate(*groupRect);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(children[i]->Name());
            EXPECT_NEAR(OffsetFromTopLeft(*children[i], *groupRect)[along], c.offsets[i], 0.01f);
            EXPECT_NEAR(children[i]->GetRect().Size()[along], c.sizes[i], 0.01f);
        }
        DestroyImmediate(groupRect->GetGameObject());
    }
}

} // namespace
} // namespace engine::test
