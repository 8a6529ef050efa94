/*
 * Puts a yes-or-no question and runs an action if the answer is yes. Ask fills in the texts,
 * stores the action and shows the panel; PressYes hides it and runs the action, while PressNo
 * hides it and drops the action.
 */
#include "app/ConfirmPanel.h"

#include <utility>

#include "app/SoundManager.h"
#include "app/Ui.h"

ConfirmPanel::ConfirmPanel(std::string name, std::string title) : eng::Node(std::move(name)) {
    ui::Cover(this, "cover", ui::palette::kShade);
    auto* box = ui::DialogBox(this, "box", {980, 820}, std::move(title));
    messageText = ui::Paragraph(box, "messageText", "", {840, 420}, {0, -60}, ui::kBodyText);
    noButton = ui::Button(
        box, "noButton", ui::Tr("やめる", "Cancel"), {400, 130}, {-220, 300}, [this] { PressNo(); },
        ui::ButtonStyle::Neutral);
    yesButton = ui::Button(
        box, "yesButton", "", {400, 130}, {220, 300}, [this] { PressYes(); }, ui::ButtonStyle::Danger);
    noButton->BindKey(eng::Key::Escape);
    yesButton->BindKey(eng::Key::Enter);
    SetActive(false);
}

void ConfirmPanel::Ask(std::string message, std::string yesCaption, std::function<void()> onYes) {
    messageText->text = std::move(message);
    if (eng::Text* caption = ui::ButtonLabel(yesButton.get())) caption->text = std::move(yesCaption);
    // A question asked over an unanswered one replaces its action.
    onYes_ = std::move(onYes);
    SetActive(true);
}

void ConfirmPanel::PressYes() {
    SetActive(false);
    // The panel is hidden and onYes_ emptied before the action runs, so the action can call Ask
    // itself without losing the new question.
    if (onYes_) std::exchange(onYes_, nullptr)();
}

void ConfirmPanel::PressNo() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(1);
    onYes_ = nullptr;
    SetActive(false);
}
