#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/Node.h"
#include "engine/Routine.h"

namespace eng {
class Image;
}
class BattleCharacter;
class BattleEffect;
class BattlePanel;
class BulletPool;
class DragImage;

// The slots of the battle, the range table and the attack item's bonus.
class BattleCharacterField : public eng::Node {
public:
    explicit BattleCharacterField(eng::Ref<BattlePanel> panel);
    ~BattleCharacterField() override;

    // Added to 1 in every unit's attack while the attack item is in effect.
    static inline float ADD_ATK_RATE_ITEM = 0;
    // Range by range class, as a diameter in layout units.
    static constexpr std::array<float, 5> ATK_RANGE_LIST = {250, 350, 460, 560, 750};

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
    void BuildSlots(const std::vector<eng::Vec2>& places, float slotSize);

private:
    eng::Routine ItemAtkRateTimer(float time);
};
