/*
 * Asks the player to agree to the terms and the privacy policy before the game starts. The
 * constructor builds the main box and two scrollable pages and leaves them hidden; a caller has to
 * activate the panel to show it. The page buttons switch between the two pages, and one shared
 * handler closes them. The start button records the agreement in SaveData, asks for the Home scene
 * and saves, while closing the panel leaves the record untouched.
 */
#include "scenes/DouiPanel.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/SaveData.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

namespace {

// Does nothing without a SoundManager. The open and start handlers pass 0, the close handlers 1.
void PlaySystemSE(int index) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(index);
}

// Both languages carry the same five articles, so a change to one wording needs the same change in
// the other. The text is fetched once, when the constructor builds the page.
std::string KiyakuText() {
    return ui::Tr(
        "第1条（適用）\nこの規約は、ふわりん工房が提供するゲーム「ふわりんディフェンス」の利用に関する条件を定めるもの"
        "です。\n\n"
        "第2条（アカウント）\nプレイヤーの名前とプレイヤーIDは、ランキングとデータ引き継ぎのためにサーバーに保存されま"
        "す。\n\n"
        "第3条（禁止事項）\n不正な手段でデータを書き換えること、他のプレイヤーになりすますこと、サーバーに過度な負荷を"
        "かけることを禁止します。\n\n"
        "第4条（データ）\n端末の故障や削除で失われたデータは復元できない場合があります。大切なデータは引き継ぎコードで"
        "守ってください。\n\n"
        "第5条（変更）\nこの規約は予告なく変更されることがあります。",
        "1. Scope\nThese terms govern the use of the game Fuwarin Defense by Fuwarin Studio.\n\n"
        "2. Account\nYour player name and player ID are stored on our server for the ranking and the take-over of "
        "data.\n\n"
        "3. Prohibited acts\nAltering data by illegitimate means, pretending to be another player and putting "
        "excessive "
        "load on the server are prohibited.\n\n"
        "4. Data\nData lost with a broken or wiped device may not be recoverable. Protect it with a take-over code.\n\n"
        "5. Changes\nThese terms may change without notice.");
}

// As with the terms, the two wordings list the same points and have to be kept in step, also with
// what the game really sends.
std::string PuraporiText() {
    return ui::Tr(
        "ふわりん工房は、ゲームの提供に必要な範囲で次の情報を扱います。\n\n"
        "・プレイヤーの名前、プレイヤーID、ランク、所持通貨、編成\n・端末の言語設定\n・引き継ぎのために送られたセーブデ"
        "ータ\n\n"
        "これらはランキングの表示とデータ引き継ぎのためだけに使い、第三者に渡すことはありません。"
        "引き継ぎパスワードは暗号化して保存します。",
        "Fuwarin Studio handles the following information only as far as the game needs it:\n\n"
        "- your player name, player ID, rank, currencies and deck\n- the language setting of your device\n"
        "- save data you upload for a take-over\n\n"
        "We use it only to show the ranking and to take your data over, and never hand it to third parties. "
        "Take-over passwords are stored hashed.");
}

}  // namespace

DouiPanel::DouiPanel() : eng::Node("DouiPanel") {
    ui::Cover(this, "cover", ui::palette::kShade);
    auto* box = ui::DialogBox(this, "box", {1100, 1300}, ui::Tr("はじめに", "Before you start"));
    ui::CloseButton(box, "closeButton", {460, -560}, [this] { SelfClose(); });
    ui::Paragraph(box, "guide",
                  ui::Tr("「利用規約」と「プライバシーポリシー」をお読みいただき、同意のうえでゲームを始めてください。",
                         "Please read the terms of use and the privacy policy, and start the game if you agree."),
                  {940, 300}, {0, -300}, ui::kBodyText);
    ui::Button(
        box, "kiyakuButton", ui::Tr("利用規約", "Terms of use"), {760, 130}, {0, -40}, [this] { OpenKiyaku(); },
        ui::ButtonStyle::Secondary);
    ui::Button(
        box, "puraporiButton", ui::Tr("プライバシーポリシー", "Privacy policy"), {760, 130}, {0, 130},
        [this] { OpenPurapori(); }, ui::ButtonStyle::Secondary);
    auto* start = ui::Button(box, "startButton", ui::Tr("同意してはじめる", "Agree and start"), {760, 160}, {0, 420},
                             [this] { PressPuraporiStartButton(); });
    // Enter agrees and starts, just as pressing the button does.
    start->BindKey(eng::Key::Enter);
    // The pages are children of this panel and get their text here; OpenKiyaku and OpenPurapori
    // only switch them on and off.
    kiyakuPanel = BuildPage("kiyakuPanel", ui::Tr("利用規約", "Terms of use"), KiyakuText());
    puraporiPanel = BuildPage("puraporiPanel", ui::Tr("プライバシーポリシー", "Privacy policy"), PuraporiText());
    SetActive(false);
}

// Builds one hidden page with a title, a scrolling body and a close button, and returns the node
// for the caller to keep. The page belongs to this panel through Add.
eng::Node* DouiPanel::BuildPage(const char* name, const std::string& title, const std::string& body) {
    auto* page = Add<eng::Node>(name);
    auto* box = ui::DialogBox(page, "box", {1140, 1900}, title);
    auto* scroll = box->Add<eng::ScrollView>("scroll");
    // The view is 1560 high around -10, so it ends at 770; the close button around 850 starts at
    // 785. A taller view would run under the button.
    scroll->size = {1000, 1560};
    scroll->position = {0, -10};
    // The body is given a fixed height of 2400, and the content below has the same number. Against
    // a view of 1560 that leaves 840 to scroll. A much longer text needs both numbers raised
    // together.
    auto* text = ui::Paragraph(scroll->Content(), "bodyText", body, {1000, 2400}, {}, ui::kBodyText);
    // A pivot at the top edge makes the text hang down from its position instead of spreading to
    // both sides of it.
    text->pivot = {0.5f, 0};
    scroll->Content()->size = {1000, 2400};
    // Both pages use CloseChild, so the handler need not know which one is open.
    auto* close = ui::Button(
        box, "closeButton", ui::Tr("とじる", "Close"), {420, 130}, {0, 850}, [this] { CloseChild(); },
        ui::ButtonStyle::Neutral);
    close->BindKey(eng::Key::Escape);
    page->SetActive(false);
    return page;
}

// The flag is set before Save, so the stored record holds the agreement when Home comes up.
void DouiPanel::PressPuraporiStartButton() {
    PlaySystemSE(0);
    SaveData& save = SaveData::Instance();
    save.titleDouiBoolInt = true;
    // The scene changes at the end of the frame, so the record is saved before Home starts.
    eng::App::Get().scenes->LoadScene("Home");
    save.Save();
}

void DouiPanel::OpenKiyaku() {
    PlaySystemSE(0);
    // Opening one page closes the other, so the two do not lie on top of each other.
    ui::SetActive(kiyakuPanel.get(), true);
    ui::SetActive(puraporiPanel.get(), false);
}

void DouiPanel::OpenPurapori() {
    PlaySystemSE(0);
    ui::SetActive(puraporiPanel.get(), true);
    ui::SetActive(kiyakuPanel.get(), false);
}

// Switches off both pages, which does no harm to the one already hidden, and returns to the main
// box.
void DouiPanel::CloseChild() {
    PlaySystemSE(1);
    ui::SetActive(kiyakuPanel.get(), false);
    ui::SetActive(puraporiPanel.get(), false);
}

// Leaves without setting titleDouiBoolInt, so closing does not count as agreeing.
void DouiPanel::SelfClose() {
    PlaySystemSE(1);
    SetActive(false);
}
