#include <gtest/gtest.h>

#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/HomeFooterPanel.h"
#include "home/HomeHeaderPanel.h"
#include "support/TestApp.h"

namespace {

TEST(HomeHeaderPanelTest, AmountsAreGroupedInThrees) {
    struct Case {
        int value;
        const char* text;
    };
    // The cases sit on both sides of the first comma and reach the largest int. The minus sign is
    // not counted as a digit, so -1500 has one comma.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {2147483647, "2,147,483,647"},
        {-1500, "-1,500"},
    };
    for (const Case& c : cases) EXPECT_EQ(HomeHeaderPanel::FormatAmount(c.value), c.text) << c.value;
}

TEST(HomeHeaderPanelTest, ShowsTheRecordWithTheRankCapped) {
    TestApp app;
    auto* header = app.root().Add<HomeHeaderPanel>();
    SaveData save;
    save.userName = "ふわり";
    // The shown rank is the sum of both ranks: 9999990 + 20 = 10000010 is cut to 9999999, while 12
    // + 3 below gives 15.
    save.userRank = 9999990;
    save.mugenRank = 20;
    save.gold = 0;
    save.crystal = 1000;
    save.expMeet = 1234567;
    header->HeaderInit(save);
    EXPECT_EQ(header->userRankText->text, "9999999");
    EXPECT_EQ(header->userNameText->text, "ふわり");
    EXPECT_EQ(header->goldText->text, "0");
    EXPECT_EQ(header->crystalText->text, "1,000");
    EXPECT_EQ(header->expMeetText->text, "1,234,567");
    save.userRank = 12;
    save.mugenRank = 3;
    header->HeaderInit(save);
    EXPECT_EQ(header->userRankText->text, "15");
}

class HomeFooterPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        footer = app.root().Add<HomeFooterPanel>();
        // The middle tab gets no screen, so screens[1] stays null and may not be dereferenced.
        for (int n : {HomeFooterPanel::kPartyTab, HomeFooterPanel::kWorldMapTab}) {
            screens[n] = app.root().Add<eng::Node>("screen" + std::to_string(n));
            footer->SetTab(n, screens[n], [this, n] {
                // The screen opens after the footer has hidden every tab screen.
                openedWithOthersHidden = !screens[0]->ActiveSelf() && !screens[2]->ActiveSelf();
                opened.push_back(n);
                screens[n]->SetActive(true);
            });
        }
        // Comes after the tabs are set, so that the screens are known when it hides them.
        footer->FooterInit();
    }

    void ExpectSelected(int n) {
        for (int i : {0, 1, 2}) {
            EXPECT_EQ(footer->footerButtonList[i]->interactable, i != n) << i;
            EXPECT_EQ(footer->footerSelectImageList[i]->ActiveSelf(), i == n) << i;
        }
    }

    TestApp app;
    HomeFooterPanel* footer = nullptr;
    // The nodes belong to the app's tree; these are only pointers into it.
    eng::Node* screens[HomeFooterPanel::kTabCount] = {};
    std::vector<int> opened;
    bool openedWithOthersHidden = false;
};

TEST_F(HomeFooterPanelTest, InitSelectsThePartyTabWithEveryScreenHidden) {
    ExpectSelected(0);
    EXPECT_FALSE(screens[0]->ActiveSelf());
    EXPECT_FALSE(screens[2]->ActiveSelf());
}

TEST_F(HomeFooterPanelTest, TabButtonsSwitchScreensAndTheSelectedOneCannotBePressed) {
    // An unusual speed serves as a marker: a tap on the selected tab must leave it at 4, while a
    // real switch sets it back to 1.
    app.app().clock.timeScale = 4;
    app.Tap("HomeFooterPanel/footerButton0");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(app.app().clock.timeScale, 4);

    app.Tap("HomeFooterPanel/footerButton2");
    EXPECT_EQ(opened, std::vector<int>{2});
    EXPECT_TRUE(openedWithOthersHidden);
    EXPECT_EQ(app.app().clock.timeScale, 1);
    ExpectSelected(2);
    EXPECT_TRUE(screens[2]->ActiveSelf());

    // The target screen is already showing here. It must be hidden before its callback runs, just
    // like the one being left.
    screens[0]->SetActive(true);
    app.Tap("HomeFooterPanel/footerButton0");
    EXPECT_EQ(opened, (std::vector<int>{2, 0}));
    EXPECT_TRUE(openedWithOthersHidden);
    EXPECT_FALSE(screens[2]->ActiveSelf());
    ExpectSelected(0);
}

TEST_F(HomeFooterPanelTest, PressFooterButtonSelectsWithoutOpening) {
    screens[2]->SetActive(true);
    // Called directly, this moves the selection and hides the screens but does not run the tab's
    // callback; a tap on the button does both.
    footer->PressFooterButton(2);
    ExpectSelected(2);
    EXPECT_FALSE(screens[2]->ActiveSelf());
    EXPECT_TRUE(opened.empty());
}

}  // namespace
