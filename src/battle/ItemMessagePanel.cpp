/*
 * Pops a message band in, holds it and fades it out, all computed in Update from the time since
 * ShowItemUseMessage last reset it.
 */
#include "battle/ItemMessagePanel.h"

#include <algorithm>

#include "app/Ui.h"
#include "combat/GameTime.h"
#include "data/BattleItem.h"

ItemMessagePanel::ItemMessagePanel(std::shared_ptr<const eng::TimeSource> clock)
    : eng::Node("ItemMessagePanel"), timeSource(std::move(clock)) {
    auto* band = ui::Panel(this, "band", {1000, 150}, {0, -380}, ui::palette::kLemon);
    band->raycastTarget = false;
    msg = ui::Label(band, "msg", "", {960, 130}, {}, ui::kHeadingText, ui::palette::kInk);
    SetActive(false);
}

void ItemMessagePanel::ShowItemUseMessage(const BattleItem& item) {
    msg->text = item.GetLocalizeItemNameAndUseMessage();
    // An item used while the band is still up starts the whole show over.
    shownTime_ = 0;
    SetActive(true);
}

void ItemMessagePanel::Update() {
    shownTime_ += GameDeltaTime(timeSource);
    const float in = std::min(1.0f, shownTime_ / 0.2f);
    scale = {0.8f + 0.2f * in, 0.8f + 0.2f * in};
    // The fade takes the last 0.4 of 1.8 seconds: at 1.6 alpha is 0.5.
    alpha = shownTime_ > kShowTime - 0.4f ? std::max(0.0f, (kShowTime - shownTime_) / 0.4f) : in;
    if (shownTime_ >= kShowTime) SelfClose();
}
