/*
 * Builds the help overlay, which lists the keys and holds the display settings, and handles the
 * keys that open it. The constructor lays out everything once; after that only the inner page is
 * switched on and off. The buttons and keys change the window or the attribute marks directly, and
 * ShowDisplay then reads the values back into the labels, so the panel keeps no copy of any
 * setting.
 */
#include "app/HelpPanel.h"

#include <string>

#include "app/AttributeMark.h"
#include "app/SoundManager.h"
#include "app/Ui.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Text.h"

namespace {

constexpr eng::Vec2 kBoxSize{1120, 2000};
// Positions in the box count from its centre, so its top edge lies at -1000.
constexpr float kTop = -kBoxSize.y / 2;
constexpr float kRowHeight = 104;
// The chip spans -450 to -150; the action text, centred 480 further right and 560 wide, starts at
// -100.
constexpr float kKeyX = -300;
constexpr eng::Vec2 kKeyChip{300, 84};

struct KeyRow {
    const char* keys;
    const char* ja;
    const char* en;
};
// These rows are only text: a changed key here changes no binding. Their number also sets where
// the display section begins.
constexpr KeyRow kKeyRows[] = {
    {"Space", "バトルの一時停止・再開", "Pause or resume a battle"},
    {"Tab  1 2 4", "バトルの速さ", "Battle speed"},
    {"Esc", "とじる・バトル中はポーズ", "Close; pause in a battle"},
    {"Enter", "ダイアログのボタン", "A dialog's main button"},
    {"← → ↑ ↓", "キャラ詳細を切りかえ", "Browse character details"},
    {"F11", "フルスクリーン", "Fullscreen"},
    {"+  -", "UIの大きさ", "UI scale"},
    {"F1  ?", "このヘルプ", "This help"},
};

// Without a sound manager the panel works silently.
void PlaySystemSE(int index) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(index);
}

eng::WindowMemory& Window() { return *eng::App::Get().window; }

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

void Caption(eng::Node* box, const std::string& name, const std::string& text, float y) {
    ui::Label(box, name, text, {kBoxSize.x - 160, 80}, {0, y}, ui::kHeadingText, ui::palette::kPink,
              eng::TextAlign::Left);
}

}  // namespace

HelpPanel::HelpPanel() : eng::Node("HelpPanel") {
    // Hiding this inner page rather than the panel leaves the panel itself active, so it is still
    // there for the key that opens the help.
    auto* shown = Add<eng::Node>("page");
    ui::Cover(shown, "cover");
    auto* box = ui::DialogBox(shown, "box", kBoxSize, ui::Tr("キー操作と表示", "Keys and display"));
    ui::CloseButton(box, "closeButton", {kBoxSize.x / 2 - 90, kTop + 90}, [this] { SelfClose(); });
    BuildKeyRows(box);
    BuildDisplayRows(box);
    shown->SetActive(false);
    page = shown;
}

void HelpPanel::BuildKeyRows(eng::Node* box) {
    float y = kTop + 250;
    Caption(box, "keysCaption", ui::Tr("キー", "Keys"), y);
    int index = 0;
    for (const KeyRow& row : kKeyRows) {
        y += kRowHeight;
        // The number keeps the node names apart, from keyChip0 to keyChip7.
        const std::string n = std::to_string(index++);
        auto* chip = ui::Rect(box, "keyChip" + n, kKeyChip, {kKeyX, y}, ui::palette::kLemon);
        ui::MakeRounded(chip, ui::kChipRadius);
        ui::Label(chip, "keyText", row.keys, kKeyChip, {}, ui::kBodyText, ui::palette::kInk)->shrinkToFit = true;
        ui::Label(box, "keyAction" + n, ui::Tr(row.ja, row.en), {560, kRowHeight}, {kKeyX + 480, y}, ui::kBodyText,
                  ui::palette::kInk, eng::TextAlign::Left)
            ->shrinkToFit = true;
    }
}

void HelpPanel::BuildDisplayRows(eng::Node* box) {
    // Continues below the key rows: with eight of them the last lies at 82 and this caption at
    // 248.4. The last note then ends at about 907, inside the box's lower edge at 1000; one more
    // key row would push it past that edge, so the box or the spacing has to change with the
    // table.
    float y = kTop + 250 + kRowHeight * (std::size(kKeyRows) + 1.6f);
    Caption(box, "displayCaption", ui::Tr("表示", "Display"), y);
    y += kRowHeight * 1.3f;
    ui::Label(box, "fullscreenCaption", ui::Tr("フルスクリーン", "Fullscreen"), {440, kRowHeight}, {-260, y},
              ui::kBodyText, ui::palette::kInk, eng::TextAlign::Left);
    fullscreenButton = ui::Button(
        box, "fullscreenButton", "", {300, 110}, {300, y}, [this] { PressFullscreenButton(); },
        ui::ButtonStyle::Secondary);
    y += kRowHeight * 1.4f;
    ui::Label(box, "uiScaleCaption", ui::Tr("UIの大きさ", "UI scale"), {440, kRowHeight}, {-260, y}, ui::kBodyText,
              ui::palette::kInk, eng::TextAlign::Left);
    ui::Button(
        box, "uiScaleDownButton", "−", {110, 110}, {130, y}, [this] { ChangeUiScale(-1); }, ui::ButtonStyle::Secondary);
    uiScaleText = ui::Label(box, "uiScaleText", "", {220, kRowHeight}, {300, y}, ui::kHeadingText);
    ui::Button(
        box, "uiScaleUpButton", "+", {110, 110}, {470, y}, [this] { ChangeUiScale(+1); }, ui::ButtonStyle::Secondary);
    y += kRowHeight;
    ui::Label(box, "uiScaleNote", ui::Tr("ウィンドウの大きさが変わります", "Changes the size of the window"),
              {kBoxSize.x - 160, 70}, {0, y}, ui::kSmallText, ui::palette::kInkSoft);
    y += kRowHeight * 1.3f;
    ui::Label(box, "attributeMarksCaption", ui::Tr("属性マーク", "Attribute marks"), {440, kRowHeight}, {-260, y},
              ui::kBodyText, ui::palette::kInk, eng::TextAlign::Left)
        ->shrinkToFit = true;
    attributeMarksButton = ui::Button(
        box, "attributeMarksButton", "", {300, 110}, {300, y}, [this] { PressAttributeMarksButton(); },
        ui::ButtonStyle::Secondary);
    y += kRowHeight;
    ui::Label(box, "attributeMarksNote",
              ui::Tr("属性を色だけでなく形でも見分けます", "Tells the attributes apart by shape, not only by colour"),
              {kBoxSize.x - 160, 70}, {0, y}, ui::kSmallText, ui::palette::kInkSoft)
        ->shrinkToFit = true;
}

// Needs the three widgets from BuildDisplayRows, so it cannot run before the constructor has built
// them.
void HelpPanel::ShowDisplay() {
    ui::ButtonLabel(fullscreenButton.get())->text = OnOff(Window().Fullscreen());
    ui::ButtonLabel(attributeMarksButton.get())->text = OnOff(AttributeMark::Shown());
    uiScaleText->text = std::to_string(Window().UiScale()) + "%";
}

void HelpPanel::OpenPanel() {
    PlaySystemSE(0);
    // The labels start out empty, so they are filled before the page appears.
    ShowDisplay();
    page->SetActive(true);
}

void HelpPanel::SelfClose() {
    PlaySystemSE(1);
    page->SetActive(false);
}

void HelpPanel::PressFullscreenButton() {
    PlaySystemSE(0);
    Window().ToggleFullscreen();
    ShowDisplay();
}

void HelpPanel::ChangeUiScale(int steps) {
    PlaySystemSE(0);
    // No limit is applied here; the label shows whatever scale the window reports afterwards, even
    // if that differs from the one asked for.
    Window().SetUiScale(Window().UiScale() + steps * eng::WindowMemory::kUiScaleStep);
    ShowDisplay();
}

void HelpPanel::PressAttributeMarksButton() {
    PlaySystemSE(0);
    // SetShown does nothing without a preferences store, and the label then stays at OFF because
    // it is read back.
    AttributeMark::SetShown(!AttributeMark::Shown());
    ShowDisplay();
}

void HelpPanel::Update() {
    // Settings can change by other ways than these buttons, so an open page refreshes its labels
    // on each update.
    if (page->ActiveSelf()) ShowDisplay();
}

bool HelpPanel::OnKey(eng::Key key, const eng::Input&) {
    // Returns true for the keys it acts on and false for the rest. Escape and F11 stand in the
    // table above but are not handled here.
    switch (key) {
        case eng::Key::F1:
        case eng::Key::Question:
            // The same key opens and closes the page.
            if (page->ActiveSelf()) {
                SelfClose();
            } else {
                OpenPanel();
            }
            return true;
        case eng::Key::Plus:
        case eng::Key::Minus:
            // Works with the page closed too, so the scale can be changed without opening the
            // help.
            ChangeUiScale(key == eng::Key::Plus ? 1 : -1);
            return true;
        default:
            return false;
    }
}
