#include "battle/WarningPanel.h"

#include <cmath>

#include "app/Ui.h"
#include "engine/App.h"

WarningPanel::WarningPanel() : eng::Node("WarningPanel") {
    ui::Picture(this, "band", ui::Tr("UI/boss_warning", "UI/boss_warning_en"), {1242, 420}, {0, -200},
                ui::palette::kDanger.WithAlpha(0.85f));
    SetActive(false);
}

void WarningPanel::PanelInit() {
    shownTime_ = 0;
    SetActive(true);
}

void WarningPanel::Update() {
    shownTime_ += eng::App::Get().clock.deltaTime;
    alpha = 0.55f + 0.45f * std::abs(std::cos(shownTime_ * 3.5f));
    if (shownTime_ >= kShowTime) SelfClose();
}
