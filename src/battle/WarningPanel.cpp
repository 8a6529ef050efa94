/*
 * Blinks a picture on the battle's clock from PanelInit until the show time has passed.
 */
#include "battle/WarningPanel.h"

#include <cmath>

#include "app/Ui.h"
#include "combat/GameTime.h"

WarningPanel::WarningPanel(std::shared_ptr<const eng::TimeSource> clock)
    : eng::Node("WarningPanel"), timeSource(std::move(clock)) {
    ui::Picture(this, "band", ui::Tr("UI/boss_warning", "UI/boss_warning_en"), {1242, 420}, {0, -200},
                ui::palette::kDanger.WithAlpha(0.85f));
    SetActive(false);
}

void WarningPanel::PanelInit() {
    shownTime_ = 0;
    SetActive(true);
}

void WarningPanel::Update() {
    shownTime_ += GameDeltaTime(timeSource);
    // The absolute cosine keeps alpha between 0.55 and 1, with full brightness at time 0.
    alpha = 0.55f + 0.45f * std::abs(std::cos(shownTime_ * 3.5f));
    if (shownTime_ >= kShowTime) SelfClose();
}
