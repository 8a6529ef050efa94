#pragma once

#include "ads/AdsResultCounter.h"
#include "battle/BattleContext.h"
#include "engine/Ref.h"

namespace eng {
class Node;
}
class HomeMaster;
class HomeUIMaster;
class WorldMapPanel;
class MugenPanel;

// The battle inside the Home scene: characters from the Home tables, the stage from the world
// map, the player's record (read when a battle opens, the outcome applied and saved), overlays
// from HomeUIMaster, the way back through the footer, sound, the web client and the adverts.
class HomeBattleContext : public BattleContext {
public:
    explicit HomeBattleContext(HomeMaster& homeMaster);

    // Adds the battle screen to the Home scene's canvas and hands it to the Home controller.
    static void Install(HomeMaster& homeMaster, eng::Node& canvas);

    const std::vector<std::shared_ptr<CharacterMaster>>& Characters() override;
    SoundManager* Sound() override;
    const std::vector<std::shared_ptr<MapMaster>>& MapRows() override;
    int NowMapNumber() override;
    int NowStageNumber() override;
    StageGiftMaster* NowStageGift() override;
    std::string MapNameAndStageText() override;
    std::string MapBackground() override;
    std::string MugenBackground() override;
    BattleSetup Setup() override;
    void ApplyOutcome(const BattleOutcome& outcome) override;
    void BattleSpeedChanged(int gameTimeScale) override;
    void ResultClosed(std::function<void()> then) override;
    int StartMugenStage() override;
    void CloseMugenPanel() override;
    void MugenRankingOutdated() override;
    void ShowCaution(const std::string& text) override;
    void Transition(float waitTime, const std::string& title, std::function<void()> done) override;
    void StoryTalk(int storyNumber, std::function<void()> done) override;
    void OpenWorldMap() override;
    void OpenParty() override;
    std::optional<MapStage> StageAfter() override;
    bool IsStageOpen(MapStage stage) override;
    void PlayStage(MapStage stage) override;
    void RefreshHomeHeader() override;
    void SendMyData(std::function<void(int)> callback) override;

    // Results closed since the app started, whichever Home scene showed them.
    static AdsResultCounter& ResultAds();

private:
    HomeMaster* Home() const;
    WorldMapPanel* WorldMap() const;
    HomeUIMaster* Overlays() const;
    MugenPanel* Mugen() const;
    void SelectFooterTab(int tab) const;

    // The Home controller of the scene the battle screen is part of.
    eng::Ref<HomeMaster> home_;
};
