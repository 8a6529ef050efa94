#pragma once

#include "battle/BattleContext.h"

namespace eng {
class Node;
}
class HomeMaster;

// The battle inside the Home scene: characters from the Home tables, the stage from the world
// map, overlays from HomeUIMaster, the way back through the footer, sound and the web client.
class HomeBattleContext : public BattleContext {
public:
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
    void StageClear() override;
    int StartMugenStage() override;
    void CloseMugenPanel() override;
    void MugenRankingOutdated() override;
    void ShowCaution(const std::string& text) override;
    void Transition(float waitTime, const std::string& title, std::function<void()> done) override;
    void StoryTalk(int storyNumber, std::function<void()> done) override;
    void OpenWorldMap() override;
    void OpenParty() override;
    void RefreshHomeHeader() override;
    void SendMyData(std::function<void(int)> callback) override;
};
