/*
 * Plays a script that turns the attribute marks on, then checks that they show in the grid, the
 * deck, the detail panel and the chart, and that the setting is stored under its own key. A second
 * script turns them off from the help and the same places are checked again, once per language.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AttributeMark.h"
#include "app/AttributeMarkImage.h"
#include "home/HomeScene.h"

namespace {

class AttributeMarksScriptTest : public ::testing::TestWithParam<int> {};

TEST_P(AttributeMarksScriptTest, TurnedOnInTheHelpTheyShowOnCardsDetailAndChartAndTurnOffAgain) {
    HomeScene home(GetParam(), PastTheTutorial);
    ASSERT_TRUE(home.Play("attribute_marks.txt")) << home.error;
    const char* const marks[] = {
        "PartyCharacter0/attributeMark",
        "deckPanel/DeckCharacter1/partyDropField/partyCharacter/attributeMark",
        "CharacterDiscPanel/box/attributeIcon/attributeMark",
        "zokuseiDiscPanelObject/box/attribute4/attributeMark",
    };
    // A missing mark also returns false, so the lookup is checked in here; otherwise the later
    // checks for hidden marks would pass on a wrong path.
    auto shown = [&](const std::string& path) {
        auto* mark = home.app->FindAs<AttributeMarkImage>(path);
        EXPECT_TRUE(mark) << path;
        return mark && mark->alpha == 1;
    };
    for (const char* path : marks) EXPECT_TRUE(shown(path)) << path;
    EXPECT_EQ(home.app->Stored(AttributeMark::kPrefsKey), "1");
    // The record is the game's, not the display's: it never holds the setting.
    EXPECT_EQ(home.app->Stored("SaveData").find("attributeMarks"), std::string::npos);

    // The last frame lets the change reach the marks before their alpha is read.
    ASSERT_TRUE(
        home.Run("key F1\ntap HelpPanel/page/box/attributeMarksButton\n"
                 "expect HelpPanel/page/box/attributeMarksButton/label text OFF\nkey Esc\nframes 1"))
        << home.error;
    for (const char* path : marks) EXPECT_FALSE(shown(path)) << path;
    EXPECT_EQ(home.app->Stored(AttributeMark::kPrefsKey), "0");
}

INSTANTIATE_TEST_SUITE_P(Languages, AttributeMarksScriptTest, ::testing::Values(10, 22),
                         [](const auto& info) { return info.param == 22 ? "Japanese" : "English"; });

}  // namespace
