#include <gtest/gtest.h>

#include "engine/GridLayout.h"
#include "engine/ScrollView.h"
#include "home/ContentParentSize.h"
#include "support/TestApp.h"

TEST(ContentParentSizeTest, GridGrowsToItsActiveRowsButNeverBelowTheVisibleArea) {
    struct SizeCase {
        float visibleHeight;
        float expected;
    };
    for (const SizeCase& c : {SizeCase{200, 340}, SizeCase{500, 500}}) {
        TestApp app;
        auto* view = app.root().Add<eng::ScrollView>("list");
        view->size = {400, c.visibleHeight};
        auto* grid = view->Content()->Add<eng::GridLayout>("grid");
        grid->constraintCount = 3;
        grid->cellSize = {100, 100};
        grid->spacing = {10, 10};
        grid->paddingTop = grid->paddingBottom = 5;
        for (int i = 0; i < 10; ++i) grid->Add<eng::Node>()->SetActive(i < 7);  // three rows hidden
        grid->StartRoutine(ContentParentSize::ParentHeightChanger(grid));
        app.Seconds(0.05f);
        EXPECT_FLOAT_EQ(grid->size.y, c.expected);
        EXPECT_FLOAT_EQ(view->Content()->size.y, c.expected);
        EXPECT_FLOAT_EQ(view->MaxScroll(), c.expected - c.visibleHeight);
    }
}
