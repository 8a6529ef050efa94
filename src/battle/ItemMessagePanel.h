#pragma once

#include <memory>

#include "engine/Clock.h"
#include "engine/Node.h"

namespace eng {
class Text;
}
struct BattleItem;

// Announces the item just used, for a moment.
class ItemMessagePanel : public eng::Node {
public:
    explicit ItemMessagePanel(std::shared_ptr<const eng::TimeSource> clock = nullptr);

    // The battle's clock, which paces the panel.
    std::shared_ptr<const eng::TimeSource> timeSource;

    static constexpr float kShowTime = 1.8f;

    eng::Ref<eng::Text> msg;

    void ShowItemUseMessage(const BattleItem& item);
    void SelfClose() { SetActive(false); }
    void Update() override;

private:
    float shownTime_ = 0;
};
