/*
 * Builds the settings dialog in code and ties its sliders and buttons to the save record, the
 * sound manager and other panels. The constructor lays out the box and its sub-panels once and
 * leaves them hidden; PanelInit copies the stored volumes into the sliders and shows the dialog.
 * Moving a slider changes the shared SaveData and the sound at once, but this class calls Save
 * only when the dialog closes. Sharing and the take-over are handed to panels that live outside
 * this one, so those buttons do nothing while their target is missing.
 */
#include "online/SettingPanel.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/GameSettings.h"
#include "data/SaveData.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "online/SaveFilePanel.h"
#include "online/TakeOverPanel.h"

namespace {

// Upper end of both sliders; the record keeps the two volumes as whole numbers on this scale from
// 0 to 10.
constexpr int kMaxVolume = 10;

// Sound is optional: without a SoundManager the call is dropped and the panel works in silence. In
// this panel opening passes 0 and closing passes 1.
void PlaySystemSE(int index) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(index);
}

// Null when either Home or its overlays are missing, so a caller has to test the result.
HomeUIMaster* Overlays() {
    HomeMaster* home = HomeMaster::s_HomeMaster.get();
    return home ? home->homeUIMaster.get() : nullptr;
}

// The value label is a child of the slider under the fixed name "valueText", which ShowValue looks
// up; the two names must stay the same. Its text starts empty and is filled by ShowValue.
eng::Slider* VolumeRow(eng::Node* box, const char* name, const std::string& caption, float y) {
    ui::Label(box, std::string(name) + "Caption", caption, {260, 100}, {-360, y}, ui::kBodyText, ui::palette::kInk,
              eng::TextAlign::Left);
    auto* slider = ui::Slider(box, name, 0, kMaxVolume, {520, 36}, {90, y});
    ui::Label(slider, "valueText", "", {100, 100}, {340, 0}, ui::kBodyText, ui::palette::kPink, eng::TextAlign::Right);
    return slider;
}

// The cast drops any fraction, so 7.9 shows as 7. The setters store the value with the same cast,
// which keeps the number on show equal to the one in the record.
void ShowValue(eng::Slider* slider) {
    if (!slider) return;
    if (auto* label = slider->FindAs<eng::Text>("valueText"))
        label->text = std::to_string(static_cast<int>(slider->Value()));
}

}  // namespace

SettingPanel::SettingPanel() : eng::Node("SettingPanel") {
    ui::Cover(this, "cover", ui::palette::kShade);
    // The take-over button shows only in Japanese; without it the dialog is shorter.
    const float height = ui::IsJapanese() ? 1440 : 1260;
    // Positions count from the box's centre with y growing downwards, so the top edge is negative:
    // -720 for a height of 1440, -630 for 1260. Rows are placed from it and keep their distance to
    // the upper edge in both layouts.
    const float top = -height / 2;
    auto* box = ui::DialogBox(this, "box", {1120, height}, ui::Tr("設定", "Settings"));
    ui::CloseButton(box, "closeButton", {470, top + 90}, [this] { SelfClose(); });
    bgmSlider = VolumeRow(box, "bgmSlider", ui::Tr("BGM", "Music"), top + 260);
    bgmSlider->onValueChanged = [this](float) { SetBGMVolume(); };
    seSlider = VolumeRow(box, "seSlider", ui::Tr("効果音", "Effects"), top + 410);
    seSlider->onValueChanged = [this](float) { SetSEVolume(); };
    const eng::Vec2 button{780, 130};
    ui::Button(
        box, "creditButton", ui::Tr("クレジット", "Credits"), button, {0, top + 580}, [this] { OpenCreditButton(); },
        ui::ButtonStyle::Secondary);
    ui::Button(
        box, "otherGameButton", ui::Tr("ほかのゲーム", "Other games"), button, {0, top + 740},
        [this] { OpenOtherGamePanel(); }, ui::ButtonStyle::Secondary);
    ui::Button(
        box, "shareButton", ui::Tr("シェアする", "Share"), button, {0, top + 900}, [this] { Share(); },
        ui::ButtonStyle::Accent);
    // Built in either language and kept in a member, because PanelInit decides whether it shows.
    hikitugiButton = ui::Button(
        box, "hikitugiButton", ui::Tr("データ引き継ぎ", "Take over data"), button, {0, top + 1080},
        [this] { OpenTakeOver(); }, ui::ButtonStyle::Primary);
    // The save file moves progress in every language, so it sits below the take-over.
    const float fileRow = top + (ui::IsJapanese() ? 1260 : 1080);
    // Both layouts leave 180 below this row's centre: -720 + 1260 = 540 against a bottom edge of
    // 720, and -630 + 1080 = 450 against 630. In the shorter box the row sits where the take-over
    // button is, so that button has to be hidden there. The lambdas read saveFilePanel when
    // pressed, which is why it can be created further down.
    ui::Button(
        box, "exportButton", ui::Tr("データ書き出し", "Export save"), {440, 130}, {-240, fileRow},
        [this] { saveFilePanel->PanelInit(SaveFilePanel::Mode::Export); }, ui::ButtonStyle::Secondary);
    ui::Button(
        box, "importButton", ui::Tr("データ読み込み", "Import save"), {440, 130}, {240, fileRow},
        [this] { saveFilePanel->PanelInit(SaveFilePanel::Mode::Import); }, ui::ButtonStyle::Secondary);
    BuildCreditPanel();
    BuildOtherGamePanel();
    saveFilePanel = Add<SaveFilePanel>();
    SetActive(false);
}

// Built once as a hidden child of the settings; OpenCreditButton and CloseCreditButton only switch
// the node on and off.
void SettingPanel::BuildCreditPanel() {
    auto* panel = this->Add<eng::Node>("creditPanel");
    ui::Cover(panel, "cover", ui::palette::kShade);
    auto* box = ui::DialogBox(panel, "box", {1040, 1200}, ui::Tr("クレジット", "Credits"));
    ui::Paragraph(box, "creditText",
                  ui::Tr("ふわりんディフェンス\n\n企画・プログラム・絵・音\nふわりん工房\n\n"
                         "フォント　Noto Sans CJK\nライブラリ　SDL2, SQLite, libcurl",
                         "Fuwarin Defense\n\nDesign, code, pictures and sound\nFuwarin Studio\n\n"
                         "Font: Noto Sans CJK\nLibraries: SDL2, SQLite, libcurl"),
                  {880, 760}, {0, 40}, ui::kBodyText);
    auto* close = ui::Button(
        box, "closeCreditButton", ui::Tr("とじる", "Close"), {420, 130}, {0, 480}, [this] { CloseCreditButton(); },
        ui::ButtonStyle::Neutral);
    close->BindKey(eng::Key::Escape);
    panel->SetActive(false);
    creditPanel = panel;
}

// The list of games is read here, at construction, so a later change to the settings data does not
// reach these buttons.
void SettingPanel::BuildOtherGamePanel() {
    auto* panel = this->Add<eng::Node>("otherGamePanel");
    ui::Cover(panel, "cover", ui::palette::kShade);
    auto* box = ui::DialogBox(panel, "box", {1040, 1200}, ui::Tr("ほかのゲーム", "Other games"));
    const GameSettings settings = GameSettings::Load();
    float y = -280;
    int index = 0;
    for (const auto& game : settings.otherGames) {
        // A copy for the lambda to keep: settings is a local, and the button outlives it.
        std::string address = game.address;
        ui::Button(
            box, "storeButton" + std::to_string(index++), ui::IsJapanese() ? game.name : game.name_en, {820, 140},
            {0, y}, [this, address] { OpenStore(address); }, ui::ButtonStyle::Secondary);
        // Buttons 140 high every 180 leave gaps of 40. The fourth is centred on 260 and ends at
        // 330; a fifth would end at 510 and run into the close button, which starts at 415.
        y += 180;
    }
    auto* close = ui::Button(
        box, "closeOtherGameButton", ui::Tr("とじる", "Close"), {420, 130}, {0, 480}, [this] { CloseOtherGamePanel(); },
        ui::ButtonStyle::Neutral);
    close->BindKey(eng::Key::Escape);
    panel->SetActive(false);
    otherGamePanel = panel;
}

void SettingPanel::PanelInit() {
    PlaySystemSE(0);
    const SaveData& save = SaveData::Instance();
    if (bgmSlider) bgmSlider->SetValue(static_cast<float>(save.bgmVolume), false);
    if (seSlider) seSlider->SetValue(static_cast<float>(save.seVolume), false);
    // The labels are refreshed directly, so they are right even when a slider already stood at the
    // stored value.
    ShowValue(bgmSlider.get());
    ShowValue(seSlider.get());
    // Asked again at each opening, while the box height and the row positions stay as the
    // constructor chose them.
    ui::SetActive(hikitugiButton.get(), ui::IsJapanese());
    SetActive(true);
}

// Takes both volumes from the record, not from the sliders, so a setter has to store its new value
// before calling this.
void SettingPanel::ApplyVolumes() {
    const SaveData& save = SaveData::Instance();
    if (SoundManager* sound = SoundManager::Instance()) sound->SetVolume(save.bgmVolume, save.seVolume);
}

// Runs from the slider's callback while it moves. The change stays in memory here; SelfClose
// writes it out.
void SettingPanel::SetBGMVolume() {
    if (!bgmSlider) return;
    SaveData::Instance().bgmVolume = static_cast<int>(bgmSlider->Value());
    ShowValue(bgmSlider.get());
    ApplyVolumes();
}

void SettingPanel::SetSEVolume() {
    if (!seSlider) return;
    SaveData::Instance().seVolume = static_cast<int>(seSlider->Value());
    ShowValue(seSlider.get());
    ApplyVolumes();
}

void SettingPanel::OpenCreditButton() {
    PlaySystemSE(0);
    ui::SetActive(creditPanel.get(), true);
}

void SettingPanel::CloseCreditButton() {
    PlaySystemSE(1);
    ui::SetActive(creditPanel.get(), false);
}

void SettingPanel::OpenOtherGamePanel() {
    PlaySystemSE(0);
    ui::SetActive(otherGamePanel.get(), true);
}

void SettingPanel::CloseOtherGamePanel() {
    PlaySystemSE(1);
    ui::SetActive(otherGamePanel.get(), false);
}

void SettingPanel::OpenStore(const std::string& url) { eng::App::Get().system.OpenUrl(url); }

// One save covers all the slider moves of a visit. Hiding the panel without this method would
// leave new volumes unsaved until something else saves the record.
void SettingPanel::SelfClose() {
    PlaySystemSE(1);
    SaveData::Instance().Save();
    SetActive(false);
}

// The settings stay active underneath and are there again when the take-over panel closes.
void SettingPanel::OpenTakeOver() {
    if (takeOverPanel) takeOverPanel->PanelInit();
}

void SettingPanel::Share() {
    if (HomeUIMaster* overlays = Overlays()) overlays->TweetButton();
}
