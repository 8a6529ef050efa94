#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleContext.h"
#include "battle/BattleLayout.h"
#include "data/CharacterTable.h"
#include "data/MapSet.h"
#include "data/MapTable.h"
#include "data/SaveData.h"
#include "data/StageGiftTable.h"

namespace eng {
class Node;
}
class BattlePanel;

// The battle on its own, for the simulator, the benchmarks and the tests: it loads the tables
// itself, plays the stage it is told to on a record of its own (never the stored one), keeps
// the world map's progress rule, and records what the battle asks of the Home scene instead of
// showing it.
class StandaloneBattleContext : public BattleContext {
public:
    // A new player's record, or the given one.
    explicit StandaloneBattleContext(SaveData player = {});

    // The player's record: read when a battle opens, the outcomes applied to it.
    SaveData record;

    // Loads the map's rows and chooses the stage and its gift row.
    void SelectStage(int mapNumber, int stageNumber);
    int startMugenStage = 0;

    CharacterTable characterTable;
    MapTable mapTable;
    StageGiftTable stageGiftTable;
    int nowMapNumber = 0;
    int nowStageNumber = 0;
    int totalMapAmount = 0;

    // What the battle asked for, newest last.
    struct Transition {
        float waitTime;
        std::string title;
    };
    std::vector<std::string> cautions;
    std::vector<Transition> transitions;
    std::vector<int> stories;
    int worldMapOpened = 0;
    int partyOpened = 0;
    int headerRefreshed = 0;
    int mugenPanelClosed = 0;
    int rankingOutdated = 0;
    // Outcomes applied, and how many of them the game would have saved.
    std::vector<BattleOutcome> outcomes;
    int saves = 0;
    int resultsClosed = 0;
    std::vector<std::function<void(int)>> pendingUploads;
    std::vector<MapStage> stagesPlayed;

    const std::vector<std::shared_ptr<CharacterMaster>>& Characters() override { return characterTable.masters; }
    SoundManager* Sound() override { return nullptr; }
    const std::vector<std::shared_ptr<MapMaster>>& MapRows() override { return mapTable.masters; }
    int NowMapNumber() override { return nowMapNumber; }
    int NowStageNumber() override { return nowStageNumber; }
    StageGiftMaster* NowStageGift() override;
    std::string MapNameAndStageText() override;
    std::string MapBackground() override;
    std::string MugenBackground() override { return mugenBackground_; }
    BattleSetup Setup() override { return BattleSetup::FromRecord(record, nowMapNumber, nowStageNumber); }
    void ApplyOutcome(const BattleOutcome& outcome) override;
    void BattleSpeedChanged(int gameTimeScale) override { record.gameTimeScale = gameTimeScale; }
    // As if an advert showed after the result: what follows waits in heldAfterResult.
    bool advertAfterResult = false;
    std::function<void()> heldAfterResult;
    void ResultClosed(std::function<void()> then) override {
        ++resultsClosed;
        if (advertAfterResult) {
            heldAfterResult = std::move(then);
        } else if (then) {
            then();
        }
    }
    // Records the won stage as the world map does (first clear, next map).
    void StageClear();
    int StartMugenStage() override { return startMugenStage; }
    void CloseMugenPanel() override { ++mugenPanelClosed; }
    void MugenRankingOutdated() override { ++rankingOutdated; }
    void ShowCaution(const std::string& text) override { cautions.push_back(text); }
    void Transition(float waitTime, const std::string& title, std::function<void()> done) override;
    void StoryTalk(int storyNumber, std::function<void()> done) override;
    void OpenWorldMap() override { ++worldMapOpened; }
    void OpenParty() override { ++partyOpened; }
    std::optional<MapStage> StageAfter() override;
    bool IsStageOpen(MapStage stage) override;
    // Recorded in stagesPlayed; the battle is not opened again.
    void PlayStage(MapStage stage) override { stagesPlayed.push_back(stage); }
    void RefreshHomeHeader() override { ++headerRefreshed; }
    // The upload waits in pendingUploads until a case answers it.
    void SendMyData(std::function<void(int)> callback) override;

    // The player's record made ready as the Home scene would: a first run filled in, every
    // character's level values computed.
    void PreparePlayer();

    // A root canvas under parent with a battle screen on this context.
    static BattlePanel* CreateBattle(eng::Node& parent, std::unique_ptr<StandaloneBattleContext> context);
    static BattlePanel* CreateBattle(eng::Node& parent, std::unique_ptr<StandaloneBattleContext> context,
                                     BattleLayout layout);

private:
    std::vector<MapSet> maps_;
    std::string mugenBackground_;
};
