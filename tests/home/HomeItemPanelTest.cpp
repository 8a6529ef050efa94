/*
 * Opens the item box of a headless Home scene through scripted taps and checks what the player
 * would see and what reaches storage. A prepare callback writes the owned items into the record
 * before the scene starts, since the scene is loaded inside the HomeScene constructor. The helpers
 * then read the live panel: which rows are active, and which of those are painted in the select
 * colour. Tests about saving compare the stored record instead, because a tap changes only the
 * panel until the box is closed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/LayoutData.h"
#include "engine/Button.h"
#include "engine/GridLayout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "home/HomeItemContent.h"
#include "home/HomeItemPanel.h"
#include "home/HomeScene.h"

namespace {

// The list is captured by copy because the returned callback runs after this function has ended.
// Items not listed keep what the first-run record holds.
HomeScene::Prepare Owning(std::vector<int> items) {
    return [items](SaveData& save) {
        for (int item : items) save.getItemList[item] = 1;
    };
}

// The panel belongs to the scene, so the reference is good only while home lives. A failed script
// is recorded with EXPECT, as gtest's ASSERT macros need a function returning void.
HomeItemPanel& OpenItemBox(HomeScene& home) {
    EXPECT_TRUE(home.Run("tap toolbar/itemBoxButton\nwait 0.05")) << home.error;
    return *home.Home().homeItemPanel;
}

std::vector<int> ShownRows(HomeItemPanel& box) {
    std::vector<int> shown;
    for (auto& row : box.homeItemContentList) {
        if (row->ActiveSelf()) shown.push_back(row->itemNumber);
    }
    return shown;
}

// Hidden rows are skipped, so a colour left on an inactive row does not count as a choice.
std::vector<int> RedRows(HomeItemPanel& box) {
    std::vector<int> red;
    for (auto& row : box.homeItemContentList) {
        if (row->ActiveSelf() && row->bg->color == HomeItemContent::selectColor) red.push_back(row->itemNumber);
    }
    return red;
}

std::string Row(int item) { return "HomeItemContent" + std::to_string(item) + "/bg"; }

}  // namespace

TEST(HomeItemPanelTest, OneRowPerOwnedItemAndTheNoticeFollowsItemZeroAlone) {
    struct RowCase {
        std::vector<int> owned;
        std::vector<int> rows;
        bool notice;
    };
    // The last case grants the items out of order and still expects 0, 1, 2, 3: rows follow the
    // item number, not the order of receipt.
    const RowCase cases[] = {
        {{}, {}, true},
        {{0, 2}, {0, 2}, false},
        {{2}, {2}, true},  // only item 0 decides the notice
        {{3, 1, 0, 2}, {0, 1, 2, 3}, false},
    };
    for (const RowCase& c : cases) {
        HomeScene home(10, Owning(c.owned));
        HomeItemPanel& box = OpenItemBox(home);
        ASSERT_TRUE(box.ActiveInHierarchy());
        // All four rows exist whatever is owned; those of missing items are inactive rather than
        // absent, which lets tests index the list by item number.
        EXPECT_EQ(box.homeItemContentList.size(), 4u);
        EXPECT_EQ(ShownRows(box), c.rows);
        EXPECT_EQ(box.itemEmptyObject->ActiveSelf(), c.notice);
        EXPECT_TRUE(RedRows(box).empty());
    }
}

TEST(HomeItemPanelTest, AShownRowCarriesItsItemInThePlayersLanguage) {
    for (int language : {10, 22}) {
        HomeScene home(language, Owning({1}));
        HomeItemContent& row = *OpenItemBox(home).homeItemContentList[1];
        const BattleItem& item = LayoutData::Get().battleItemList[1];
        EXPECT_EQ(row.itemName->text, language == 22 ? item.itemName : item.itemName_en);
        EXPECT_EQ(row.disc->text, language == 22 ? item.disc : item.disc_en);
    }
}

TEST(HomeItemPanelTest, ATapChoosesOneRedRowAndOnlyClosingSavesIt) {
    HomeScene home(10, Owning({0, 2}));
    HomeItemPanel& box = OpenItemBox(home);
    // The raw stored text is kept, so the comparison after the taps catches a change to any part
    // of the record.
    const std::string before = home.app->Stored("SaveData");
    ASSERT_TRUE(home.Run("tap " + Row(0) + "\ntap " + Row(2))) << home.error;
    EXPECT_EQ(RedRows(box), std::vector<int>{2});
    EXPECT_TRUE(box.homeItemContentList[2]->selectMark->ActiveSelf());
    EXPECT_FALSE(box.homeItemContentList[0]->selectMark->ActiveSelf());
    EXPECT_EQ(home.app->Stored("SaveData"), before);

    ASSERT_TRUE(home.Run("tap HomeItemPanel/box/closeButton")) << home.error;
    EXPECT_FALSE(box.ActiveSelf());
    // The chosen item takes the first slot and -1 marks an empty one.
    EXPECT_EQ(home.Stored().partySaveDataList[0]->itemList, (std::vector<int>{2, -1, -1, -1}));

    // Opened again, the box shows the saved choice.
    OpenItemBox(home);
    EXPECT_EQ(RedRows(box), std::vector<int>{2});
}

TEST(HomeItemPanelTest, EachDeckKeepsItsOwnChoice) {
    HomeScene home(22, Owning({0, 2}));
    HomeItemPanel& box = OpenItemBox(home);
    ASSERT_TRUE(home.Run("tap " + Row(2) + "\ntap HomeItemPanel/box/closeButton")) << home.error;
    ASSERT_TRUE(home.Run("tap nextDeckButton\nwait 0.7")) << home.error;
    OpenItemBox(home);
    EXPECT_TRUE(RedRows(box).empty());
    EXPECT_NE(box.deckNameText->text.find("チーム 2"), std::string::npos);
    ASSERT_TRUE(home.Run("tap " + Row(0) + "\ntap HomeItemPanel/box/closeButton")) << home.error;

    const SaveData stored = home.Stored();
    EXPECT_EQ(stored.partySaveDataList[0]->itemList[0], 2);
    EXPECT_EQ(stored.partySaveDataList[1]->itemList[0], 0);
    // The third deck was not visited and must still be empty.
    EXPECT_EQ(stored.partySaveDataList[2]->itemList[0], -1);
}

TEST(HomeItemPanelTest, TheListGrowsToItsShownRowsButNeverBelowItsView) {
    struct HeightCase {
        std::vector<int> owned;
        int rows;
    };
    for (const HeightCase& c : {HeightCase{{0, 1}, 2}, HeightCase{{0, 1, 2, 3}, 4}}) {
        HomeScene home(10, Owning(c.owned));
        HomeItemPanel& box = OpenItemBox(home);
        const eng::GridLayout& grid = *box.contentParent;
        // Each row counts with its spacing, the last one too, so two rows need 2 * (cell +
        // spacing) plus both paddings.
        const float rows =
            (grid.cellSize.y + grid.spacing.y) * static_cast<float>(c.rows) + grid.paddingTop + grid.paddingBottom;
        EXPECT_FLOAT_EQ(grid.size.y, std::max(rows, box.itemScrollView->size.y)) << c.rows << " rows";
    }
}
