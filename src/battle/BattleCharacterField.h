#pragma once

#include <array>
#include <memory>
#include <vector>

#include "battle/BattleCharacter.h"
#include "combat/BattleCharacterStatus.h"
#include "engine/Node.h"
#include "engine/Routine.h"

namespace eng {
class Image;
}
class BattleEffect;
class BattlePanel;
class BulletPool;
class DragImage;

// The slots of the battle, the range table and the attack item's bonus.
class BattleCharacterField : public eng::Node {
public:
    explicit BattleCharacterField(eng::Ref<BattlePanel> panel);
    ~BattleCharacterField() override;

    // Range by range class, as a diameter in layout units.
    static constexpr std::array<float, 5> ATK_RANGE_LIST = BattleCharacterStatus::ATK_RANGE_LIST;

    eng::Ref<DragImage> dragImage;
    eng::Ref<eng::Image> hainImage;
    std::vector<eng::Ref<BattleCharacter>> battleCharacters;
    eng::Ref<BulletPool> bulletPool;
    eng::Ref<eng::Node> effectParent;
    std::unique_ptr<BattleEffect> fusionEffect;

    eng::Ref<BattlePanel> battlePanel;

    void PanelInit();
    void CreateCharacter(int saveNum, int fieldNum);
    int GetEmptyFieldNumber() const;
    static float GetAtkRange(int atkRangeNum) { return ATK_RANGE_LIST[atkRangeNum]; }
    void SetAddItemAtkRate(float rate, float time);
    void CreateFusionEffect(const eng::Node& pos);

    // Builds the slots at the layout's places; called once by the battle screen.
    void BuildSlots(const std::vector<eng::Vec2>& places, float slotSize, const BattleCharacter::Services& services);

private:
    eng::Routine ItemAtkRateTimer(float time);
};
