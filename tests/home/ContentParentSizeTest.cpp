/*
 * Checks that the fitting routines size a grid to its active children, yet no smaller than the
 * area it is seen through. A shared helper builds the grid under a scroll view's content or a
 * plain node. A test then starts the routine on the grid, lets simulated time pass and reads the
 * sizes.
 */
#include <gtest/gtest.h>

#include "engine/GridLayout.h"
#include "engine/ScrollView.h"
#include "home/ContentParentSize.h"
#include "support/TestApp.h"

namespace {
// Seven of ten children active in a grid of three lines: cells of 100 with spacing 10 and
// margins of 5 on both sides give (100 + 10) × 3 + 10 = 340 along the fitted axis.
eng::GridLayout* SevenOfTenInThreeLines(eng::Node* parent) {
    auto* grid = parent->Add<eng::GridLayout>("grid");
    grid->constraintCount = 3;
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->paddingTop = grid->paddingBottom = grid->paddingLeft = grid->paddingRight = 5;
    // Counting the hidden children too would make four lines and (100 + 10) × 4 + 10 = 450, so a
    // wrong count cannot pass as 340.
    for (int i = 0; i < 10; ++i) grid->Add<eng::Node>()->SetActive(i < 7);  // three hidden
    return grid;
}
}  // namespace

TEST(ContentParentSizeTest, GridGrowsToItsActiveRowsButNeverBelowTheVisibleArea) {
    struct SizeCase {
        float visibleHeight;
        float expected;
    };
    for (const SizeCase& c : {SizeCase{200, 340}, SizeCase{500, 500}}) {
        TestApp app;
        auto* view = app.root().Add<eng::ScrollView>("list");
        view->size = {400, c.visibleHeight};
        eng::GridLayout* grid = SevenOfTenInThreeLines(view->Content());
        grid->StartRoutine(ContentParentSize::ParentHeightChanger(grid));
        app.Seconds(0.05f);
        EXPECT_FLOAT_EQ(grid->size.y, c.expected);
        EXPECT_FLOAT_EQ(view->Content()->size.y, c.expected);
        // Content of 340 in a view of 200 leaves 140 to scroll; 500 in 500 leaves 0.
        EXPECT_FLOAT_EQ(view->MaxScroll(), c.expected - c.visibleHeight);
    }
}

TEST(ContentParentSizeTest, WidthRoutineFitsColumnsOfAFixedRowCountAndKeepsTheHeight) {
    struct SizeCase {
        float visibleWidth;
        float expected;
    };
    for (const SizeCase& c : {SizeCase{200, 340}, SizeCase{600, 600}}) {
        TestApp app;
        auto* area = app.root().Add<eng::Node>("area");
        area->size = {c.visibleWidth, 400};
        eng::GridLayout* grid = SevenOfTenInThreeLines(area);
        grid->fitHeight = false;
        // 345 differs from the fitted 340 and from the area's 400, so a routine that also wrote
        // the height would be noticed.
        grid->size.y = 345;
        grid->StartRoutine(ContentParentSize::ParentWidthChanger(grid));
        app.Seconds(0.05f);
        EXPECT_FLOAT_EQ(grid->size.x, c.expected);
        EXPECT_FLOAT_EQ(grid->size.y, 345);
    }
}
