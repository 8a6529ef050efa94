/*
 * Builds the pause box and moves the battle between running, paused and given up. PanelInit halts
 * it through two switches on the battle panel, isBattleNow and the time scale, and SelfClose sets
 * both back. Retiring goes through the confirm panel, whose callback opens the result as a defeat.
 */
#include "battle/BattleStopPanel.h"

#include "app/ConfirmPanel.h"
#include "app/Ui.h"
#include "battle/BattlePanel.h"
#include "battle/BattleResultPanel.h"
#include "engine/Button.h"

BattleStopPanel::BattleStopPanel(eng::Ref<BattlePanel> panel)
    : eng::Node("BattleStopPanel"), battlePanel(std::move(panel)) {
    ui::Cover(this, "cover");
    auto* box = ui::Panel(this, "box", {820, 640}, {0, -80});
    ui::Label(box, "title", ui::Tr("ポーズ", "PAUSE"), {700, 120}, {0, -210}, ui::kTitleText, ui::palette::kInk);
    auto* resume =
        ui::Button(box, "resumeButton", ui::Tr("つづける", "Resume"), {560, 140}, {0, -20}, [this] { SelfClose(); });
    resume->BindKey(eng::Key::Space);
    resume->BindKey(eng::Key::Escape);
    resume->BindKey(eng::Key::Enter);
    ui::Button(
        box, "retireButton", ui::Tr("リタイア", "Retire"), {560, 140}, {0, 170}, [this] { PressRetire(); },
        ui::ButtonStyle::Danger);
    retireConfirmPanel = Add<ConfirmPanel>("retireConfirmPanel", ui::Tr("リタイア", "Retire"));
    SetActive(false);
}

void BattleStopPanel::PanelInit() {
    battlePanel->PlaySystemSE(0);
    battlePanel->isBattleNow = false;
    battlePanel->SetTimeScale(0);
    SetActive(true);
}

void BattleStopPanel::SelfClose() {
    battlePanel->PlaySystemSE(1);
    // The speed comes from the battle's setup, not from the clock, which reads 0 by now; a battle
    // at speed 4 resumes at 4.
    battlePanel->SetTimeScale(static_cast<float>(battlePanel->setup.gameTimeScale));
    battlePanel->isBattleNow = true;
    SetActive(false);
}

void BattleStopPanel::PressRetire() {
    battlePanel->PlaySystemSE(0);
    retireConfirmPanel->Ask(
        ui::Tr("リタイアしますか？\nこのバトルは敗北になります。", "Retire from this battle?\nIt counts as a defeat."),
        ui::Tr("リタイア", "Retire"), [this] { PressLoseEnd(); });
}

void BattleStopPanel::PressLoseEnd() {
    // The pause left the clock at 0, so it is started again at normal speed, whatever the battle
    // speed was. This method leaves isBattleNow off, as no fighting should resume.
    battlePanel->SetTimeScale(1);
    battlePanel->battleResultPanel->PanelInit(false);
    SetActive(false);
}
