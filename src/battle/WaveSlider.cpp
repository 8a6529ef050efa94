/*
 * Moves a marker and a fill together from one position, progressPos, which Update advances towards
 * the field's wave progress and PlaceMarker applies to both.
 */
#include "battle/WaveSlider.h"

#include <algorithm>

#include "app/Ui.h"
#include "battle/BattleEnemyField.h"

WaveSlider::WaveSlider(eng::Ref<BattleEnemyField> field, float width)
    : eng::Node("waveSlider"), battleEnemyField(std::move(field)) {
    size = {width, 40};
    auto* track = ui::Panel(this, "myRect", {width, 22}, {}, ui::palette::kFrame, 11);
    track->raycastTarget = false;
    myRect = track;
    auto* fill = ui::Rect(this, "fill", {width, 22}, {}, ui::palette::kPink);
    ui::MakeRounded(fill, 11);
    fill->fillAmount = 0;
    fill_ = fill;
    auto* marker = ui::Picture(this, "childRect", "UI/page_dot", {46, 46}, {}, ui::palette::kPink);
    marker->color = ui::palette::kPink;
    childRect = marker;
}

void WaveSlider::SliderInit() {
    SetActive(true);
    // Positions count from the bar's centre, so minus half the width is its left end and an empty
    // fill.
    progressPos = {-0.5f * myRect->size.x, 0};
    PlaceMarker();
}

void WaveSlider::PlaceMarker() {
    childRect->position = progressPos;
    const float width = myRect->size.x;
    fill_->fillAmount = std::clamp((progressPos.x + 0.5f * width) / width, 0.0f, 1.0f);
}

void WaveSlider::Update() {
    const float p = battleEnemyField->GetWaveProgress();
    if (p <= 0) return;
    const float width = myRect->size.x;
    const float target = p * width - 0.5f * width;
    // The marker moves only rightwards. On a bar 400 wide, progress 0.25 gives target -100, and a
    // marker at -102 stops there instead of reaching -99.1.
    if (progressPos.x < target) progressPos.x = std::min(target, progressPos.x + kGlideStep);
    PlaceMarker();
}
