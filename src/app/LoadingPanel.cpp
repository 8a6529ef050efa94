#include "app/LoadingPanel.h"

#include "app/Ui.h"
#include "engine/App.h"

LoadingPanel::LoadingPanel() : eng::Node("LoadingPanel") {
    ui::Cover(this, "cover", ui::palette::kShade);
    auto* box = ui::Panel(this, "box", {640, 300}, {}, ui::palette::kPanel);
    ui::Label(box, "loadingText", ui::Tr("通信中…", "Loading…"), {600, 100}, {0, -40}, ui::kHeadingText);
    for (int i = 0; i < 3; ++i) {
        auto* dot = ui::Rect(box, "dot" + std::to_string(i), {36, 36}, {(i - 1) * 80.0f, 70}, ui::palette::kPink);
        ui::MakeRounded(dot, 18);
    }
    SetActive(false);
}

void LoadingPanel::Show() {
    // A new opening replaces the timer of an earlier one, so a cover meant to stay is never
    // closed by a stale timer.
    timer_.Stop();
    SetActive(true);
}

void LoadingPanel::PanelInit() { Show(); }

void LoadingPanel::PanelInit(float t) {
    waitTime = t;
    Show();
    timer_ = StartHeldRoutine(CloseLater());
}

void LoadingPanel::PanelInit(std::function<void()> cb) {
    callback = std::move(cb);
    Show();
    timer_ = StartHeldRoutine(CloseLater());
}

eng::Routine LoadingPanel::CloseLater() {
    co_await eng::Wait(waitTime);
    SelfClose();
}

void LoadingPanel::SelfClose() {
    // Hidden first, so the handler may show the cover again.
    SetActive(false);
    if (callback) {
        auto handler = std::move(callback);
        callback = nullptr;
        handler();
    }
}
