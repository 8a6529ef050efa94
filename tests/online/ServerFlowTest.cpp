/*
 * Plays the online features end to end: registration, ranking, profile uploads and moving a record
 * to another device with a code. Each test has its own LocalServer and folder, in which one
 * preferences file stands for one device and each GameLaunch on it is one run of the game.
 * Requests answer through callbacks, so the helpers run frames until a status has come in.
 * SaveData and BackendMaster are reached through shared instances, so tests with several launches
 * give each its own scope and copy out what later ones need.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "engine/TextInput.h"
#include "home/WorldMapPanel.h"
#include "online/BackendMaster.h"
#include "online/DataLoadPanel.h"
#include "online/LocalServer.h"
#include "online/ProfileKey.h"
#include "scenes/GameLaunch.h"

namespace fs = std::filesystem;

namespace {

constexpr int kJapanese = 22;
constexpr int kEnglish = 10;

// The development log lines written while it lives.
struct LogCapture {
    // SetSink returns the sink it replaces, which is kept for the destructor. The new sink holds a
    // pointer to this object, so a capture must stay where it was built.
    LogCapture()
        : previous(eng::Log::SetSink([this](eng::Log::Level, std::string_view line) { lines.emplace_back(line); })) {}
    ~LogCapture() { eng::Log::SetSink(previous); }
    // Must stay declared before previous: members are built in this order, and the sink installed
    // while previous is initialised may append to lines at once.
    std::vector<std::string> lines;
    eng::Log::Sink previous;
};

class ServerFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test plays without its
        // server.
        ASSERT_FALSE(server.Url().empty()) << server.Error();
        std::random_device rd;
        // The random name keeps test runs going on at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("fuwarin-online-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The same name gives the same file, so launching on "old" twice is a restart, while a new
    // name is a new device.
    std::string Prefs(const std::string& device) { return (dir / (device + ".db")).string(); }

    // What a device has stored, read beside the running game as a second connection.
    static std::string StoredRecord(const std::string& prefs) {
        eng::Prefs store(prefs);
        return store.Get("SaveData").value_or("");
    }

    // A new player registers and agrees, ending on Home.
    void RegisterAndAgree(GameLaunch& launch, bool japanese) {
        ASSERT_TRUE(launch.Play(japanese ? "prologue_and_name_ja.txt" : "prologue_and_name_en.txt")) << launch.error;
        ASSERT_TRUE(launch.UntilVisible("TranditionPanel"));
        ASSERT_TRUE(launch.PlayText("wait 3\nexpect TitleMaster visible")) << launch.error;
        ASSERT_TRUE(launch.Play("title_and_agree.txt")) << launch.error;
    }

    // The status of one profile upload of the running game.
    static int SendProfile(GameLaunch& launch) {
        // -1 means no answer yet. The callback runs while Until plays frames, and any status of
        // zero or more ends the wait.
        int status = -1;
        BackendMaster::s_BackEndMaster->SendMyData([&](int s) { status = s; });
        EXPECT_TRUE(launch.Until([&] { return status >= 0; }));
        return status;
    }

    // The ranking as the running game gets it.
    static std::vector<ServerRankingData> Ranking(GameLaunch& launch) {
        // The list is read only once the status is in; if there is none, the caller gets an empty
        // ranking.
        BackendMaster& client = *BackendMaster::s_BackEndMaster;
        int status = -1;
        client.GetRankingData([&](int s) { status = s; });
        EXPECT_TRUE(launch.Until([&] { return status >= 0; }));
        EXPECT_EQ(status, BackendMaster::kDone);
        return client.rankingList.value_or(std::vector<ServerRankingData>{});
    }

    // The result points into the vector passed in, so callers keep the ranking in a local variable
    // for as long as they use the row. It is null when no row has the id.
    static const ServerRankingData* RowOf(const std::vector<ServerRankingData>& ranking, const std::string& uid) {
        const auto row = std::ranges::find(ranking, uid, &ServerRankingData::uid);
        return row == ranking.end() ? nullptr : &*row;
    }

    // From the restore panel of a new device: enters the code and loads.
    static void EnterCode(GameLaunch& launch, const std::string& id, const std::string& password) {
        // Both fields are filled before the tap, because the load button cannot be pressed while
        // the password is too short.
        launch.app->Type("DataLoadPanel/box/idInputField", id);
        launch.app->Type("DataLoadPanel/box/inputField", password);
        launch.app->Tap("DataLoadPanel/box/loadButton");
    }

    LocalServer server;
    fs::path dir;
};

TEST_F(ServerFlowTest, RegistrationSetsTheSentFlagAndThePlayerIsRanked) {
    GameLaunch launch(Prefs("device"), kEnglish, server.Url());
    ASSERT_TRUE(launch.Play("prologue_and_name_en.txt")) << launch.error;
    ASSERT_TRUE(launch.UntilVisible("TranditionPanel"));
    const SaveData& save = SaveData::Instance();
    EXPECT_TRUE(save.firstDataSendBool);
    // Looks in the file as well as in memory, since only what is stored survives a restart.
    EXPECT_NE(StoredRecord(Prefs("device")).find("\"firstDataSendBool\":true"), std::string::npos);
    ASSERT_TRUE(launch.PlayText("wait 3\nexpect TitleMaster visible")) << launch.error;

    const auto ranking = Ranking(launch);
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_EQ(ranking.front().name, "Momo");
    // The player's own row comes back under its id, found by id and key.
    EXPECT_EQ(ranking.front().uid, SaveData::Instance().userId);
    EXPECT_EQ(ranking.front().serverDeckDataList.front(), (ServerDeckData{0, 1, 0}));
}

TEST_F(ServerFlowTest, AFirstClearPutsTheRaisedRankOnTheServer) {
    GameLaunch launch(Prefs("device"), kEnglish, server.Url());
    RegisterAndAgree(launch, false);
    // Lets the Home start's upload land first, so the clear's is the last.
    ASSERT_EQ(SendProfile(launch), BackendMaster::kDone);

    auto* map = launch.app->FindAs<WorldMapPanel>("WorldMapPanel");
    ASSERT_NE(map, nullptr);
    // Clears the first stage by calling the panel directly, without playing a battle; that alone
    // must raise the rank to 1.
    map->PanelInit();
    map->nowStageNumber = 0;
    map->StageClear();
    ASSERT_EQ(SaveData::Instance().GetUserRankAddMuben(), 1);
    // Each call is a whole ranking request that runs frames of its own. Any answer without exactly
    // one row gives an empty string, so the Until below simply asks again.
    const auto rankOnServer = [&] {
        const auto ranking = Ranking(launch);
        return ranking.size() == 1 ? ranking.front().rank : std::string();
    };
    EXPECT_TRUE(launch.Until([&] { return rankOnServer() == "1"; }));
}

// Five launches on three devices: the old one issues a code and is restarted, the new one uses the
// code and is restarted, and a third finds the code used up.
TEST_F(ServerFlowTest, TakeOverMovesTheRecordExactlyAndTheCodeWorksOnce) {
    std::string id, password, key, expected;
    {
        GameLaunch old(Prefs("old"), kJapanese, server.Url());
        RegisterAndAgree(old, true);
        // An amount unlike a new record's, so that the gold shown on the new device at the end
        // proves where it came from.
        SaveData::Instance().gold = 4321;  // progress to carry over
        SaveData::Instance().Save();
        ASSERT_TRUE(old.Play("issue_takeover_ja.txt")) << old.error;
        ASSERT_TRUE(old.UntilVisible("TakeOverPanel/box/takeOveredPanel"));
        EXPECT_FALSE(old.app->Find("LoadingPanel")->ActiveInHierarchy());
        // Read from the screen, since these texts are what the player has to type on the other
        // device.
        id = old.app->FindAs<eng::Text>("takeOveredPanel/userIdTextField/userIdText")->text;
        password = old.app->FindAs<eng::Text>("takeOveredPanel/passwordTextField/passwordText")->text;
        EXPECT_EQ(id.size(), 12u);
        EXPECT_EQ(password.size(), 6u);
        EXPECT_TRUE(SaveData::Instance().isTakeOvered);
        key = SaveData::Instance().key.value_or("");
        ASSERT_TRUE(ProfileKey::IsWellFormed(key));
        // What went up is the record before the flag was set.
        auto uploaded = SaveData::FromJson(StoredRecord(Prefs("old")));
        ASSERT_TRUE(uploaded.has_value());
        // The old device's file has the flag set by now. Clearing it and writing the record again
        // gives the very text the new device must store.
        uploaded->isTakeOvered = false;
        expected = uploaded->ToJson();
    }
    {
        // The old device shows its code at the next start.
        GameLaunch again(Prefs("old"), kJapanese, server.Url());
        ASSERT_TRUE(again.PlayText("wait 1.5\nexpect TakeOverPanel visible\nexpect takeOveredPanel visible"))
            << again.error;
    }
    {
        GameLaunch fresh(Prefs("new"), kJapanese, server.Url());
        ASSERT_TRUE(fresh.Play("open_restore_ja.txt")) << fresh.error;
        EnterCode(fresh, id, password);
        ASSERT_TRUE(fresh.UntilVisible("TranditionPanel"));
        EXPECT_FALSE(fresh.app->Find("DataLoadPanel")->ActiveInHierarchy());
        ASSERT_TRUE(fresh.PlayText("wait 3\nexpect TitleMaster visible")) << fresh.error;
    }
    const std::string restored = StoredRecord(Prefs("new"));
    EXPECT_EQ(restored, expected);
    EXPECT_NE(restored.find("\"userName\":\"\\u3082\\u3082\""), std::string::npos) << restored;
    EXPECT_NE(restored.find("\"key\":\"" + key + "\""), std::string::npos) << "the key did not travel";
    {
        GameLaunch next(Prefs("new"), kJapanese, server.Url());
        ASSERT_TRUE(
            next.PlayText("wait 1.5\nexpect HomeMaster visible\nframes 2\nexpect TakeOverPanel hidden\n"
                          "expect PienTalkPanel hidden\nexpect HomeHeaderPanel/userNameText text もも\n"
                          "expect goldText text 4,321"))
            << next.error;
        // The new device owns the profile: its writes reach the ranking.
        ASSERT_EQ(SendProfile(next), BackendMaster::kDone);
        // Changed in memory only and then uploaded, so a ranking row that reads 7 can only come
        // from this upload. The ranking gives the rank as text, hence the comparison with "7"
        // below.
        SaveData::Instance().userRank = 7;
        ASSERT_EQ(SendProfile(next), BackendMaster::kDone);
        // The ranking is rebuilt a moment after a write.
        EXPECT_TRUE(next.Until([&] {
            const auto ranking = Ranking(next);
            const ServerRankingData* own = RowOf(ranking, id);
            return own && own->rank == "7";
        }));
    }
    {
        GameLaunch third(Prefs("third"), kJapanese, server.Url());
        ASSERT_TRUE(third.Play("open_restore_ja.txt")) << third.error;
        // Taken with the restore panel already open, so that it includes whatever the launch
        // itself stored and only the failed load is measured.
        const std::string before = StoredRecord(Prefs("third"));
        EnterCode(third, id, password);
        ASSERT_TRUE(third.UntilVisible("DataLoadPanel/errorDialog"));
        EXPECT_EQ(StoredRecord(Prefs("third")), before);
    }
}

// The ranking shows every player's id, so knowing one must not be enough to write its profile.
TEST_F(ServerFlowTest, AStrangerWhoKnowsTheIdCannotTakeTheProfile) {
    // Created before the first launch, so the check at the end covers the log lines of all three
    // launches.
    LogCapture log;
    std::string id, key;
    {
        GameLaunch owner(Prefs("owner"), kJapanese, server.Url());
        RegisterAndAgree(owner, true);
        ASSERT_EQ(SendProfile(owner), BackendMaster::kDone);
        id = SaveData::Instance().userId.value_or("");
        key = SaveData::Instance().key.value_or("");
        ASSERT_TRUE(ProfileKey::IsWellFormed(key));
        EXPECT_NE(StoredRecord(Prefs("owner")).find("\"key\":\"" + key + "\""), std::string::npos);
    }
    {
        GameLaunch stranger(Prefs("stranger"), kJapanese, server.Url());
        RegisterAndAgree(stranger, true);
        ASSERT_EQ(SendProfile(stranger), BackendMaster::kDone);
        SaveData& save = SaveData::Instance();
        EXPECT_NE(save.key, key);
        // Only the id is taken over. The stranger's record keeps its own key, so the next upload
        // names the owner's profile with a key that does not belong to it.
        save.userId = id;
        save.userName = "Thief";
        save.userRank = 9999;
        // Refused, and taken as done, so it is not sent again and again.
        EXPECT_EQ(SendProfile(stranger), BackendMaster::kDone);
        // The status is the same as for an accepted upload, so this log line is what shows the
        // refusal, and its count shows that it happened once.
        EXPECT_EQ(std::ranges::count(log.lines, "the server keeps this profile for another key"), 1);
        const auto ranking = Ranking(stranger);
        // One row is the owner's and the other comes from the stranger's upload under its own id,
        // before the id was changed.
        EXPECT_EQ(ranking.size(), 2u);
        for (const ServerRankingData& row : ranking) {
            EXPECT_NE(row.name, "Thief");
            EXPECT_NE(row.uid, id) << "the owner's id shown to a stranger";
        }
        // Nor can a take-over record of the profile go up without its key.
        ASSERT_TRUE(stranger.Play("issue_takeover_ja.txt")) << stranger.error;
        ASSERT_TRUE(stranger.UntilVisible("TakeOverPanel/errorPanel"));
        EXPECT_FALSE(stranger.app->Find("TakeOverPanel/box/takeOveredPanel")->ActiveInHierarchy());
        // The flag belongs to a take-over the server accepted; after a refusal the record must
        // remain playable on this device.
        EXPECT_FALSE(save.isTakeOvered);
    }
    {
        GameLaunch owner(Prefs("owner"), kJapanese, server.Url());
        ASSERT_TRUE(owner.PlayText("wait 1.5\nexpect HomeMaster visible")) << owner.error;
        // Asked with the right id and key, the ranking gives the owner's row its id again, which
        // is how RowOf finds it. Name and rank must be those the owner sent, not "Thief" and 9999.
        const auto ranking = Ranking(owner);
        const ServerRankingData* own = RowOf(ranking, id);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->name, "もも");
        EXPECT_EQ(own->rank, "0");
    }
    // The key is what proves ownership of a profile, so it must not turn up in any log line, the
    // refusal's included.
    for (const std::string& line : log.lines) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST_F(ServerFlowTest, WrongCodeShowsTheErrorAndChangesNothing) {
    GameLaunch launch(Prefs("device"), kJapanese, server.Url());
    ASSERT_TRUE(launch.Play("open_restore_ja.txt")) << launch.error;
    const std::string before = StoredRecord(Prefs("device"));
    auto* load = launch.app->FindAs<eng::Button>("DataLoadPanel/box/loadButton");
    // Twelve characters, as long as an issued id, so that only the password's length decides
    // whether the button works.
    launch.app->Type("DataLoadPanel/box/idInputField", "abcdefghjkmn");
    launch.app->Type("DataLoadPanel/box/inputField", "abc12");
    EXPECT_FALSE(load->interactable);  // five characters cannot be sent
    // Long enough to be sent but never issued, so this time the refusal comes from the server.
    launch.app->Type("DataLoadPanel/box/inputField", "abc123");
    EXPECT_TRUE(load->interactable);
    launch.app->Tap("DataLoadPanel/box/loadButton");
    ASSERT_TRUE(launch.UntilVisible("DataLoadPanel/errorDialog"));
    EXPECT_EQ(StoredRecord(Prefs("device")), before);
    launch.app->Tap("DataLoadPanel/errorDialog/box/okButton");
    EXPECT_FALSE(launch.app->Find("DataLoadPanel/errorDialog")->ActiveInHierarchy());
    EXPECT_TRUE(launch.app->Find("DataLoadPanel")->ActiveInHierarchy());
    // Closing the dialog empties the password field, and that in turn switches the load button off
    // until a new one is typed.
    EXPECT_EQ(launch.app->FindAs<eng::TextInput>("DataLoadPanel/box/inputField")->Value(), "");
    EXPECT_FALSE(load->interactable);
}

}  // namespace
