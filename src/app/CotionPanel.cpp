/*
 * Shows a message box that PanelInit fills and opens and SelfClose hides. A further PanelInit
 * while it is open replaces the text, so messages do not queue.
 */
#include "app/CotionPanel.h"

#include "app/Ui.h"
#include "engine/Button.h"

CotionPanel::CotionPanel() : eng::Node("CotionPanel") {
    ui::Cover(this, "cover", ui::palette::kShade);
    auto* box = ui::Panel(this, "box", {960, 560}, {}, ui::palette::kPanel);
    auto* badge = ui::Rect(box, "badge", {120, 120}, {0, -200}, ui::palette::kLemon);
    ui::MakeRounded(badge, 60);
    ui::Label(badge, "mark", "!", {120, 120}, {}, ui::kTitleText, ui::palette::kInk);
    cotionText = ui::Label(box, "cotionText", "", {860, 220}, {0, -20}, ui::kBodyText);
    cotionText->wrap = true;
    auto* ok = ui::Button(box, "closeButton", "OK", {400, 130}, {0, 180}, [this] { SelfClose(); });
    // There is only one way to answer, so both keys press the same button.
    ok->BindKey(eng::Key::Enter);
    ok->BindKey(eng::Key::Escape);
    SetActive(false);
}

void CotionPanel::PanelInit(std::string t) {
    if (cotionText) cotionText->text = std::move(t);
    SetActive(true);
}

void CotionPanel::SelfClose() { SetActive(false); }
