#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleLayout.h"
#include "battle/BattleMode.h"
#include "battle/BattleSetup.h"
#include "battle/BattleSounds.h"
#include "battle/EnemyFieldEvents.h"
#include "combat/BattleModifiers.h"
#include "combat/ManaSink.h"
#include "engine/Clock.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace eng {
class Image;
}
class BattleActiveAction;
class BattleCharacterField;
class BattleContext;
class BattleCreateButtonParent;
class BattleEnemyField;
class BattleHeaderPanel;
class BattleResultPanel;
class BattleStopPanel;
class CharacterSearch;
class EnemySearch;
class ItemManager;
class ItemMessagePanel;
class MugenStageTextPanel;
class ObjectShake;
class SelfCloseObject;
class WarningPanel;

// The battle screen, a panel of the Home scene hidden between battles. It builds and holds
// every battle object and opens a battle: a map stage or an infinite run. Each battle owns its
// state: the modifiers made afresh and the setup taken from the context when it opens, and a
// clock of its own (speed, pause) that every battle node and wait follows.
//
// Field space: the shaken field root and every container below it sit at the origin with
// scale 1, so the position of a slot, enemy, bullet or number is its place in layout units,
// and the layout scale of the window never enters a battle distance.
class BattlePanel : public eng::Node, public BattleSounds, public ManaSink, public EnemyFieldEvents {
public:
    explicit BattlePanel(std::unique_ptr<BattleContext> context);
    // A screen on a layout of its own instead of the game's.
    BattlePanel(std::unique_ptr<BattleContext> context, BattleLayout layout);
    ~BattlePanel() override;

    BattleModifiers modifiers;
    BattleSetup setup;

    eng::Ref<BattleActiveAction> battleActiveAction;
    eng::Ref<BattleHeaderPanel> battleHeaderPanel;
    eng::Ref<BattleCharacterField> battleCharacterField;
    eng::Ref<BattleCreateButtonParent> battleCreateButtonParent;
    eng::Ref<BattleEnemyField> battleEnemyField;
    eng::Ref<BattleStopPanel> battleStopPanel;
    eng::Ref<BattleResultPanel> battleResultPanel;
    eng::Ref<ItemMessagePanel> itemMessagePanel;
    eng::Ref<WarningPanel> warningPanel;
    eng::Ref<CharacterSearch> characterSearch;
    eng::Ref<EnemySearch> enemySearch;
    eng::Ref<SelfCloseObject> lifeDamageObject;
    eng::Ref<ObjectShake> objectShake;
    eng::Ref<MugenStageTextPanel> mugenStageTextPanel;
    int nowMugenStage = 0;
    eng::Ref<SelfCloseObject> startEffectObject;
    bool isBattleNow = false;
    eng::Ref<eng::Image> battleBG;
    eng::Ref<eng::Image> mugenBG;
    // The battle items; the Home scene reaches them as HomeMaster::itemManager.
    eng::Ref<ItemManager> itemManager;
    // The marker shown while each item's effect lasts, by item number; instant items have none.
    std::vector<eng::Ref<eng::Node>> itemEffectMarkers;

    // Opens a battle on a map stage, or an infinite run (stageNumber unused).
    void PanelInit(int stageNumber, BattleMode mode = BattleMode::MapStage);
    void BattleClose();

    BattleContext& Context() { return *context_; }
    const BattleLayout& Layout() const { return layout_; }
    // The battle's game time: the frame's real time times the battle speed, 0 while paused.
    const std::shared_ptr<eng::TimeSource>& BattleClock() const { return battleClock_; }
    // A new battle speed (0 pauses). A frame's time is measured as it begins, so the change
    // takes effect from the next frame on, whenever in this one it is asked for.
    void SetTimeScale(float scale);
    void Update() override;

    // Sound through the context's player; silent when there is none.
    void PlayBGM(int index) override;
    void StopBGM() override;
    void PlaySystemSE(int index) override;
    void PlayBattleSE(int index) override;
    void PlayLongSE(int index) override;
    // Kill and hit mana goes to the summon bar.
    void AddMana(float addAmount) override;

    void EnemyAtGoal() override;
    void EnemyKilled(int level) override;
    void AllEnemiesDefeated() override;
    void BossWarning() override;
    void MugenStageReached(int stage) override;
    void MugenStageBegins(int stage) override;
    void MugenStageCleared(int stage) override;

private:
    void BuildField();
    void BuildSkills();
    void BuildRoad(eng::Node& parent);
    void BuildItemMarkers();

    std::unique_ptr<BattleContext> context_;
    BattleLayout layout_;
    std::shared_ptr<eng::TimeSource> battleClock_;
    std::optional<float> pendingTimeScale_;
    uint64_t pendingFrame_ = 0;
};
