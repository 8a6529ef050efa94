/*
 * Lets a player issue a one-time code for moving the record to another device. PanelInit opens the
 * panel with the issue button locked and a timer that unlocks it; pressing the button puts a fresh
 * password in the record and uploads it through BackendMaster. The answer arrives in Uploaded,
 * which either marks the record as taken over, shows the code and saves, or opens the error panel.
 * The code on show is read from SaveData, so it can be displayed again later without a new upload.
 */
#include "online/TakeOverPanel.h"

#include "app/DelayExtension.h"
#include "app/LoadingPanel.h"
#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "online/BackendMaster.h"
#include "online/PasswordGenerator.h"

namespace {

void PlaySystemSE(int index) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(index);
}

// Null when Home, its overlays or the loading panel is missing; the upload then runs without the
// loading display.
LoadingPanel* Loading() {
    HomeMaster* home = HomeMaster::s_HomeMaster.get();
    return home && home->homeUIMaster ? home->homeUIMaster->loadingPanel.get() : nullptr;
}

// Builds a caption with a rounded field beside it and returns the empty text inside the field,
// which OpenTakeOveredPanel fills later.
eng::Text* CodeLine(eng::Node* parent, const char* name, const std::string& caption, float y) {
    ui::Label(parent, std::string(name) + "Caption", caption, {300, 100}, {-290, y}, ui::kBodyText,
              ui::palette::kInkSoft, eng::TextAlign::Left);
    auto* field = ui::Rect(parent, std::string(name) + "Field", {560, 110}, {180, y}, ui::palette::kPanelSoft);
    ui::MakeRounded(field, 30);
    return ui::Label(field, name, "", {540, 110}, {}, ui::kHeadingText, ui::palette::kInk);
}

}  // namespace

TakeOverPanel::TakeOverPanel() : eng::Node("TakeOverPanel") {
    ui::Cover(this, "cover", ui::palette::kShade);
    auto* box = ui::DialogBox(this, "box", {1120, 1400}, ui::Tr("データ引き継ぎコード", "Take-over code"));
    closeButton = ui::CloseButton(box, "closeButton", {470, -610}, [this] { SelfClose(); });
    ui::Paragraph(box, "guide",
                  ui::Tr("新しい端末でこのIDとパスワードを入力すると、今のデータを引き継げます。"
                         "コードは1回だけ使えます。",
                         "Enter this player ID and password on your new device to take your data along. "
                         "A code works once."),
                  {980, 320}, {0, -330}, ui::kBodyText, ui::palette::kInkSoft);

    auto* issued = box->Add<eng::Node>("takeOveredPanel");
    // The two code lines are placed relative to this node: -80 and 80 here are -20 and 140 in the
    // box. With fields 110 high they reach from -135 to 135, inside the sheet's 190 to either
    // side.
    issued->position = {0, 60};
    auto* sheet = ui::Rect(issued, "sheet", {1000, 380}, {}, eng::Color::Rgb(0xfff0f5));
    ui::MakeRounded(sheet, 40);
    userIdText = CodeLine(issued, "userIdText", "ID", -80);
    passwordText = CodeLine(issued, "passwordText", ui::Tr("パスワード", "Password"), 80);
    issued->SetActive(false);
    takeOveredPanel = issued;

    takeOverButton = ui::Button(box, "takeOverButton", ui::Tr("コードを発行する", "Issue a code"), {700, 150}, {0, 450},
                                [this] { PressTakeOverButton(); });
    takeOverButton->BindKey(eng::Key::Enter);
    reasonText = ui::Label(box, "reasonText", "", {980, 120}, {0, 595}, ui::kSmallText, ui::palette::kInkSoft);
    reasonText->wrap = true;
    reasonText->SetActive(false);

    auto* error = this->Add<eng::Node>("errorPanel");
    ui::Cover(error, "cover", ui::palette::kShade);
    auto* errorBox = ui::DialogBox(error, "box", {960, 640}, ui::Tr("通信エラー", "Connection error"));
    ui::Paragraph(errorBox, "message",
                  ui::Tr("コードを発行できませんでした。通信環境を確かめてください。",
                         "The code could not be issued. Please check your connection."),
                  {820, 200}, {0, -40}, ui::kBodyText);
    // The error's only button; it answers to both Enter and Escape, so either key leads out
    // through ErrorCloseButton.
    auto* ok = ui::Button(errorBox, "okButton", "OK", {400, 130}, {0, 200}, [this] { ErrorCloseButton(); });
    ok->BindKey(eng::Key::Enter);
    ok->BindKey(eng::Key::Escape);
    error->SetActive(false);
    errorPanel = error;
    SetActive(false);
}

// Brings the panel back to its starting state at each opening, since an earlier visit may have
// left the code showing or the close button locked.
void TakeOverPanel::PanelInit() {
    PlaySystemSE(0);
    ui::SetActive(takeOveredPanel.get(), false);
    if (closeButton) closeButton->interactable = true;
    if (takeOverButton) takeOverButton->interactable = false;
    SetActive(true);
    // Stops a timer still running from an earlier call. Otherwise a second call after 3 seconds
    // would see the button unlock 2 seconds later instead of after the full 5.
    enableRoutine_.Stop();
    ShowReason(ui::Tr("数秒後に押せるようになります。", "You can press it in a few seconds."));
    enableRoutine_ =
        StartHeldRoutine(DelayExtension::DelayMethod(this, kEnableDelay, [this] { EnableTakeOverButton(); }));
    // Has to come after the reset above, which hides the code that this shows again. The timer
    // keeps running, so a player who already has a code can issue another.
    if (SaveData::Instance().isTakeOvered) OpenTakeOveredPanel();
}

// Shows an already issued code without going through PanelInit, so there is no opening sound and
// no new timer; without a code it does nothing.
void TakeOverPanel::CheckTakeOvered() {
    if (!SaveData::Instance().isTakeOvered) return;
    SetActive(true);
    OpenTakeOveredPanel();
}

void TakeOverPanel::EnableTakeOverButton() {
    if (takeOverButton) takeOverButton->interactable = true;
    ShowReason("");
}

// An empty reason hides the label, so clearing the text and hiding it are one call.
void TakeOverPanel::ShowReason(const std::string& reason) {
    if (!reasonText) return;
    reasonText->text = reason;
    reasonText->SetActive(!reason.empty());
}

void TakeOverPanel::PressTakeOverButton() {
    PlaySystemSE(0);
    eng::Log::Info("ひきつぎ処理開始");
    // Both buttons are locked until the answer is in, so a second press cannot replace the
    // password during an upload and the panel cannot be closed before its result shows.
    if (takeOverButton) takeOverButton->interactable = false;
    if (closeButton) closeButton->interactable = false;
    SaveData& save = SaveData::Instance();
    save.isRestore = false;
    // The password goes into the record before the upload starts, and OpenTakeOveredPanel later
    // reads it from the same place.
    save.password = PasswordGenerator::GeneratePassword(PasswordGenerator::kPasswordLength);
    if (LoadingPanel* loading = Loading()) loading->PanelInit();
    // The callback holds this reference instead of a bare this, and Uploaded tests it before
    // touching the panel.
    eng::Ref<TakeOverPanel> self(this);
    BackendMaster* client = BackendMaster::s_BackEndMaster.get();
    if (!client) {
        // Without a client the failure takes the same path as a failed upload, so the error shows
        // and the loading panel closes.
        Uploaded(self, BackendMaster::kFailed);
        return;
    }
    client->SendSaveData([self](int status) { Uploaded(self, status); });
}

// Static, so the record is updated and the loading panel closed even when the panel is no longer
// there. A status other than kDone counts as a failure and leaves isTakeOvered as it was.
void TakeOverPanel::Uploaded(eng::Ref<TakeOverPanel> panel, int status) {
    if (status == BackendMaster::kDone) {
        SaveData& save = SaveData::Instance();
        save.isTakeOvered = true;
        if (panel) panel->OpenTakeOveredPanel();
        save.Save();
    } else if (panel) {
        panel->OpenErrorPanel();
    }
    if (LoadingPanel* loading = Loading()) loading->SelfClose();
}

// A missing id or password shows as an empty field.
void TakeOverPanel::OpenTakeOveredPanel() {
    const SaveData& save = SaveData::Instance();
    if (userIdText) userIdText->text = save.userId.value_or("");
    if (passwordText) passwordText->text = save.password.value_or("");
    ui::SetActive(takeOveredPanel.get(), true);
    // Once the code shows, the player must be able to leave with it.
    if (closeButton) closeButton->interactable = true;
}

void TakeOverPanel::OpenErrorPanel() {
    PlaySystemSE(0);
    ui::SetActive(errorPanel.get(), true);
}

// Stopping the timer keeps it from unlocking the button on a closed panel.
void TakeOverPanel::SelfClose() {
    PlaySystemSE(1);
    enableRoutine_.Stop();
    SetActive(false);
}

// Closes the whole panel along with the error, so another try starts from PanelInit, which unlocks
// the close button again and restarts the wait.
void TakeOverPanel::ErrorCloseButton() {
    PlaySystemSE(1);
    ui::SetActive(errorPanel.get(), false);
    SelfClose();
}
