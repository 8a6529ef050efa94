#pragma once

#include <memory>
#include <vector>

#include "combat/CombatUnit.h"
#include "engine/Node.h"

namespace eng {
class Image;
}
class BattleActiveAction;
class BattleCharacterField;
class BattleSounds;
class CharacterCreateImage;
class DragCharacter;
class EnemySearch;
class FusionImage;
struct BattleModifiers;
struct BattleSetup;

// One battle slot: empty, or showing one unit. While an enemy is in range the slot's attack
// counter grows every frame; past ATK_CONST_COUNT it collects the enemies in range and runs
// the unit's skill.
class BattleCharacter : public CombatUnit {
public:
    // What a slot uses of its battle.
    struct Services {
        eng::Ref<BattleActiveAction> skills;
        eng::Ref<EnemySearch> enemies;
        BattleModifiers* modifiers = nullptr;
        // The battle speed, which also speeds the attack counter.
        const BattleSetup* setup = nullptr;
        const bool* isBattleNow = nullptr;
        BattleSounds* sounds = nullptr;
    };
    BattleCharacter(eng::Ref<BattleCharacterField> field, int index, float slotSize, Services services);
    ~BattleCharacter() override;

    static constexpr float ATK_CONST_COUNT = 600;

    eng::Ref<eng::Image> characterImage;
    eng::Ref<FusionImage> fusionImage;
    eng::Ref<DragCharacter> dragCharacter;
    eng::Ref<CharacterCreateImage> characterCreateImage;
    // battleCharacterStatus: none while the slot is empty; moves with the unit when it is
    // dragged to another slot.
    // Belongs to the slot, not the unit: a unit moved here continues from this value.
    float count = 0;

    eng::Ref<BattleCharacterField> battleCharacterField;
    int index;

    void CharacterEmptyInit();
    void Create(std::unique_ptr<BattleCharacterStatus> bcs);
    void Update() override;
    void GetTargetEnemyList();
    void FusionLevelUp();
    bool EmptyCheck() const { return !battleCharacterStatus; }
    // The unit of slot bc was dropped on this slot: fuse, move, or nothing.
    void DropCheck(BattleCharacter& bc);
    void ShowEnableHani();
    void ShowDisableHani();

private:
    void Fuse();
    bool FusionEnable(const BattleCharacterStatus& drop) const;

    Services services_;
};
