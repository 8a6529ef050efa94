#pragma once

#include "engine/Node.h"

namespace eng {
class Text;
}
struct BattleItem;

// Announces the item just used, for a moment.
class ItemMessagePanel : public eng::Node {
public:
    ItemMessagePanel();

    static constexpr float kShowTime = 1.8f;

    eng::Ref<eng::Text> msg;

    void ShowItemUseMessage(const BattleItem& item);
    void SelfClose() { SetActive(false); }
    void Update() override;

private:
    float shownTime_ = 0;
};
