#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleLayout.h"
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
// every battle object, carries the battle-wide flags and opens a battle: a map stage or an
// infinite run.
//
// Field space: the shaken field root and every container below it sit at the origin with
// scale 1, so the position of a slot, enemy, bullet or number is its place in layout units,
// and the layout scale of the window never enters a battle distance.
class BattlePanel : public eng::Node {
public:
    explicit BattlePanel(std::unique_ptr<BattleContext> context);
    // A screen on a layout of its own instead of the game's.
    BattlePanel(std::unique_ptr<BattleContext> context, BattleLayout layout);
    ~BattlePanel() override;

    static inline bool IS_MUGEN_STAGE = false;
    // Damage factor by [attacker attribute][defender attribute].
    static const std::array<std::array<float, 5>, 5> ATTRIBUTE_ATK_RATE_LIST;
    static const std::array<eng::Color, 5> ATTRIBUTE_COLOR_LIST;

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

    void PanelInit(int stageNumber);
    void BattleClose();

    BattleContext& Context() { return *context_; }
    const BattleLayout& Layout() const { return layout_; }

    // Sound through the context's player; silent when there is none.
    void PlayBGM(int index);
    void StopBGM();
    void PlaySystemSE(int index);
    void PlayBattleSE(int index);
    void PlayLongSE(int index);

private:
    void BuildField();
    void BuildRoad(eng::Node& parent);
    void BuildItemMarkers();

    std::unique_ptr<BattleContext> context_;
    BattleLayout layout_;
};
