/*
 * One dialog that either writes the saved game to a file or reads one back, depending on the mode
 * given to PanelInit. PressAction branches on that mode. Import only reads and describes the file;
 * the stored game changes in Replace, which is handed to the confirm panel as its action. Failures
 * leave the panel open with a message, while a successful replacement closes it and returns to the
 * title.
 */
#include "online/SaveFilePanel.h"

#include "app/ConfirmPanel.h"
#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/SaveData.h"
#include "data/SaveFile.h"
#include "engine/SystemInfo.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"

namespace {

// In this panel 0 goes with opening and with steps that succeed, 1 with failures and closing.
// Without a SoundManager it stays silent.
void PlaySystemSE(int index) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(index);
}

// The text after the switch serves Damaged and also any value without a case of its own, so a
// message is returned for every problem. Import asks for it only when the problem is not None.
std::string Refusal(SaveFile::Problem problem) {
    switch (problem) {
        case SaveFile::Problem::Unreadable:
            return ui::Tr("ファイルを読み込めません。", "The file cannot be read.");
        case SaveFile::Problem::NotASave:
            return ui::Tr("このファイルはセーブデータではありません。",
                          "This file is not a Fuwarin Defense save file.");
        case SaveFile::Problem::NewerVersion:
            return ui::Tr("新しいバージョンのゲームのセーブデータです。ゲームを更新してください。",
                          "This save file comes from a newer version of the game. Update the game first.");
        case SaveFile::Problem::Damaged:
        case SaveFile::Problem::None:
            break;
    }
    return ui::Tr("セーブデータが壊れています。", "This save file is damaged.");
}

std::string Described(const SaveFile::Summary& summary) {
    // An unnamed record gets a placeholder, so the line does not end after its caption.
    const std::string name = summary.name.empty() ? ui::Tr("（なし）", "(none)") : summary.name;
    return ui::Tr("名前：", "Name: ") + name + "\n" + ui::Tr("ランク：", "Rank: ") + std::to_string(summary.rank) +
           "\n" + ui::Tr("所持キャラクター：", "Characters owned: ") + std::to_string(summary.charactersOwned) +
           "\n\n" + ui::Tr("今のデータと置き換えますか？", "Replace your saved game with this one?");
}

}  // namespace

SaveFilePanel::SaveFilePanel() : eng::Node("SaveFilePanel") {
    ui::Cover(this, "cover", ui::palette::kShade);
    auto* box = ui::DialogBox(this, "box", {1120, 980}, "");
    // The box is built with an empty title, and this path must match the node names inside
    // ui::DialogBox, since PanelInit writes through the pointer without a check.
    titleText = box->FindAs<eng::Text>("ribbon/title");
    ui::CloseButton(box, "closeButton", {470, -400}, [this] { SelfClose(); });
    ui::Label(box, "pathCaption", ui::Tr("ファイル", "File"), {960, 80}, {0, -270}, ui::kBodyText,
              ui::palette::kInkSoft, eng::TextAlign::Left);
    pathInput = ui::Input(box, "pathInput", "", {960, 120}, {0, -170});
    if (eng::Text* label = pathInput->Label()) {
        label->fontSize = ui::kSmallText;
        label->shrinkToFit = true;
    }
    messageText = ui::Paragraph(box, "messageText", "", {960, 300}, {0, 60}, ui::kBodyText);
    actionButton = ui::Button(box, "actionButton", "", {520, 140}, {0, 340}, [this] { PressAction(); });
    importConfirmPanel = Add<ConfirmPanel>("importConfirmPanel", ui::Tr("データの読み込み", "Import save"));
    SetActive(false);
}

// Has to run before each use: the title, button caption, message and mode are all set here,
// because the constructor leaves the texts empty.
void SaveFilePanel::PanelInit(Mode mode) {
    PlaySystemSE(0);
    mode_ = mode;
    const bool exporting = mode == Mode::Export;
    titleText->text = exporting ? ui::Tr("データの書き出し", "Export save") : ui::Tr("データの読み込み", "Import save");
    if (eng::Text* caption = ui::ButtonLabel(actionButton.get())) {
        caption->text = exporting ? ui::Tr("書き出す", "Export") : ui::Tr("読み込む", "Import");
    }
    // The path returns to the default at each opening, so one typed earlier is not kept.
    pathInput->SetValue(SaveFile::DefaultPath(eng::SystemInfo::DocumentsFolder()), false);
    messageText->text =
        exporting ? ui::Tr("セーブデータをこのファイルに書き出します。", "Your saved game is written to this file.")
                  : ui::Tr("このファイルのセーブデータを読み込みます。", "A saved game is read from this file.");
    // Hides a question left over from an earlier use, whose action would still hold the text of
    // the file read then.
    importConfirmPanel->SetActive(false);
    SetActive(true);
}

void SaveFilePanel::PressAction() {
    if (mode_ == Mode::Export) {
        Export();
    } else {
        Import();
    }
}

void SaveFilePanel::Export() {
    std::string error;
    const std::string path = pathInput->Value();
    // Exports the record in memory. On failure the reason in error is shown on a line of its own
    // under the general message.
    if (!SaveFile::Export(SaveData::Instance(), path, error)) {
        PlaySystemSE(1);
        messageText->text = ui::Tr("書き出せませんでした。", "The file could not be written.") + "\n" + error;
        return;
    }
    PlaySystemSE(0);
    messageText->text = ui::Tr("書き出しました：", "Written to ") + path;
}

void SaveFilePanel::Import() {
    const SaveFile::Reading reading = SaveFile::Load(pathInput->Value());
    // The record is dereferenced below, so any problem has to leave here first. Nothing has been
    // stored at this point.
    if (reading.problem != SaveFile::Problem::None) {
        PlaySystemSE(1);
        messageText->text = Refusal(reading.problem) + "\n" + ui::Tr("何も変更していません。", "Nothing was changed.");
        return;
    }
    PlaySystemSE(0);
    // The text is captured by copy because reading is gone by the time the player answers. The
    // file is not read a second time, so what gets stored is what was described, even if the file
    // changes in between.
    importConfirmPanel->Ask(Described(SaveFile::Summarize(*reading.record)), ui::Tr("置き換える", "Replace"),
                            [this, text = reading.recordText] { Replace(text); });
}

void SaveFilePanel::Replace(const std::string& recordText) {
    // The record on screen may hold changes not yet stored; they belong to the previous copy.
    SaveData::Instance().Save();
    // Has to follow the Save above: in the opposite order, saving the record still in memory could
    // overwrite the imported one. On failure the panel stays open, so the player can try another
    // file.
    if (!SaveData::SaveTakeOveredData(recordText)) {
        PlaySystemSE(1);
        messageText->text = ui::Tr("置き換えられませんでした。何も変更していません。",
                                   "The saved game could not be replaced. Nothing was changed.");
        return;
    }
    SetActive(false);
    // Every screen holds the record it was built on: the game starts again from the title.
    HomeMaster* home = HomeMaster::s_HomeMaster.get();
    if (home && home->homeUIMaster) home->homeUIMaster->LoadTitle();
}

void SaveFilePanel::SelfClose() {
    PlaySystemSE(1);
    SetActive(false);
}
