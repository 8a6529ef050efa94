/*
 * Covers the screen with a title, a random tip and a progress bar, then hands control to a
 * callback. PanelInit sets the texts and the speed and starts the Progress routine, which widens
 * the bar each frame, fires the callback behind the cover and hides the panel a frame later.
 * Missing tips leave the tip box empty.
 */
#include "app/TranditionPanel.h"

#include "app/Ui.h"
#include "data/LayoutData.h"
#include "engine/App.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace {
constexpr eng::Vec2 kTrack{960, 56};
}

TranditionPanel::TranditionPanel() : eng::Node("TranditionPanel") {
    ui::Background(this, "background", "Background/home")->raycastTarget = true;
    auto* mascot = ui::Picture(this, "mascot", "CharacterImage/chara_000", {360, 360}, {0, -420}, ui::palette::kPink);
    mascot->color.a = mascot->sprite ? 1.0f : 0.35f;
    titleText = ui::Label(this, "titleText", "", {1100, 120}, {0, -120}, ui::kHeadingText, ui::palette::kInk);
    auto* track = ui::Rect(this, "track", kTrack, {0, 20}, ui::palette::kFrame);
    ui::MakeRounded(track, static_cast<int>(kTrack.y / 2));
    track->clip = true;
    auto* fill = ui::Rect(track, "bar", kTrack, {-kTrack.x / 2, 0}, ui::palette::kPink);
    // The pivot is on the left edge, so scaling x from 0 fills the bar rightwards. The track clips
    // the part beyond full width.
    fill->pivot = {0, 0.5f};
    fill->scale = {0, 1};
    ui::MakeRounded(fill, static_cast<int>(kTrack.y / 2));
    bar = fill;
    auto* tipPanel = ui::Panel(this, "tipPanel", {1080, 440}, {0, 560}, ui::palette::kPanel);
    auto* chip = ui::Rect(tipPanel, "tipChip", {180, 64}, {-390, -160}, ui::palette::kLemon);
    ui::MakeRounded(chip, 32);
    ui::Label(chip, "tipLabel", "TIPS", {180, 64}, {}, ui::kSmallText, ui::palette::kInk);
    discText = ui::Paragraph(tipPanel, "discText", "", {960, 280}, {0, 50}, ui::kBodyText, ui::palette::kInk);
    LoadTips();
    SetActive(false);
}

void TranditionPanel::LoadTips() {
    try {
        const LayoutData& layout = LayoutData::Get();
        discList = layout.discList;
        discList_en = layout.discList_en;
    } catch (const LayoutError& e) {
        // The transition still works without tips.
        eng::Log::Warning(e.what());
    }
}

void TranditionPanel::PanelInit(float waitTime, std::string titleString, std::function<void()> c) {
    callback = std::move(c);
    if (titleText) titleText->text = std::move(titleString);
    const auto& tips = ui::IsJapanese() ? discList : discList_en;
    if (discText) {
        discText->text = tips.empty() ? "" : tips[eng::App::Get().random.Range(0, static_cast<int>(tips.size()))];
    }
    progress = 0;
    vec = {0, 1};
    // A wait of 2 s gives 0.5 per second, so the bar is full after 2 s and ends at 1.1 after 2.2
    // s. With no wait the speed is 1100 per second, and a single frame of 1 ms or more is enough.
    speed = waitTime > 0 ? 1.0f / waitTime : kEndScale * 1000;
    if (bar) bar->scale = vec;
    SetActive(true);
    progressRoutine_ = StartHeldRoutine(Progress());
}

eng::Routine TranditionPanel::Progress() {
    while (vec.x < kEndScale) {
        vec.x += speed * eng::App::Get().clock.deltaTime;
        if (bar) bar->scale = vec;
        co_await eng::NextFrame();
    }
    // The callback runs while the panel is still shown, so the change of screen stays hidden until
    // the next frame.
    CallBackCheck();
    co_await eng::NextFrame();
    SetActive(false);
}

void TranditionPanel::CallBackCheck() {
    if (!callback) return;
    // Emptying the member first means the handler runs once, even if this is called again from
    // inside it.
    auto handler = std::move(callback);
    callback = nullptr;
    handler();
}
