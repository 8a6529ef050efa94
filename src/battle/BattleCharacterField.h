#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "battle/BattleCharacter.h"
#include "combat/BattleCharacterStatus.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Routine.h"

namespace eng {
class Image;
}
class BattleContext;
class BattleEffect;
class BulletPool;
class DragImage;
struct BattleModifiers;

// The slots of the battle, the range table and the attack item's bonus.
class BattleCharacterField : public eng::Node {
public:
    // What the slots' field uses of the battle.
    struct Services {
        // The character table a summon takes its row from.
        BattleContext* context = nullptr;
        BattleModifiers* modifiers = nullptr;
        std::shared_ptr<const eng::TimeSource> clock;
        // A unit was summoned or sold: the supporters' bonuses are counted again.
        std::function<void()> unitsChanged;
    };
    explicit BattleCharacterField(Services services);
    ~BattleCharacterField() override;

    // Range by range class, as a diameter in layout units.
    static constexpr std::array<float, 5> ATK_RANGE_LIST = BattleCharacterStatus::ATK_RANGE_LIST;

    eng::Ref<DragImage> dragImage;
    eng::Ref<eng::Image> hainImage;
    std::vector<eng::Ref<BattleCharacter>> battleCharacters;
    eng::Ref<BulletPool> bulletPool;
    eng::Ref<eng::Node> effectParent;
    std::unique_ptr<BattleEffect> fusionEffect;

    void PanelInit();
    void CreateCharacter(int saveNum, int fieldNum);
    // A unit dropped on the sale area leaves its slot.
    void Sell(BattleCharacter& slot);
    // The fusion item: one level up for each of the first `count` slots.
    void FusionLevelUpFirst(int count);
    int GetEmptyFieldNumber() const;
    static float GetAtkRange(int atkRangeNum) { return ATK_RANGE_LIST[atkRangeNum]; }
    void SetAddItemAtkRate(float rate, float time);
    void CreateFusionEffect(const eng::Node& pos);

    // Builds the slots at the layout's places; called once by the battle screen.
    void BuildSlots(const std::vector<eng::Vec2>& places, float slotSize, const BattleCharacter::Services& services);

private:
    eng::Routine ItemAtkRateTimer(float time);

    Services services_;
};
