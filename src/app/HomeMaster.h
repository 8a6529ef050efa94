#pragma once

#include <memory>

#include "engine/Node.h"

class HomeUIMaster;
class HomeHeaderPanel;
class HomeFooterPanel;
class BattlePanel;
class WorldMapPanel;
class PartyPanel;
class GatyaPanel;
class MugenPanel;
class ShopPanel;
class HomeItemPanel;
class PresentPanel;
class ReviewPanel;
class ItemManager;
class CharacterTable;
class StoryTable;
class StageGiftTable;
class ActionDiscTable;

// The controller of the Home scene: it owns the master tables and reaches every panel.
// Created by the Home scene's builder; every Home screen finds it as HomeMaster::s_HomeMaster.
class HomeMaster : public eng::Node {
public:
    HomeMaster();
    ~HomeMaster() override;

    // The one live Home controller; reads as gone once its scene has closed.
    static eng::Ref<HomeMaster> s_HomeMaster;

    eng::Ref<HomeUIMaster> homeUIMaster;
    eng::Ref<HomeHeaderPanel> homeHeaderPanel;
    eng::Ref<HomeFooterPanel> homeFooterPanel;
    eng::Ref<BattlePanel> battlePanel;
    eng::Ref<WorldMapPanel> worldMapPanel;
    eng::Ref<PartyPanel> partyPanel;
    eng::Ref<GatyaPanel> gatyaPanel;
    eng::Ref<MugenPanel> mugenPanel;
    eng::Ref<ShopPanel> shopPanel;
    eng::Ref<HomeItemPanel> homeItemPanel;
    eng::Ref<PresentPanel> presentPanel;
    eng::Ref<ReviewPanel> reviewPanel;
    std::unique_ptr<CharacterTable> characterTable;
    std::unique_ptr<StoryTable> storyTable;
    std::unique_ptr<StageGiftTable> stageGiftTable;
    std::unique_ptr<ActionDiscTable> actionDiscTable;
    eng::Ref<ItemManager> itemManager;

    void PressResetButton();
    void Start() override;

private:
    void SetLocalize();
    void SetEnglishText();
    void FirstInit();
};
