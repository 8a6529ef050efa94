#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Node.h"

namespace eng {
class Button;
}

class HomeUIMaster;
class HomeHeaderPanel;
class HomeFooterPanel;
class BattlePanel;
class WorldMapPanel;
class PartyPanel;
class MugenPanel;
class GatyaPanel;
class HomeItemPanel;
class PresentPanel;
class ReviewPanel;
class DebugPanel;
class ShopPanel;
class ItemManager;
class CharacterTable;
class StoryTable;
class StageGiftTable;
class ActionDiscTable;
class SaveData;

// The controller of the Home scene: it owns the master tables and reaches every panel.
// Created first by the Home scene's builder (its creation loads the tables and fills a new
// save record in memory, stored once Home is shown); the Home screens find it as
// HomeMaster::s_HomeMaster, while what a screen owns (its cards, rows and dialogs) reports to
// that screen through callbacks instead.
class HomeMaster : public eng::Node {
public:
    static constexpr int kTargetFrameRate = 36;
    static constexpr int kPrologueStory = -1;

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
    eng::Ref<MugenPanel> mugenPanel;
    eng::Ref<ShopPanel> shopPanel;
    eng::Ref<GatyaPanel> gatyaPanel;
    std::unique_ptr<CharacterTable> characterTable;
    std::unique_ptr<StoryTable> storyTable;
    std::unique_ptr<StageGiftTable> stageGiftTable;
    std::unique_ptr<ActionDiscTable> actionDiscTable;
    eng::Ref<ItemManager> itemManager;
    // The developer's reset control; hidden in normal play.
    eng::Ref<eng::Button> resetButton;

    // The item box, and the present and review dialogs that the party screen's opening asks
    // while they exist; each dialog removes itself for good once used.
    eng::Ref<HomeItemPanel> homeItemPanel;
    eng::Ref<PresentPanel> presentPanel;
    eng::Ref<ReviewPanel> reviewPanel;
    // The developer's panel and its button, hidden in normal play like the reset control.
    eng::Ref<DebugPanel> debugPanel;
    eng::Ref<eng::Button> debugButton;

    // The web side of the Home start. Home sits below online, so the scene's builder hands
    // these in; one left empty does nothing.
    std::function<void()> sendMyData;       // a player who has agreed: the profile goes up
    std::function<void()> openNamePanel;    // after the prologue of a first run
    std::function<void()> checkTakeOvered;  // a record issued to another device stops here

    // Deletes the stored save record; a new one is made at the next access.
    void PressResetButton();
    // Stores the record that creation filled for a first run, as Home is shown: a Home built
    // ahead writes nothing before then.
    void StoreFirstRun();
    // The Home start: runs once, as Home is shown and before its first frame is drawn (the
    // scene's show step calls it last).
    void Start() override;
    // The hidden screens that Start opens: the party screen, and the opening talk of a first run.
    std::vector<const eng::Node*> OpensAtStart() const;

private:
    void LoadTables();
    void SetLocalize();
    void SetEnglishText();
    void FirstInit();
    void ChooseBranch();
    // A record that has neither agreed to the terms nor sent its first data starts with the prologue.
    static bool StartsWithPrologue(const SaveData& save);

    bool firstRunFilled_ = false;
};
