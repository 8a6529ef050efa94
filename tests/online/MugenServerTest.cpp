/*
 * Plays the infinite world from first launch to ranking against a real local server, once per
 * language. The test goes through the game's own screens with scripts and an automatic battle
 * player, and waits on the client's state wherever an upload or an answer has to arrive first. The
 * order matters: the player must be known to the server before the first look, and the new best
 * must be sent before the second.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/LoadingPanel.h"
#include "battle/BattleAutoPlayer.h"
#include "battle/BattlePanel.h"
#include "battle/BattleResultPanel.h"
#include "data/SaveData.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "home/MugenPanel.h"
#include "home/PartyPanel.h"
#include "home/RankingContent.h"
#include "online/BackendMaster.h"
#include "online/LocalServer.h"
#include "scenes/GameLaunch.h"

namespace fs = std::filesystem;

namespace {

// What differs between the runs: the language number given to the launch, the script for the
// prologue, and the score text expected after clearing one stage.
struct Language {
    int number;
    const char* prologue;
    const char* score;
};

class MugenServerTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a server.
        ASSERT_FALSE(server.Url().empty()) << server.Error();
        std::random_device rd;
        dir = fs::temp_directory_path() / ("fuwarin-mugen-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Opens footer tab 3 and waits for the ranking's answer.
    static bool OpenMugen(GameLaunch& launch) {
        if (!launch.PlayText("tap HomeFooterPanel/footerButton3")) return false;
        HomeUIMaster& overlays = *HomeMaster::s_HomeMaster->homeUIMaster;
        // The loading panel covers the request, so its disappearance means the rows can be read.
        return launch.Until([&] { return !overlays.loadingPanel->ActiveSelf(); });
    }

    // The player's own row of the ranking on show, or null.
    static RankingContent* OwnRow() {
        MugenPanel& mugen = *HomeMaster::s_HomeMaster->mugenPanel;
        for (const auto& child : mugen.contentParent->Children()) {
            auto* row = dynamic_cast<RankingContent*>(child.get());
            // Rows on their way out can still be among the children, so they are skipped. The
            // background colour is what tells the player's row from the others.
            if (row && !row->IsDestroying() && row->contentBG->color == RankingContent::kOwnRowColor) return row;
        }
        return nullptr;
    }

    // Made anew for each test with an empty database, so the player here is the only one in the
    // ranking.
    LocalServer server;
    fs::path dir;
};

}  // namespace

// A registered player opens the infinite world, clears a stage, loses the run, and finds the
// new best in the ranking the server sends on the next opening.
TEST_P(MugenServerTest, ARunsNewBestReachesTheRankingOnTheNextOpening) {
    const Language language = GetParam();
    GameLaunch launch((dir / "device.db").string(), language.number, server.Url());
    ASSERT_TRUE(launch.Play(language.prologue)) << launch.error;
    ASSERT_TRUE(launch.UntilVisible("TranditionPanel"));
    ASSERT_TRUE(launch.PlayText("wait 3\nexpect TitleMaster visible")) << launch.error;
    SaveData& save = SaveData::Instance();
    // Set directly in the save and stored before the title script runs, instead of being earned by
    // play.
    save.mapSaveDataList[1]->isEnable = true;
    save.gameTimeScale = 4;
    save.Save();
    ASSERT_TRUE(launch.Play("title_and_agree.txt")) << launch.error;
    // The Home start's upload lands before the first look at the ranking.
    BackendMaster& client = *BackendMaster::s_BackEndMaster;
    // Each round sends its own request and waits for its status, with -1 meaning no answer yet. A
    // ranking without the player's row only leads to another request, until exactly one row is
    // there.
    ASSERT_TRUE(launch.Until([&] {
        int status = -1;
        client.GetRankingData([&](int s) { status = s; });
        launch.Until([&] { return status >= 0; });
        return client.rankingList && client.rankingList->size() == 1;
    }));
    ASSERT_TRUE(OpenMugen(launch)) << launch.error;
    ASSERT_NE(OwnRow(), nullptr);
    // First place with a best of 0, as the only player and before any run.
    EXPECT_EQ(OwnRow()->jyuni->text, "1位");
    EXPECT_EQ(OwnRow()->rank->text, "0");

    ASSERT_TRUE(launch.PlayText("tap MugenPanel/startCard/startButton\nwait 6")) << launch.error;
    BattlePanel& battle = *HomeMaster::s_HomeMaster->battlePanel;
    ASSERT_TRUE(battle.ActiveSelf());
    BattleAutoPlayer player(battle);
    // At most 10,800 frames, so a battle that never gets through stage 1 fails the check below
    // instead of hanging.
    for (int frame = 0; frame < 36 * 300 && battle.nowMugenStage < 2; ++frame) {
        // The automatic player acts before each frame, so that the frame already works with its
        // moves.
        player.BeforeFrame();
        launch.app->Frames(1);
    }
    ASSERT_EQ(battle.nowMugenStage, 2) << "stage 1 not cleared";
    // The stage being played is now 2, while the best counts cleared stages and is 1.
    EXPECT_EQ(save.mugenRank, 1);
    player.Retire();
    launch.app->Frames(2);
    BattleResultPanel& result = *battle.battleResultPanel;
    ASSERT_TRUE(result.ActiveSelf());
    EXPECT_EQ(result.resultText->text, language.score);
    // The ranking can show the new best only after the record has been sent, so the flag must
    // clear before the second opening.
    ASSERT_TRUE(launch.Until([&] { return !save.isUserDataNeedSend; }));

    ASSERT_TRUE(launch.PlayText("wait 4\ntap BattleResultPanel/box/closeButton\nwait 4.5\nexpect PartyPanel visible"))
        << launch.error;
    ASSERT_TRUE(OpenMugen(launch));
    // Looked up again after the new answer, not kept from the first opening.
    RankingContent* own = OwnRow();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->userName->text, save.userName.value_or(""));
    // The row must agree with the save, and the literal 1 below rules out that both are wrong in
    // the same way.
    EXPECT_EQ(own->rank->text, std::to_string(save.GetUserRankAddMuben()));
    EXPECT_EQ(own->rank->text, "1");
}

// The last argument names the two runs by language in the test output.
INSTANTIATE_TEST_SUITE_P(BothLanguages, MugenServerTest,
                         ::testing::Values(Language{22, "prologue_and_name_ja.txt", "無限第1ステージまで突破"},
                                           Language{10, "prologue_and_name_en.txt", "SCORE: 1"}),
                         [](const auto& info) { return info.param.number == 22 ? "Japanese" : "English"; });
