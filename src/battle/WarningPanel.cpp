#include "battle/WarningPanel.h"

#include <cmath>

#include "app/Ui.h"
#include "engine/App.h"

WarningPanel::WarningPanel() : eng::Node("WarningPanel") {
    auto* band = ui::Rect(this, "band", {1242, 260}, {0, -150}, ui::palette::kDanger.WithAlpha(0.85f));
    ui::Label(band, "warningText", "WARNING", {1200, 150}, {0, -30}, 130, eng::Color::White());
    ui::Label(band, "subText", ui::Tr("ボスがせまっています！", "A boss is coming!"), {1200, 80}, {0, 75},
              ui::kHeadingText, eng::Color::White());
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
