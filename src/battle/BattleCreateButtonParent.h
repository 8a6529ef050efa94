#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Routine.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class BattleCreateButton;
class BattleEffect;
class BattleItemButton;
class BattlePanel;
class DropManaField;

// The summon bar: the mana counter, one summon button per deck place, the deck's item buttons
// and the sale area. Mana starts at a quarter of the maximum and grows by a hundredth of it
// every second.
class BattleCreateButtonParent : public eng::Node {
public:
    explicit BattleCreateButtonParent(eng::Ref<BattlePanel> panel);

    eng::Ref<eng::Text> manaText;
    float nowMana = 0;
    int maxMana = 0;
    eng::Ref<BattleEffect> addManaEffect;
    std::vector<eng::Ref<BattleCreateButton>> battleCreateButtons;
    std::vector<eng::Ref<BattleItemButton>> battleItemButtons;
    eng::Ref<DropManaField> dropManaField;

    eng::Ref<BattlePanel> battlePanel;

    void PanelInit();
    void Create(int buttonNum);
    void AddMana(float addAmount);
    void AddManaNoneEffect(float addAmount);
    void UseMana(int useAmount);
    void CheckManas();
    void SetEnemyManaRate(float rate, float time);
    void SetCharacterButtonCorDisable();
    // The save number of the character of deck place `index`, -1 for none.
    int DeckCharacter(int index) const;
    bool PlaceLocked(int index) const;

private:
    void ShowMana();
    eng::Routine TimeGain();
    eng::Routine EnemyManaRateTimer(float time);
    eng::Ref<eng::Image> manaGauge_;
};
