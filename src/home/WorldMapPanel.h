#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/MapSet.h"
#include "engine/Node.h"

namespace eng {
class Button;
class GridLayout;
class Image;
class ScrollView;
class Text;
}  // namespace eng
class MapStageContent;
class MapTable;
class StageGiftMaster;

// The world map: one open map at a time with its stages as buttons, arrows to step through the
// open maps, and the way into battle. It owns the current map and stage for the whole Home
// scene: the battle reads its enemy rows, background, name and gift from here, and the result
// records a won stage through StageClear. The battle and the web client sit apart from Home,
// so the scene's builder hands in how to reach them.
class WorldMapPanel : public eng::Node {
public:
    // Stage gift rows per map: stage s of map m is gift row m × 20 + s.
    static constexpr int kGiftRowsPerMap = 20;
    static constexpr float kMapChangeLoadingTime = 0.26f;
    static constexpr float kBattleTransitionTime = 2.5f;

    WorldMapPanel();
    ~WorldMapPanel() override;

    eng::Ref<eng::GridLayout> contentParent;
    eng::Ref<eng::ScrollView> stageScrollView;
    eng::Ref<eng::Text> mapName;
    eng::Ref<eng::Image> mapBgImage;
    std::vector<MapSet> mapSetList;
    eng::Ref<eng::Node> mapChangeButtonParent;
    eng::Ref<eng::Button> backMapButton;
    eng::Ref<eng::Button> nextMapButton;
    // The enemy rows of the map on show; replaced by every LoadMap.
    std::unique_ptr<MapTable> mapTable;
    int nowMapNumber = -1;
    int nowStageNumber = 0;
    std::shared_ptr<StageGiftMaster> nowStageGiftMaster;
    // Opens the battle on a stage of the map on show, once the transition has covered the map.
    std::function<void(int stageNum)> startBattle;
    // Uploads the player's profile after a first clear has raised the rank.
    std::function<void()> sendMyData;

    void PanelInit();
    void SelfClose();
    void LoadMap();
    void ChangeMap(int amount);
    // A press on a locked stage: a refusal sound and a word on why.
    void LockedStageCaution();
    void OpenBattleButton(int stageNum);
    void TranditionStart();
    void TranditionCallBack();
    void StageClear();

    std::string GetNowMapName() const;
    std::string GetNowLoalizeMapNameAndStageNumber() const;
    const MapSet& GetNowMapSet() const;
    int GetTotalMapAmount() const { return static_cast<int>(mapSetList.size()); }
    // The first-clear gift row of a stage of the current map: row stage + map × 20, or row 0
    // when the table is shorter; null only for an empty table.
    std::shared_ptr<StageGiftMaster> GetStageGiftMaster(int stageNum) const;

    // The map the arrows lead to: below 0 wraps to the highest open map, above it to map 0.
    static int WrapMapNumber(int mapNumber, int highestOpenMap);
    // The story played before a stage of map 0 while its fourth stage is not yet won; 0 for none.
    static int OpeningStoryNumber(int mapNumber, int stageNum, int clearStageNumberOfMap0);

private:
    void BuildTitle();
    void BuildStageList();
    int HighestOpenMap() const;
    std::vector<eng::Ref<MapStageContent>> stageContents_;
};
