#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "FuwarinGame.h"
#include "app/ConfirmPanel.h"
#include "app/CotionPanel.h"
#include "app/HelpPanel.h"
#include "app/StoreFaultText.h"
#include "app/TranditionPanel.h"
#include "battle/BattleFixture.h"
#include "battle/BattleStopPanel.h"
#include "battle/ItemMessagePanel.h"
#include "data/ActionDiscTable.h"
#include "data/CharacterTable.h"
#include "data/LayoutData.h"
#include "data/SaveFile.h"
#include "data/StoryTable.h"
#include "engine/ScratchDir.h"
#include "engine/ScriptRunner.h"
#include "engine/Text.h"
#include "engine/TextInput.h"
#include "engine/sdl/SdlBackend.h"
#include "home/CharacterDiscPanel.h"
#include "home/GatyaIchiranContent.h"
#include "home/GatyaResultContent.h"
#include "home/HomeItemPanel.h"
#include "home/HomeScene.h"
#include "home/PienTalkPanel.h"
#include "home/TextController.h"
#include "home/WorldMapPanel.h"
#include "online/SaveFilePanel.h"
#include "online/SettingPanel.h"
#include "scenes/GameScenes.h"
#include "scenes/StoreErrorPanel.h"

// Every text of the tables shown in the labels that show it, and every screen of the tours, in
// Japanese and in English, laid out with the game's own fonts at the default window size: no
// line may run out of its box.
namespace {

constexpr int kLanguages[] = {22, 10};
constexpr size_t kPlayerCharacters = 100;  // the rows after these are the enemies
// A preferences file where a player's is: deep enough to wrap.
constexpr const char* kPrefsFile = "/home/momo/.local/share/fuwarin-defense/prefs.db";

// Every way the preferences file can fail.
std::vector<eng::Prefs::Fault> Faults() {
    std::vector<eng::Prefs::Fault> faults;
    for (int f = 1; f <= static_cast<int>(eng::Prefs::Fault::Io); ++f)
        faults.push_back(static_cast<eng::Prefs::Fault>(f));
    return faults;
}

// Adds every shown label below the node whose text runs out of its box, after `where`.
void CollectClipped(const eng::Node& node, const eng::MeasureBlock& measure, const std::string& where,
                    std::vector<std::string>& clipped) {
    if (!node.ActiveInHierarchy()) return;
    const auto* text = dynamic_cast<const eng::Text*>(&node);
    if (text && !text->text.empty() && !text->Fitted(measure).fits) {
        clipped.push_back(where + node.Path() + ": \"" + text->text + "\"");
    }
    for (const auto& child : node.Children()) CollectClipped(*child, measure, where, clipped);
}

std::string Listed(const std::vector<std::string>& clipped) {
    std::string shown = std::to_string(clipped.size()) + " clipped:";
    for (size_t i = 0; i < clipped.size() && i < 20; ++i) shown += "\n  " + clipped[i];
    return shown;
}

class TextFit : public ::testing::TestWithParam<int> {
protected:
    TextFit() : scene(GetParam()), measure(eng::SdlBackend::TextMeasure(FuwarinGame())) {}

    void Collect(const eng::Node& node) { CollectClipped(node, measure, "", clipped); }

    // Shows each text in a label and collects what runs out of the screen's boxes.
    void EachText(eng::Node& screen, eng::Text& label, const std::vector<std::string>& texts) {
        for (const auto& text : texts) {
            label.text = text;
            Collect(screen);
        }
    }

    void ExpectNothingClipped() { EXPECT_TRUE(clipped.empty()) << Listed(clipped); }

    HomeMaster& Home() { return scene.Home(); }

    HomeScene scene;
    eng::MeasureBlock measure;
    std::vector<std::string> clipped;
};

TEST_P(TextFit, CharacterNamesAndSkillTextsOnTheDetailScreen) {
    CharacterDiscPanel& detail = *scene.Ui().characterDiscPanel;
    const auto& characters = Home().characterTable->masters;
    for (size_t i = 0; i < kPlayerCharacters && i < characters.size(); ++i) {
        detail.PanelInit(characters[i], true, 0, {});
        scene.app->Frames(1);
        Collect(detail);
    }
    std::vector<std::string> skills;
    for (const auto& row : Home().actionDiscTable->masters) skills.push_back(row->Disc);
    EachText(detail, *detail.actionDiscPanel, skills);
    detail.OpenZokuseiPanel();
    Collect(detail);
    ExpectNothingClipped();
}

TEST_P(TextFit, CharacterNamesOnTheGachaScreens) {
    auto* lineup = scene.app->root().Add<GatyaIchiranContent>();
    auto* result = scene.app->root().Add<GatyaResultContent>();
    for (const auto& character : Home().characterTable->masters) {
        lineup->ContentInit(*character);
        result->ContentInit(character);
        result->SetActive(true);
        Collect(*lineup);
        Collect(*result);
    }
    ExpectNothingClipped();
}

TEST_P(TextFit, ItemNamesInTheItemBoxAndTheBattle) {
    HomeItemPanel& box = *Home().homeItemPanel;
    box.PanelInit();
    scene.app->Frames(1);
    Collect(box);
    auto* message = scene.app->root().Add<ItemMessagePanel>();
    for (const auto& item : LayoutData::Get().battleItemList) {
        message->ShowItemUseMessage(item);
        Collect(*message);
    }
    ExpectNothingClipped();
}

TEST_P(TextFit, TipsAndStories) {
    TranditionPanel& transition = *scene.Ui().tranditionPanel;
    transition.SetActive(true);
    const LayoutData& layout = LayoutData::Get();
    EachText(transition, *transition.discText, GetParam() == 22 ? layout.discList : layout.discList_en);

    PienTalkPanel& talk = *scene.Ui().pienTalkPanel;
    talk.SetActive(true);
    std::vector<std::string> lines;
    for (const auto& row : Home().storyTable->masters) lines.push_back(row->Talk);
    EachText(talk, *talk.textController.uiText, lines);
    ExpectNothingClipped();
}

// The cautions, each cause of a failed save among them, and the screen of a preferences file
// that cannot be opened, for every cause.
TEST_P(TextFit, CautionsAndTheStoreErrorScreen) {
    CotionPanel& caution = *scene.Ui().cotionPanel;
    for (const auto fault : Faults()) {
        caution.PanelInit(StoreFaultText::SaveFailed(fault, GetParam() == 22));
        Collect(caution);
    }
    Home().worldMapPanel->LockedStageCaution();
    Collect(caution);
    scene.Save().partySaveDataList.at(scene.Save().nowDeckNumber)->deckList.assign(10, -1);
    Home().worldMapPanel->OpenBattleButton(0);
    Collect(caution);
    EXPECT_TRUE(caution.ActiveSelf());

    auto* error = scene.app->root().Add<StoreErrorPanel>();
    for (const auto fault : Faults()) {
        error->Show(kPrefsFile, fault);
        Collect(*error);
    }
    ExpectNothingClipped();
}

// The settings, their two pages, and the save file's export and import with every answer they
// give: a folder that does not exist, a file written, and each kind of file an import refuses
// before the question about the one it would take.
TEST_P(TextFit, SettingsAndTheSaveFileDialogs) {
    auto* settings = scene.app->FindAs<SettingPanel>("SettingPanel");
    ASSERT_TRUE(settings);
    settings->PanelInit();
    Collect(*settings);
    settings->OpenCreditButton();
    Collect(*settings);
    settings->CloseCreditButton();
    settings->OpenOtherGamePanel();
    Collect(*settings);
    settings->CloseOtherGamePanel();

    SaveFilePanel& file = *settings->saveFilePanel;
    auto use = [&](SaveFilePanel::Mode mode, const std::string& path) {
        file.PanelInit(mode);
        Collect(file);
        file.pathInput->SetValue(path, false);
        file.PressAction();
        Collect(file);
    };
    ScratchDir dir;
    const std::string saved = dir.File("fuwarin-defense-save.json");
    use(SaveFilePanel::Mode::Export, dir.File("none/fuwarin-defense-save.json"));
    use(SaveFilePanel::Mode::Export, saved);
    const std::string record = ReadFile(saved);
    std::string newer = record;
    newer.replace(newer.find("\"format\":1"), 10, "\"format\":2");
    WriteFile(dir.File("text.json"), "a letter, not a save");
    WriteFile(dir.File("short.json"), record.substr(0, record.size() / 2));
    WriteFile(dir.File("newer.json"), newer);
    for (const char* name : {"missing.json", "text.json", "short.json", "newer.json"}) {
        use(SaveFilePanel::Mode::Import, dir.File(name));
    }
    scene.Save().userName = GetParam() == 22 ? "ふわりんのモモちゃん" : "Marshmallow";
    WriteFile(saved, SaveFile::Write(scene.Save()));
    use(SaveFilePanel::Mode::Import, saved);
    EXPECT_TRUE(file.importConfirmPanel->ActiveSelf());
    ExpectNothingClipped();
}

TEST_P(TextFit, TheHelpOverlay) {
    auto* help = scene.app->FindAs<HelpPanel>("HelpPanel");
    ASSERT_TRUE(help);
    help->OpenPanel();
    scene.app->Frames(1);
    Collect(*help);
    ExpectNothingClipped();
}

// The labels the screens build themselves, around the tables' texts.
TEST_P(TextFit, EveryFooterTab) {
    for (int tab = 0; tab < 5; ++tab) {
        scene.Run("tap HomeFooterPanel/footerButton" + std::to_string(tab) + "\nwait 0.5");
        Collect(scene.app->root());
    }
    ExpectNothingClipped();
}

// The tours of the screens from a new player's first run: where a tour takes a screenshot, every
// label shown must fit.
class TourTextFit : public ::testing::TestWithParam<std::tuple<int, const char*>> {};

TEST_P(TourTextFit, EveryScreenOfTheTour) {
    const auto [language, script] = GetParam();
    TestApp::Options options;
    options.language = language;
    options.serverUrl = "http://127.0.0.1:9";
    TestApp app(options);
    RegisterGameScenes(app.app());
    app.app().scenes->LoadScene("Load");
    const eng::MeasureBlock measure = eng::SdlBackend::TextMeasure(FuwarinGame());
    std::vector<std::string> clipped;
    std::ifstream file(std::string(FUWARIN_TEST_DIR) + "/scripts/" + script);
    std::string line;
    int shots = 0;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.starts_with("screenshot ")) {
            ++shots;
            CollectClipped(app.root(), measure, line.substr(11) + ": ", clipped);
            continue;
        }
        eng::ScriptRunner runner(app.app());
        ASSERT_TRUE(runner.RunText(line)) << script << ":" << number << ": " << runner.Error();
    }
    EXPECT_GT(shots, 0);
    EXPECT_TRUE(clipped.empty()) << Listed(clipped);
}

// The battle's own dialogs: the question before retiring, and a result whose rank and mana cap
// rise to the widest numbers they reach.
class BattleTextFit : public BattleFixture, public ::testing::WithParamInterface<int> {
protected:
    BattleTextFit() : BattleFixture(GetParam()), measure(eng::SdlBackend::TextMeasure(FuwarinGame())) {}

    eng::MeasureBlock measure;
    std::vector<std::string> clipped;
};

TEST_P(BattleTextFit, TheRetireQuestionAndTheRisesOfTheResult) {
    OpenQuietBattle();
    panel->battleStopPanel->PanelInit();
    panel->battleStopPanel->PressRetire();
    CollectClipped(*panel->battleStopPanel, measure, "", clipped);
    EXPECT_TRUE(panel->battleStopPanel->retireConfirmPanel->ActiveSelf());
    panel->battleStopPanel->SelfClose();

    Save().userRank = SaveData::MAX_RANK - 1;
    ctx->SelectStage(0, 5);
    Save().mapSaveDataList.at(0)->clearStageNumber = 5;
    SetRows({Row(5, 100, 1, 1, 100000, 1), Row(19, 100, 1, 1, 0, 1)});
    panel->PanelInit(5);
    BattleResultPanel& result = *panel->battleResultPanel;
    result.PanelInit(true);
    app_.Seconds(6);
    EXPECT_TRUE(result.rankUpLine->ActiveSelf());
    CollectClipped(result, measure, "", clipped);
    EXPECT_TRUE(clipped.empty()) << Listed(clipped);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, BattleTextFit, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return info.param == 22 ? "Japanese" : "English"; });

INSTANTIATE_TEST_SUITE_P(BothLanguages, TourTextFit,
                         ::testing::Combine(::testing::ValuesIn(kLanguages),
                                            ::testing::Values("screen_tour.txt", "shop_screens.txt")));

INSTANTIATE_TEST_SUITE_P(BothLanguages, TextFit, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return info.param == 22 ? "Japanese" : "English"; });

}  // namespace
