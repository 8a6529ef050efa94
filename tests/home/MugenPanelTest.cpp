/*
 * Tests the infinite-mode tab: the start stage slider, the way into a battle and the ranking list.
 * MugenScene replaces the panel's ranking request with a callback that only counts the call and
 * keeps the handler, so a test decides when and how the answer arrives. The usual order is to
 * build the scene, open the tab, which sends the request and shows the loading panel, and then
 * call Answer before tapping anything or reading the rows. An answer of 2 delivers rows and 0
 * plays a failed fetch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AttributeMarkImage.h"
#include "app/CotionPanel.h"
#include "app/LoadingPanel.h"
#include "app/TextWindowPanel.h"
#include "app/TranditionPanel.h"
#include "battle/BattlePanel.h"
#include "battle/BattleResultPanel.h"
#include "battle/BattleStopPanel.h"
#include "data/CharacterTable.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "home/HomeScene.h"
#include "home/MugenPanel.h"
#include "home/RankingCharacterContent.h"
#include "home/RankingContent.h"

namespace {

// The same id goes into the record and into the player's ranking row, which is how the panel
// recognises that row.
constexpr const char* kOwnId = "me0000000001";

// A negative number gives a default-built slot, the form an empty place takes in these decks.
ServerDeckData Slot(int saveNumber) { return saveNumber < 0 ? ServerDeckData{} : ServerDeckData{saveNumber, 10, 0}; }

// The deck may have any length, which lets tests send short or empty ones.
ServerRankingData Row(std::string name, std::string uid, std::string rank, std::vector<int> deck) {
    ServerRankingData row{std::move(name), std::move(uid), std::move(rank), "", {}};
    for (int n : deck) row.serverDeckDataList.push_back(Slot(n));
    return row;
}

std::vector<int> EmptyDeck() { return std::vector<int>(10, -1); }

// A player of the given best record; the second map open unless told otherwise.
HomeScene::Prepare Player(int mugenRank, bool secondMapOpen = true) {
    // Captured by copy, since the callback outlives the arguments of Player.
    return [=](SaveData& save) {
        save.userId = kOwnId;
        save.mugenRank = mugenRank;
        save.mapSaveDataList[1]->isEnable = secondMapOpen;
    };
}

// The Home scene with the web client replaced by a hand that answers when the test says.
class MugenScene : public HomeScene {
public:
    // The base constructor has already loaded the scene when the request is replaced, so this
    // covers the requests sent from opening the tab onward. The callback holds this, so the object
    // must stay where it was built.
    explicit MugenScene(const Prepare& prepare, int language = 10) : HomeScene(language, prepare) {
        Mugen().getRankingData = [this](MugenPanel::RankingHandler handler) {
            ++requests;
            pending = std::move(handler);
        };
    }

    MugenPanel& Mugen() { return *Home().mugenPanel; }
    void Open() { EXPECT_TRUE(Run("tap HomeFooterPanel/footerButton3\nframes 2")) << error; }
    void LeaveTab() { EXPECT_TRUE(Run("tap HomeFooterPanel/footerButton0\nframes 2")) << error; }
    // The handler is moved out and pending cleared before the call, so a request made from inside
    // the handler would not be wiped afterwards. A missing request fails the test, but the ASSERT
    // leaves only this function.
    void Answer(int n, std::vector<ServerRankingData> rows = {}) {
        ASSERT_TRUE(pending);
        auto handler = std::move(pending);
        pending = nullptr;
        handler(n, std::move(rows));
        app->Frames(2);
    }
    std::vector<RankingContent*> Rows() {
        std::vector<RankingContent*> rows;
        for (const auto& child : Mugen().contentParent->Children()) {
            // Rows being destroyed can still be among the children and must not be counted with
            // the new ones.
            if (!child->IsDestroying()) rows.push_back(dynamic_cast<RankingContent*>(child.get()));
        }
        return rows;
    }
    // Chooses the start stage on the slider and starts; true when the battle has opened.
    bool StartAt(int stage) {
        // The slider is set directly and the button is tapped by script. The wait of 6 seconds
        // spans the transition, after which the battle panel should be active.
        Mugen().levelSlider->SetValue(static_cast<float>(stage));
        if (!Run("tap MugenPanel/startCard/startButton\nwait 6")) return false;
        return Home().battlePanel->ActiveSelf();
    }

    int requests = 0;
    MugenPanel::RankingHandler pending;
};

// The pictures a row shows, as character numbers, in drawing order.
std::vector<int> ShownCharacters(RankingContent& row, const CharacterTable& table) {
    std::vector<int> shown;
    for (const auto& picture : row.rankingCharacterContentList) {
        if (!picture->ActiveSelf()) continue;
        // A picture holds no character number that is read here, so the number is found by
        // comparing its sprite with that of each character in the table.
        for (size_t n = 0; n < table.masters.size(); ++n) {
            if (picture->characterImage->sprite == table.masters[n]->GetCharacterSprite()) shown.push_back(int(n));
        }
    }
    return shown;
}

}  // namespace

TEST(MugenPanelTest, TheStartStageSliderReachesOneBelowTheBestInWholeSteps) {
    struct Case {
        int mugenRank, maxStage;
    };
    // The top of the slider is the best record less one, but not below zero: 30 gives 29, while 1
    // and 0 both give 0. No answer is sent, so the slider must not depend on the ranking.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{30, 29}}) {
        MugenScene home(Player(c.mugenRank));
        home.Open();
        MugenPanel& mugen = home.Mugen();
        EXPECT_EQ(mugen.levelSlider->maxValue, static_cast<float>(c.maxStage)) << c.mugenRank;
        EXPECT_EQ(mugen.levelSlider->Value(), 0);
        EXPECT_EQ(mugen.levelText->text, "0");
        // Past the end, the value is held at the maximum: 34.4 becomes 29 for a record of 30.
        mugen.levelSlider->SetValue(c.maxStage + 5.4f);
        EXPECT_EQ(mugen.startMugenStage, c.maxStage);
        EXPECT_EQ(mugen.levelText->text, std::to_string(c.maxStage));
        mugen.levelSlider->SetValue(0.6f);
        // 0.6 rounds up to stage 1, unless the maximum is 0 and leaves no room for it.
        EXPECT_EQ(mugen.startMugenStage, c.maxStage > 0 ? 1 : 0);
    }
}

TEST(MugenPanelTest, TheChosenStartStageIsWhereTheRunBegins) {
    struct Case {
        int chosen, firstStage;
    };
    // Stages count from 1 in a run, so a choice of 0 and a choice of 1 both begin at stage 1.
    for (const Case c : {Case{29, 29}, Case{0, 1}, Case{1, 1}}) {
        MugenScene home(Player(30));
        home.Open();
        home.Answer(2);
        ASSERT_TRUE(home.StartAt(c.chosen)) << home.error;
        EXPECT_FALSE(home.Mugen().ActiveSelf());
        BattlePanel& battle = *home.Home().battlePanel;
        EXPECT_TRUE(battle.modifiers.IS_MUGEN_STAGE);
        EXPECT_TRUE(battle.mugenBG->ActiveSelf());
        // Gives the opened battle time to reach its first stage before the number is read.
        home.app->Seconds(8);
        EXPECT_EQ(battle.nowMugenStage, c.firstStage) << c.chosen;
    }
}

TEST(MugenPanelTest, TheTransitionNamesTheInfiniteWorldInEitherLanguage) {
    for (const auto& [language, title] :
         {std::pair{22, "無限世界に移動中"}, std::pair{10, "Preparing for enemy army"}}) {
        MugenScene home(Player(3), language);
        home.Open();
        home.Answer(2);
        // One second is enough for the transition to show but too short for the battle to open, so
        // both states can be checked.
        ASSERT_TRUE(home.Run("tap MugenPanel/startCard/startButton\nwait 1")) << home.error;
        EXPECT_TRUE(home.Ui().tranditionPanel->ActiveSelf());
        EXPECT_EQ(home.Ui().tranditionPanel->titleText->text, title);
        EXPECT_FALSE(home.Home().battlePanel->ActiveSelf());
    }
}

TEST(MugenPanelTest, TheLockCoverStaysUntilTheSecondMapOpensAndStartsNothing) {
    {
        MugenScene home(Player(5, false));
        home.Open();
        home.Answer(2);
        EXPECT_TRUE(home.Mugen().mugenCheckObject->ActiveInHierarchy());
        home.app->Tap("MugenPanel/startCard/startButton");
        // Called directly as well, so that the start itself must refuse and not merely be hidden
        // behind the cover.
        home.Mugen().MugenBattleStart();
        // Longer than the 6 seconds a successful start is given in StartAt, so a late start would
        // be noticed.
        home.app->Seconds(7);
        EXPECT_FALSE(home.Ui().tranditionPanel->ActiveSelf());
        EXPECT_FALSE(home.Home().battlePanel->ActiveSelf());
    }
    // The same record with the second map open shows that the lock alone stopped the run above.
    MugenScene home(Player(5));
    home.Open();
    home.Answer(2);
    EXPECT_FALSE(home.Mugen().mugenCheckObject->ActiveSelf());
    EXPECT_TRUE(home.StartAt(0)) << home.error;
}

TEST(MugenPanelTest, AnEmptyDeckGetsTheCautionAndNoRun) {
    MugenScene home([](SaveData& save) {
        Player(5)(save);
        // Runs after Player has filled the record and empties the deck in use, since that is the
        // one a run would take.
        save.partySaveDataList[save.nowDeckNumber]->deckList = EmptyDeck();
    });
    home.Open();
    home.Answer(2);
    ASSERT_TRUE(home.Run("tap MugenPanel/startCard/startButton\nwait 6")) << home.error;
    EXPECT_TRUE(home.Ui().cotionPanel->ActiveSelf());
    EXPECT_EQ(home.Ui().cotionPanel->cotionText->text, "There are no sortie members.");
    EXPECT_FALSE(home.Ui().tranditionPanel->ActiveSelf());
    EXPECT_FALSE(home.Home().battlePanel->ActiveSelf());
}

TEST(MugenPanelTest, RowsKeepTheServersOrderWithTheirPlacesAndThePlayersRowRed) {
    MugenScene home(Player(4));
    home.Open();
    EXPECT_TRUE(home.Ui().loadingPanel->ActiveSelf());
    home.Answer(2, {Row("Luna", "other1", "240", {12, 5, -1}), Row("Momo", kOwnId, "31", {9, -1, 2, -1, 5, -1}),
                    Row("Pip", "other2", "7", {})});
    EXPECT_FALSE(home.Ui().loadingPanel->ActiveSelf());
    const auto rows = home.Rows();
    ASSERT_EQ(rows.size(), 3u);  // the player is listed: no row of their own below
    // Places come from the position in the answer, not from the rank text.
    const char* const places[] = {"1位", "2位", "3位"};
    const char* const names[] = {"Luna", "Momo", "Pip"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->jyuni->text, places[i]);
        EXPECT_EQ(rows[i]->userName->text, names[i]);
        EXPECT_EQ(rows[i]->contentBG->color, i == 1 ? RankingContent::kOwnRowColor : RankingContent::kRowColor);
    }
    EXPECT_EQ(rows[1]->rank->text, "31");
    const CharacterTable& table = *home.Home().characterTable;
    // Pictures are ordered by character number and empty slots are skipped: the deck 9, 2, 5 is
    // drawn as 2, 5, 9.
    EXPECT_EQ(ShownCharacters(*rows[1], table), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(ShownCharacters(*rows[0], table), (std::vector<int>{5, 12}));
    EXPECT_TRUE(ShownCharacters(*rows[2], table).empty());
}

TEST(MugenPanelTest, AListWithoutThePlayerEndsWithTheirOwnRowWithoutAPlace) {
    MugenScene home([](SaveData& save) {
        Player(12)(save);
        save.userRank = 30;
    });
    home.Open();
    home.Answer(2, {Row("Luna", "other1", "240", {12})});
    const auto rows = home.Rows();
    ASSERT_EQ(rows.size(), 2u);
    RankingContent& own = *rows[1];
    EXPECT_EQ(own.jyuni->text, "—位");
    EXPECT_EQ(own.userName->text, "Momo");
    // The player's own row adds the user rank to the best record: 30 + 12 = 42. A listed row shows
    // the server's text as it came.
    EXPECT_EQ(own.rank->text, "42");
    EXPECT_EQ(own.contentBG->color, RankingContent::kOwnRowColor);
    // The pictures of this row come from the deck in the local record, which here holds only
    // character 0.
    EXPECT_EQ(ShownCharacters(own, *home.Home().characterTable), (std::vector<int>{0}));
}

TEST(MugenPanelTest, ADamagedDeckOrAnUnknownCharacterShowsNoPicture) {
    MugenScene home(Player(4));
    home.Open();
    ServerRankingData damaged = Row("Broken", "other1", "9", {});
    ServerRankingData unknown = Row("Odd", "other2", "8", {999, -1, 3});
    // Added without Slot, which would turn -7 into an ordinary empty slot.
    unknown.serverDeckDataList.push_back({-7, 0, 0});
    home.Answer(2, {damaged, unknown, Row("Momo", kOwnId, "4", {0})});
    const auto rows = home.Rows();
    ASSERT_EQ(rows.size(), 3u);
    const CharacterTable& table = *home.Home().characterTable;
    EXPECT_TRUE(ShownCharacters(*rows[0], table).empty());
    // The flags are checked directly because ShownCharacters leaves out an active picture whose
    // sprite matches no character.
    for (const auto& picture : rows[0]->rankingCharacterContentList) EXPECT_FALSE(picture->ActiveSelf());
    EXPECT_EQ(ShownCharacters(*rows[1], table), (std::vector<int>{3}));
    // Counting the active pictures catches a blank one left for 999 or -7, which the list of
    // numbers alone would not reveal.
    int visible = 0;
    for (const auto& picture : rows[1]->rankingCharacterContentList) {
        if (!picture->ActiveSelf()) continue;
        ++visible;
        EXPECT_EQ(picture->attributeMark->Attribute(), table.masters[3]->Attribute);
    }
    EXPECT_EQ(visible, 1);
}

TEST(MugenPanelTest, TheRankingIsFetchedOncePerSceneUntilANewBestRecord) {
    MugenScene home(Player(4));
    home.Open();
    home.Answer(2, {Row("Momo", kOwnId, "4", {0})});
    home.LeaveTab();
    home.Open();
    // Leaving the tab and coming back keeps the rows and sends no second request.
    EXPECT_EQ(home.requests, 1);
    EXPECT_TRUE(home.Mugen().ActiveSelf());
    EXPECT_FALSE(home.Ui().loadingPanel->ActiveSelf());
    EXPECT_EQ(home.Rows().size(), 1u);

    // A run whose record awaits upload ends: its result outdates the list.
    home.Save().isUserDataNeedSend = true;
    ASSERT_TRUE(home.StartAt(0)) << home.error;
    home.app->Seconds(1);
    BattlePanel& battle = *home.Home().battlePanel;
    // Ends the run as a loss at once, without playing it to its end.
    battle.battleStopPanel->PressLoseEnd();
    home.app->Frames(2);
    // The list is marked as outdated while the result is still on screen, before the player can
    // return to the tab.
    EXPECT_FALSE(home.Mugen().isRankingGot);
    battle.battleResultPanel->SelfClose();
    home.app->Seconds(5);
    // The battle must be gone before the footer is tapped again, so the test stops here if it is
    // not.
    ASSERT_FALSE(battle.ActiveSelf());
    home.Open();
    EXPECT_EQ(home.requests, 2);
    home.Answer(2, {Row("Momo", kOwnId, "5", {0})});
    // The new answer replaces the old row instead of being added below it.
    ASSERT_EQ(home.Rows().size(), 1u);
    EXPECT_EQ(home.Rows()[0]->rank->text, "5");
}

TEST(MugenPanelTest, AFailedFetchLeavesTheListEmptyQuietlyAndAsksAgainNextTime) {
    MugenScene home(Player(4));
    home.Open();
    // A failure also ends the loading panel, and neither the caution nor a text window may appear.
    home.Answer(0);
    EXPECT_TRUE(home.Mugen().ActiveSelf());
    EXPECT_TRUE(home.Rows().empty());
    EXPECT_FALSE(home.Ui().loadingPanel->ActiveSelf());
    EXPECT_FALSE(home.Ui().cotionPanel->ActiveSelf());
    EXPECT_FALSE(home.Ui().textWindowPanel->ActiveSelf());
    home.LeaveTab();
    home.Open();
    // Unlike a successful answer, a failed one does not count as fetched, so opening the tab again
    // sends a new request.
    EXPECT_EQ(home.requests, 2);
    home.Answer(2, {Row("Momo", kOwnId, "4", {0})});
    EXPECT_EQ(home.Rows().size(), 1u);
}
