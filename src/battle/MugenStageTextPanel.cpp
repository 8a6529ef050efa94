/*
 * Unfolds a stage banner, holds it and fades it out. PanelInit sets the text and restarts the
 * time, and Update derives scale and alpha from that time until the banner closes itself.
 */
#include "battle/MugenStageTextPanel.h"

#include <algorithm>
#include <string>

#include "app/Ui.h"
#include "combat/GameTime.h"

MugenStageTextPanel::MugenStageTextPanel(std::shared_ptr<const eng::TimeSource> clock)
    : eng::Node("MugenStageTextPanel"), timeSource(std::move(clock)) {
    auto* band = ui::Picture(this, "band", "UI/mugen_banner", {1100, 220}, {0, -200}, ui::palette::kLavender);
    mugenStageText = ui::Label(band, "mugenStageText", "", {1200, 160}, {}, ui::kTitleText, eng::Color::White());
    mugenStageText->outline = 6;
    mugenStageText->outlineColor = ui::palette::kInk;
    SetActive(false);
}

void MugenStageTextPanel::PanelInit(int stageNum) {
    mugenStageText->text = ui::IsJapanese() ? "無限第" + std::to_string(stageNum) + "ステージ"
                                            : "Infinity " + std::to_string(stageNum) + " stage";
    shownTime_ = 0;
    SetActive(true);
}

void MugenStageTextPanel::Update() {
    shownTime_ += GameDeltaTime(timeSource);
    const float in = std::min(1.0f, shownTime_ / 0.3f);
    // Only the height grows, so the banner opens like a blind: half height at 0.15 seconds.
    scale = {1, in};
    // Full until 2.5 seconds, then down to 0 at 3; at 2.75 it is 0.5.
    alpha = shownTime_ > kShowTime - 0.5f ? std::max(0.0f, (kShowTime - shownTime_) / 0.5f) : 1.0f;
    if (shownTime_ >= kShowTime) SelfClose();
}
