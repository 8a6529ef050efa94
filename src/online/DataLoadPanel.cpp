/*
 * Builds the dialog that takes a player id and a password, asks the client for the matching record
 * and sends the game back to the title. PanelInit empties both fields and shows the panel, and
 * edits run CheckPassword, which enables the load button only while both lengths fit. LoadData
 * starts the download and Loaded receives its status, either raising the error dialog or finishing
 * the take-over. The panel and its error dialog both start hidden.
 */
#include "online/DataLoadPanel.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/TextInput.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "online/BackendMaster.h"
#include "online/PasswordGenerator.h"

DataLoadPanel::DataLoadPanel() : eng::Node("DataLoadPanel") {
    ui::Cover(this, "cover", ui::palette::kShade);
    auto* box = ui::DialogBox(this, "box", {1120, 1280}, ui::Tr("データ引き継ぎ", "Restore saved data"));
    closeButton = ui::CloseButton(box, "closeButton", {470, -550}, [this] { SelfClose(); });
    ui::Paragraph(box, "guide",
                  ui::Tr("前の端末で発行したIDとパスワードを入力してください。",
                         "Enter the player ID and the password issued on your previous device."),
                  {960, 180}, {0, -330}, ui::kBodyText, ui::palette::kInkSoft);
    ui::Label(box, "idCaption", ui::Tr("ID（12文字）", "Player ID (12 letters)"), {900, 70}, {0, -180}, ui::kSmallText,
              ui::palette::kInkSoft, eng::TextAlign::Left);
    auto* id = ui::Input(box, "idInputField", "abcdefgh1234", {900, 130}, {0, -90});
    id->characterLimit = PasswordGenerator::kUserIdLength;
    id->onValueChanged = [this](const std::string&) { CheckPassword(); };
    id->onEndEdit = [this](const std::string&) { CheckPassword(); };
    idInputField = id;
    ui::Label(box, "passwordCaption", ui::Tr("パスワード（6文字）", "Password (6 letters)"), {900, 70}, {0, 30},
              ui::kSmallText, ui::palette::kInkSoft, eng::TextAlign::Left);
    auto* pass = ui::Input(box, "inputField", "abc123", {900, 130}, {0, 120});
    pass->characterLimit = PasswordGenerator::kPasswordLength;
    pass->onValueChanged = [this](const std::string&) { CheckPassword(); };
    pass->onEndEdit = [this](const std::string&) { CheckPassword(); };
    inputField = pass;
    loadButton =
        ui::Button(box, "loadButton", ui::Tr("引き継ぐ", "Restore"), {600, 150}, {0, 400}, [this] { LoadData(); });
    loadButton->BindKey(eng::Key::Enter);

    auto* dialog = this->Add<eng::Node>("errorDialog");
    ui::Cover(dialog, "cover", ui::palette::kShade);
    auto* errorBox = ui::DialogBox(dialog, "box", {960, 640}, ui::Tr("引き継ぎできませんでした", "Could not restore"));
    ui::Paragraph(errorBox, "message",
                  ui::Tr("IDとパスワードを確かめて、もう一度お試しください。",
                         "Check the player ID and the password, then try again."),
                  {820, 200}, {0, -40}, ui::kBodyText);
    auto* ok = ui::Button(errorBox, "okButton", "OK", {400, 130}, {0, 200}, [this] { CloseErrorDialog(); });
    ok->BindKey(eng::Key::Enter);
    ok->BindKey(eng::Key::Escape);
    dialog->SetActive(false);
    errorDialog = dialog;
    SetActive(false);
}

void DataLoadPanel::PanelInit() {
    if (inputField) inputField->SetValue("", false);
    if (idInputField) idInputField->SetValue("", false);
    // Both fields are empty here, so this leaves the load button disabled until 12 and 6
    // characters have been entered.
    CheckPassword();
    SetActive(true);
}

void DataLoadPanel::CheckPassword() {
    if (!loadButton) return;
    // Lengths are counted in code points, not bytes: "あ" counts as 1 although it takes 3 bytes in
    // UTF-8. "abc12" (5) keeps the button disabled, "abc123" (6) passes. Whether the pair exists
    // is known only from the answer's status.
    const bool passOk = inputField && eng::TextInput::CodePointCount(inputField->Value()) ==
                                          static_cast<size_t>(PasswordGenerator::kPasswordLength);
    const bool idOk = idInputField && eng::TextInput::CodePointCount(idInputField->Value()) ==
                                          static_cast<size_t>(PasswordGenerator::kUserIdLength);
    loadButton->interactable = passOk && idOk;
}

void DataLoadPanel::LoadData() {
    BackendMaster* client = BackendMaster::s_BackEndMaster.get();
    if (!client || !inputField || !idInputField) return;
    // The answer arrives later, so the handler holds a Ref instead of a raw this, and Loaded tests
    // it before touching the panel.
    eng::Ref<DataLoadPanel> self(this);
    // The password goes before the id. Both are strings, so swapping them would still compile.
    client->GetSaveData([self](int status) { Loaded(self, status); }, inputField->Value(), idInputField->Value());
}

// Static, so that a finished download does not depend on the panel: only hiding it and showing its
// error dialog need the reference, while the record, the notice and the scene change go ahead
// without it.
void DataLoadPanel::Loaded(eng::Ref<DataLoadPanel> panel, int status) {
    // A network failure and an unknown id or password end in the same dialog, and the saved record
    // is not touched here.
    if (status == BackendMaster::kFailed || status == BackendMaster::kNoData) {
        if (panel) ui::SetActive(panel->errorDialog.get(), true);
        return;
    }
    if (status != BackendMaster::kDone) return;
    if (panel) panel->SetActive(false);
    SaveData& restored = SaveData::Instance();
    // The flag is cleared and saved before the notice is sent and the title is loaded, so both
    // follow a stored record.
    restored.isTakeOvered = false;
    restored.Save();
    // No handler is passed, so the outcome of this notice does not hold up the return to the
    // title.
    if (BackendMaster* client = BackendMaster::s_BackEndMaster.get()) client->SendSavedData();
    HomeMaster* home = HomeMaster::s_HomeMaster.get();
    if (home && home->homeUIMaster) {
        home->homeUIMaster->LoadTitle();
    } else {
        eng::App::Get().scenes->LoadScene("Title");
    }
}

void DataLoadPanel::CloseErrorDialog() {
    // PanelInit also empties the fields, so after a failed attempt the player enters both the id
    // and the password again.
    PanelInit();
    ui::SetActive(errorDialog.get(), false);
}

void DataLoadPanel::SelfClose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(1);
    SetActive(false);
}
