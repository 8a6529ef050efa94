#pragma once

#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Routine.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class BattleCharacterField;
class BattleContext;
class BattleCreateButton;
class BattleEffect;
class BattleItemButton;
class BattleSounds;
class CharacterMaster;
class DropManaField;
class ItemManager;
struct BattleModifiers;
struct BattleSetup;

// The summon bar: the mana counter, one summon button per deck place, the deck's item buttons
// and the sale area. Mana starts at a quarter of the maximum and grows by a hundredth of it
// every second.
class BattleCreateButtonParent : public eng::Node {
public:
    // What the bar, its buttons and its sale area use of the battle.
    struct Services {
        // The deck, its open places and the maximum mana.
        const BattleSetup* setup = nullptr;
        BattleModifiers* modifiers = nullptr;
        // The character table: each summon's cost, cool-down and picture.
        BattleContext* context = nullptr;
        BattleSounds* sounds = nullptr;
        std::shared_ptr<const eng::TimeSource> clock;
        // Where summons go and sold units come from.
        eng::Ref<BattleCharacterField> slots;
        eng::Ref<ItemManager> items;
        // The marker shown while each item's effect lasts, by item number.
        std::vector<eng::Ref<eng::Node>> itemEffectMarkers;
    };
    explicit BattleCreateButtonParent(Services services);

    eng::Ref<eng::Text> manaText;
    float nowMana = 0;
    int maxMana = 0;
    eng::Ref<BattleEffect> addManaEffect;
    std::vector<eng::Ref<BattleCreateButton>> battleCreateButtons;
    std::vector<eng::Ref<BattleItemButton>> battleItemButtons;
    eng::Ref<DropManaField> dropManaField;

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
    CharacterMaster& Character(int saveNumber) const;
    const std::shared_ptr<const eng::TimeSource>& Clock() const { return services_.clock; }
    BattleSounds& Sounds() const { return *services_.sounds; }
    ItemManager& Items() const;
    const std::vector<eng::Ref<eng::Node>>& ItemEffectMarkers() const { return services_.itemEffectMarkers; }

private:
    void ShowMana();
    eng::Routine TimeGain();
    eng::Routine EnemyManaRateTimer(float time);
    Services services_;
    eng::Ref<eng::Image> manaGauge_;
};
