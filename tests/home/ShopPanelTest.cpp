/*
 * Checks the shop from its arithmetic up to its buttons. The first tests call the price functions
 * directly with edge values; the others open the shop in a home scene, once per language, and
 * compare the offers, the confirm dialog, the save and the header. An offer pairs a price in
 * crystals with an amount of gold or experience. Gold amounts are fixed, while experience amounts
 * depend on the player's rank when the shop opens.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/Button.h"
#include "engine/Text.h"
#include "home/BuyConfirmPanel.h"
#include "home/HomeScene.h"
#include "home/ShopContentText.h"
#include "home/ShopPanel.h"
#include "home/ShopPrice.h"

namespace {

// The expected amounts fit price * (30 + rank / 2) with the half rounded down: rank 1 still gives
// 30, rank 2 gives 31, and price 300 at rank 10 gives 300 * 35 = 10500.
TEST(ShopPriceTest, ExperienceOffersGrowWithTheRank) {
    struct Case {
        int value, userRank, amount;
    };
    const Case cases[] = {
        {1, 0, 30},
        {1, 1, 30},
        {1, 2, 31},
        {1, 10, 35},
        {10, 10, 350},
        {300, 10, 10500},
        {1, 9999999, 5000029},
        // A rank or price no shop data holds still stops at the int limit.
        {300, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShopPrice::ExpmeetAmount(c.value, c.userRank), c.amount) << c.value << " at rank " << c.userRank;
    }
}

TEST(ShopPriceTest, APurchasePaysTheAmountAndTakesThePriceWithoutOverflow) {
    struct Case {
        int crystal, gold, expMeet;
        // Holds the price first and the amount second. The isGold flag decides whether that amount
        // goes to gold or to expMeet.
        CrystalShopSet offer;
        bool isGold, sold;
        int crystalAfter, goldAfter, expMeetAfter;
    };
    // A balance equal to the price is enough. When the amount would pass the int limit it is held
    // there, yet the full price is still paid: 100 - 10 leaves 90 while gold stops at INT_MAX.
    const Case cases[] = {
        {50, 0, 0, {50, 1600}, true, true, 0, 1600, 0},  // exactly the price
        {49, 0, 0, {50, 1600}, true, false, 49, 0, 0},
        {300, 7, 9, {100, 3500}, false, true, 200, 7, 3509},
        {100, INT_MAX - 10, 0, {10, 300}, true, true, 90, INT_MAX, 0},
        {100, 0, INT_MAX, {10, 350}, false, true, 90, 0, INT_MAX},
        // An offer that asks nothing or gives nothing is never sold.
        {100, 0, 0, {0, 300}, true, false, 100, 0, 0},
        {100, 0, 0, {-5, 300}, true, false, 100, 0, 0},
        {100, 0, 0, {10, 0}, false, false, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SaveData save;
        save.crystal = c.crystal;
        save.gold = c.gold;
        save.expMeet = c.expMeet;
        ASSERT_EQ(ShopPrice::CanBuy(save.crystal, c.offer), c.sold) << c.crystal << " for " << c.offer.value;
        // Buy runs only after CanBuy agrees. The checks below apply to refused offers too, whose
        // three balances must stay as they were.
        if (c.sold) ShopPrice::Buy(save, c.offer, c.isGold);
        EXPECT_EQ(save.crystal, c.crystalAfter) << c.crystal << " for " << c.offer.value;
        EXPECT_EQ(save.gold, c.goldAfter) << c.crystal << " for " << c.offer.value;
        EXPECT_EQ(save.expMeet, c.expMeetAfter) << c.crystal << " for " << c.offer.value;
    }
}

// The shipped offers: gold 10/300, 50/1600, 100/3500, 300/11000; experience at 10, 50, 100, 300.
class ShopPanelTest : public ::testing::TestWithParam<int> {
protected:
    // The test parameter is the language number, and 22 selects Japanese.
    bool Japanese() const { return GetParam() == 22; }
    static std::string Text(HomeScene& home, const std::string& path) {
        return home.app->FindAs<eng::Text>(path)->text;
    }
};

TEST_P(ShopPanelTest, OffersShowPricesAndTheExperienceOfTheRankAtEachOpening) {
    // Rank 10 gives 35 experience per crystal, so the offer at 10 shows 350.
    HomeScene home(GetParam(), [](SaveData& save) { save.userRank = 10; });
    home.app->Tap("footerButton4");
    ShopPanel& shop = *home.Home().shopPanel;
    ASSERT_TRUE(shop.ActiveInHierarchy());
    ASSERT_EQ(shop.goldContent.size(), 4u);
    ASSERT_EQ(shop.expMeetContent.size(), 4u);
    EXPECT_EQ(shop.goldContent[3]->valueText->text, "300");
    EXPECT_EQ(shop.goldContent[3]->amountText->text, "11000");
    EXPECT_EQ(shop.expMeetContent[0]->valueText->text, "10");
    EXPECT_EQ(shop.expMeetContent[0]->amountText->text, "350");

    // Leaves and reopens the shop because the amounts are worked out at opening. Rank 2 gives 31
    // per crystal: 310 for the first offer and 9300 for the last.
    home.app->Tap("footerButton0");
    home.Save().userRank = 2;
    home.app->Tap("footerButton4");
    EXPECT_EQ(shop.expMeetContent[0]->amountText->text, "310");
    EXPECT_EQ(shop.GetExpmeetSet(3).amount, 9300);
    // An offer number the layout lacks is never on sale.
    EXPECT_FALSE(ShopPrice::IsOnSale(shop.GetGoldSet(4)));
    EXPECT_FALSE(ShopPrice::IsOnSale(shop.GetExpmeetSet(-1)));
}

TEST_P(ShopPanelTest, TheDialogStatesTheOfferAndABuyIsSavedAndShownInTheHeader) {
    HomeScene home(GetParam(), [](SaveData& save) {
        save.userRank = 10;
        save.crystal = 60;
        save.gold = 5;
    });
    home.app->Tap("footerButton4");
    // Offer 1 costs 50 for 1600 gold, so 60 crystals become 10 and 5 gold become 1605.
    home.app->Tap("goldContent1/buyButton");
    BuyConfirmPanel& dialog = *home.Home().shopPanel->buyConfirmPanel;
    ASSERT_TRUE(dialog.ActiveInHierarchy());
    EXPECT_EQ(dialog.discText->text, Japanese() ? "1600ゴールドを購入します。" : "Buy 1600 Gold");
    EXPECT_EQ(dialog.valueText->text, "50");
    EXPECT_EQ(dialog.enableText->text, "");
    EXPECT_TRUE(dialog.buyButton->interactable);
    home.app->Tap("BuyConfirmPanel/box/buyButton");
    EXPECT_FALSE(dialog.ActiveInHierarchy());
    // Taken from storage right after the purchase, to show that the dialog saves by itself.
    const SaveData stored = home.Stored();
    EXPECT_EQ(stored.crystal, 10);
    EXPECT_EQ(stored.gold, 1605);
    EXPECT_EQ(Text(home, "HomeHeaderPanel/goldTextChip/goldText"), "1,605");
    EXPECT_EQ(Text(home, "HomeHeaderPanel/crystalTextChip/crystalText"), "10");

    // Only 10 crystals are left against a price of 50. The dialog still opens and states the
    // offer, 50 * 35 = 1750, but its buy button is disabled.
    home.app->Tap("expMeetContent1/buyButton");
    EXPECT_EQ(dialog.discText->text, Japanese() ? "1750経験値を獲得します。" : "Earn experience points 1750.");
    EXPECT_EQ(dialog.enableText->text, Japanese() ? "クリスタルが足りません。" : "Not enough crystals.");
    EXPECT_FALSE(dialog.buyButton->interactable);
    dialog.PressBuyButton();  // refused even when called past the button
    home.app->Tap("BuyConfirmPanel/box/cancelButton");
    EXPECT_FALSE(dialog.ActiveInHierarchy());
    EXPECT_EQ(home.Save().crystal, 10);
    EXPECT_EQ(home.Save().expMeet, 0);
}

TEST_P(ShopPanelTest, BrokenOffersCannotBeBought) {
    HomeScene home(GetParam(), [](SaveData& save) { save.crystal = 1000; });
    ShopPanel& shop = *home.Home().shopPanel;
    // Changed before the shop is opened, so that the opening sets the buttons from these values.
    // The three cover a price of zero, a negative amount, and a negative price with no amount.
    shop.buyGoldList[0] = {0, 300};
    shop.buyGoldList[1] = {50, -1};
    shop.buyExpmeetList[2] = {-10, 0};
    home.app->Tap("footerButton4");
    EXPECT_FALSE(shop.goldContent[0]->buyButton->interactable);
    EXPECT_FALSE(shop.goldContent[1]->buyButton->interactable);
    EXPECT_FALSE(shop.expMeetContent[2]->buyButton->interactable);
    // Intact offers next to the broken ones stay on sale.
    EXPECT_TRUE(shop.goldContent[2]->buyButton->interactable);
    EXPECT_TRUE(shop.expMeetContent[3]->buyButton->interactable);
}

// Runs each ShopPanelTest case once per language and puts the language into the test name instead
// of an index.
INSTANTIATE_TEST_SUITE_P(Languages, ShopPanelTest, ::testing::Values(10, 22),
                         [](const auto& info) { return info.param == 22 ? "Japanese" : "English"; });

}  // namespace
