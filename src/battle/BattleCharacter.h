#pragma once

#include <memory>
#include <vector>

#include "engine/Node.h"

namespace eng {
class Image;
}
class BattleCharacterField;
class BattleCharacterStatus;
class BattleEnemy;
class CharacterCreateImage;
class DragCharacter;
class FusionImage;

// One battle slot: empty, or showing one unit. While an enemy is in range the slot's attack
// counter grows every frame; past ATK_CONST_COUNT it collects the enemies in range and runs
// the unit's skill.
class BattleCharacter : public eng::Node {
public:
    BattleCharacter(eng::Ref<BattleCharacterField> field, int index, float slotSize);
    ~BattleCharacter() override;

    static constexpr float ATK_CONST_COUNT = 600;
    // Frames in which some slot had an enemy in range; nothing reads it.
    static inline int totalHitCount = 0;

    eng::Ref<eng::Image> characterImage;
    eng::Ref<FusionImage> fusionImage;
    eng::Ref<DragCharacter> dragCharacter;
    eng::Ref<CharacterCreateImage> characterCreateImage;
    // None while the slot is empty; moves with the unit when it is dragged to another slot.
    std::unique_ptr<BattleCharacterStatus> battleCharacterStatus;
    std::vector<eng::Ref<BattleEnemy>> targetEnemyList;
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
};
