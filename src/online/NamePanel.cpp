/*
 * Takes the name of a new player, draws a random id, uploads the profile and returns to the title.
 * InputCheck keeps the decide button disabled while the field is empty. PressDecideButton fills
 * the record in memory and passes Registered to the client as its handler; Registered then saves
 * the record and changes the scene. The panel stays hidden until PanelInit.
 */
#include "online/NamePanel.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/TextInput.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "online/BackendMaster.h"
#include "online/DataLoadPanel.h"
#include "online/PasswordGenerator.h"

NamePanel::NamePanel() : eng::Node("NamePanel") {
    ui::Cover(this, "cover", ui::palette::kShade);
    // The restore button shows only in Japanese; without it the dialog is shorter.
    const float height = ui::IsJapanese() ? 1040 : 860;
    auto* box = ui::DialogBox(this, "box", {1100, height}, ui::Tr("なまえを決めよう", "Choose your name"), {0, -60});
    // Rows are placed from the top edge, so they keep their distance to it at both heights: the
    // guide sits at -520 + 330 = -190 in the tall box and at -430 + 330 = -100 in the short one.
    const float top = -height / 2;
    ui::Paragraph(box, "guide",
                  ui::Tr("ランキングに表示される名前です。あとから変えることはできません。",
                         "This name is shown in the ranking. It cannot be changed later."),
                  {940, 200}, {0, top + 330}, ui::kBodyText, ui::palette::kInkSoft);
    auto* input = ui::Input(box, "inputField", ui::Tr("なまえ（10文字まで）", "Name (up to 10 letters)"), {900, 140},
                            {0, top + 530});
    input->characterLimit = kNameLimit;
    input->onValueChanged = [this](const std::string&) { InputCheck(); };
    input->onEndEdit = [this](const std::string&) { InputCheck(); };
    inputField = input;
    button = ui::Button(box, "button", ui::Tr("けってい", "Decide"), {600, 150}, {0, top + 740},
                        [this] { PressDecideButton(); });
    button->BindKey(eng::Key::Enter);
    // Created in both languages, but in the short box it would sit at -430 + 930 = 500, below the
    // bottom edge at 430, so PanelInit has to hide it there.
    hikitugiButton = ui::Button(
        box, "hikitugiButton", ui::Tr("データ引き継ぎはこちら", "Restore saved data"), {700, 120}, {0, top + 930},
        [this] { OpenDataLoad(); }, ui::ButtonStyle::Secondary);
    ui::ButtonLabel(hikitugiButton.get())->fontSize = ui::kBodyText;
    SetActive(false);
}

void NamePanel::PanelInit() {
    InputCheck();
    ui::SetActive(hikitugiButton.get(), ui::IsJapanese());
    SetActive(true);
}

void NamePanel::InputCheck() {
    if (button) button->interactable = inputField && !inputField->Value().empty();
}

void NamePanel::PressDecideButton() {
    if (!inputField || inputField->Value().empty()) return;
    SaveData& save = SaveData::Instance();
    save.userName = inputField->Value();
    save.userId = PasswordGenerator::GeneratePassword(PasswordGenerator::kUserIdLength);
    HomeMaster* home = HomeMaster::s_HomeMaster.get();
    HomeUIMaster* overlays = home ? home->homeUIMaster.get() : nullptr;
    if (overlays) ui::SetActive(overlays->blackPanelImage.get(), true);
    // Hidden before the upload starts, so that the button cannot be pressed again and draw a
    // second id while the answer is awaited.
    SetActive(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(0);
    if (BackendMaster* client = BackendMaster::s_BackEndMaster.get()) {
        // SendMyData receives only the handler, so the name and id must already be in the record.
        client->SendMyData(Registered);
    } else {
        // Without a client the same ending runs as after a failed upload, so the name and id are
        // still saved.
        Registered(BackendMaster::kFailed);
    }
}

// Static, so the answer can be handled without the panel. Only kDone sets the flag; any other
// status leaves it as it was, and the record is saved in both cases.
void NamePanel::Registered(int status) {
    SaveData& save = SaveData::Instance();
    if (status == BackendMaster::kDone) save.firstDataSendBool = true;
    save.Save();
    HomeMaster* home = HomeMaster::s_HomeMaster.get();
    if (home && home->homeUIMaster) {
        home->homeUIMaster->LoadTitle();
    } else {
        eng::App::Get().scenes->LoadScene("Title");
    }
}

void NamePanel::OpenDataLoad() {
    if (dataLoadPanel) dataLoadPanel->PanelInit();
}
