/*
 * Shows text in a window that covers the screen with one large button, so a tap anywhere, Enter or
 * Escape moves it on. A list goes to talkText page by page and a single message goes to msgText;
 * ResetWindow clears both before either is filled. Closing runs the pending callback once.
 */
#include "app/TextWindowPanel.h"

#include "app/Ui.h"
#include "engine/Button.h"
#include "engine/CanvasFill.h"
#include "engine/Text.h"

TextWindowPanel::TextWindowPanel() : eng::Node("TextWindowPanel") {
    auto* boxButton = ui::Button(this, "boxButton", "", ui::kScreen * 3, {}, [this] { PressBoxButton(); });
    boxButton->sprite = nullptr;
    boxButton->color = ui::palette::kShade;
    boxButton->pressedTint = eng::Color::White();
    boxButton->drawWhenEmpty = true;
    boxButton->Add<eng::CanvasFill>();
    boxButton->BindKey(eng::Key::Enter);
    boxButton->BindKey(eng::Key::Escape);
    auto* box = ui::Framed(this, "box", "UI/text_window", 80, {1160, 640}, {0, 520});
    talkText = ui::Paragraph(box, "talkText", "", {1000, 460}, {0, -30}, ui::kBodyText);
    msgText = ui::Label(box, "msgText", "", {1000, 460}, {0, -30}, ui::kBodyText);
    msgText->wrap = true;
    ui::Label(box, "nextMark", "▼", {80, 60}, {480, 250}, ui::kSmallText, ui::palette::kPink);
    SetActive(false);
}

void TextWindowPanel::ResetWindow() {
    gotTalkList.reset();
    if (talkText) talkText->text.clear();
    if (msgText) msgText->text.clear();
    count = 0;
    SetActive(true);
}

void TextWindowPanel::ShowText(std::vector<std::string> talkList) {
    ResetWindow();
    ui::SetActive(talkText.get(), true);
    ui::SetActive(msgText.get(), false);
    gotTalkList = std::move(talkList);
    if (gotTalkList->empty()) {
        // An empty list closes the window at once, which also runs a callback set by
        // ShowText_CallBack before that call returns.
        SelfClose();
        return;
    }
    if (talkText) talkText->text = gotTalkList->front();
    count = 1;
}

void TextWindowPanel::ShowText_CallBack(std::vector<std::string> talkList, std::function<void()> callback) {
    myCallBack = std::move(callback);
    ShowText(std::move(talkList));
}

void TextWindowPanel::ShowMsgText(std::string msg) {
    ResetWindow();
    ui::SetActive(talkText.get(), false);
    ui::SetActive(msgText.get(), true);
    if (msgText) msgText->text = std::move(msg);
}

void TextWindowPanel::PressBoxButton() {
    // count is the index of the next page. With three pages, ShowText leaves it at 1, two presses
    // show the rest and bring it to 3, and the third press closes. A single message has no list,
    // so its first press closes.
    if (gotTalkList && count < static_cast<int>(gotTalkList->size())) {
        if (talkText) talkText->text = (*gotTalkList)[count];
        count += 1;
        return;
    }
    SelfClose();
}

void TextWindowPanel::SelfClose() {
    SetActive(false);
    if (myCallBack) {
        // The handler is taken out before it runs, so it may open the window again with a new
        // callback that is not wiped here.
        auto handler = std::move(myCallBack);
        myCallBack = nullptr;
        handler();
    }
}
