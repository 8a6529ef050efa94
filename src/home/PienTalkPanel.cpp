/*
 * Plays a story as a run of typed lines with pictures, then hands control back through a callback.
 * PanelInit collects the story's rows, StartText feeds their text to the TextController, and
 * Update advances it each frame and changes the pictures when a new line starts. A tap only sets
 * IsTextPush, which the next Update consumes. The last line, the skip button and a story without
 * rows all end in SelfClose, so the callback runs in each case.
 */
#include "home/PienTalkPanel.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/CharacterMaster.h"
#include "data/CharacterTable.h"
#include "data/StoryMaster.h"
#include "data/StoryTable.h"
#include "engine/Button.h"
#include "engine/CanvasFill.h"
#include "engine/EdgeAnchor.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/HomeMaster.h"

namespace {

constexpr eng::Vec2 kPortrait{620, 620};
constexpr eng::Vec2 kPlateSize{460, 100};
constexpr const char* kCharacterFolder = "CharacterImage/";

eng::Image* Portrait(eng::Node* parent, const char* name, eng::Vec2 position) {
    auto* image = parent->Add<eng::Image>(name);
    image->size = kPortrait;
    image->position = position;
    image->preserveAspect = true;
    image->SetActive(false);
    return image;
}

void ShowPicture(eng::Image* slot, const std::string& path) {
    if (!slot) return;
    // The word none in a picture column empties that place on the scene, even if the line before
    // showed a picture there.
    if (path == "none") {
        slot->SetActive(false);
        return;
    }
    ui::SetPicture(slot, path, ui::palette::kLavender);
    slot->SetActive(true);
}

}  // namespace

PienTalkPanel::PienTalkPanel() : eng::Node("PienTalkPanel") {
    ui::Background(this, "background", "Background/map0");
    ui::Cover(this, "veil", eng::Color::Rgb(0xfff4f8, 0.35f))->raycastTarget = false;
    enemyImage0 = Portrait(this, "enemyImage0", {-260, -520});
    enemyImage1 = Portrait(this, "enemyImage1", {280, -380});
    myImage0 = Portrait(this, "myImage0", {-280, 160});
    auto* box = ui::Framed(this, "talkBox", "UI/text_window", 80, {1180, 600}, {0, 720});
    auto* plate = ui::Panel(this, "speakerPlate", kPlateSize, {-330, 420}, ui::palette::kPink, ui::kChipRadius);
    plate->raycastTarget = false;
    plate->SetActive(false);
    speakerPlate = plate;
    auto* name = ui::Label(plate, "speakerNameText", "", {kPlateSize.x - 40, kPlateSize.y - 16}, {}, ui::kBodyText,
                           eng::Color::White());
    name->shrinkToFit = true;
    speakerNameText = name;
    auto* uiText = ui::Paragraph(box, "uiText", "", {1020, 440}, {0, 0}, ui::kBodyText + 6);
    textController.uiText = uiText;
    auto* next = ui::Label(box, "nextMark", "▼", {80, 60}, {500, 220}, ui::kSmallText, ui::palette::kPink);
    next->SetActive(false);
    // A tap anywhere on the scene counts.
    auto* talkButton = ui::Button(this, "talkButton", "", ui::kScreen * 3, {}, [this] { PushText(); });
    // Without a sprite and with a clear colour the button cannot be seen but still takes the taps.
    talkButton->sprite = nullptr;
    talkButton->color = eng::Color::Clear();
    talkButton->pressedTint = eng::Color::White();
    talkButton->Add<eng::CanvasFill>();
    talkButton->BindKey(eng::Key::Enter);
    // Above the tap area, so a press on it is not also a tap on the talk.
    skipButton = ui::Button(
        this, "skipButton", ui::Tr("スキップ", "Skip"), {300, 110}, {ui::kScreen.x / 2 - 190, -ui::kScreen.y / 2 + 330},
        [this] { PressSkip(); }, ui::ButtonStyle::Neutral);
    skipButton->Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Top);
    SetActive(false);
}

std::vector<std::shared_ptr<StoryMaster>> PienTalkPanel::StoryRows(int storyNum) {
    std::vector<std::shared_ptr<StoryMaster>> rows;
    HomeMaster* home = HomeMaster::s_HomeMaster.get();
    if (!home || !home->storyTable) return rows;
    for (const auto& row : home->storyTable->masters) {
        if (row->StoryNumber == storyNum) rows.push_back(row);
    }
    return rows;
}

void PienTalkPanel::PanelInit(int storyNum, std::function<void()> ca) {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM();
    // Stored before the rows are checked, because a story without lines already runs it through
    // SelfClose below.
    callback = std::move(ca);
    storyMasterList = StoryRows(storyNum);
    // A tap left over from an earlier talk would otherwise act on the first line.
    IsTextPush = false;
    SetActive(true);
    // A story without lines has nothing to show: go straight to the follow-up.
    if (storyMasterList.empty()) {
        SelfClose();
        return;
    }
    StartText();
}

void PienTalkPanel::StartText() {
    textController.sentences.clear();
    for (const auto& row : storyMasterList) textController.sentences.push_back(row->Talk);
    textController.TextInit();
    SetStoryImage(0);
}

void PienTalkPanel::SetStoryImage(int talkNum) {
    if (talkNum < 0 || talkNum >= static_cast<int>(storyMasterList.size())) return;
    const StoryMaster& row = *storyMasterList[talkNum];
    ShowPicture(enemyImage0.get(), row.EnemyImage0);
    ShowPicture(enemyImage1.get(), row.EnemyImage1);
    ShowPicture(myImage0.get(), row.MyImage0);
    speakerNameText->text = SpeakerName(row.MyImage0);
    speakerPlate->SetActive(!speakerNameText->text.empty());
}

// The picture path has to start with the folder: CharacterImage/abc leaves abc, which is compared
// with the ImagePass of the table's rows. Other paths, such as none, give an empty name, and
// SetStoryImage then hides the plate.
std::string PienTalkPanel::SpeakerName(const std::string& picture) {
    HomeMaster* home = HomeMaster::s_HomeMaster.get();
    const std::string folder = kCharacterFolder;
    if (!home || !home->characterTable || picture.rfind(folder, 0) != 0) return {};
    const std::string image = picture.substr(folder.size());
    for (const auto& row : home->characterTable->masters) {
        if (row->ImagePass == image) return row->CharacterName;
    }
    return {};
}

void PienTalkPanel::Update() {
    const TextController::Step step = textController.TextUpdate(IsTextPush);
    // Cleared after each use, so one tap gives one step.
    IsTextPush = false;
    // currentSentenceNum is one ahead of the row index here: at 2 the pictures come from row 1.
    // Row 0 was already shown by StartText.
    if (step == TextController::Step::kNextSentence) SetStoryImage(textController.currentSentenceNum - 1);
    if (step == TextController::Step::kFinished) SelfClose();
    if (eng::Node* next = Find("talkBox/nextMark")) next->SetActive(textController.IsDisplayComplete());
}

void PienTalkPanel::PressSkip() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopLongSE();
        sound->PlaySystemSE(0);
    }
    // Skipping runs the follow-up too, just as reading to the last line does.
    SelfClose();
}

void PienTalkPanel::SelfClose() {
    // Hidden first, so a follow-up may open this overlay again.
    SetActive(false);
    if (callback) {
        // The callback is moved out before the call, since the follow-up may open this panel again
        // and store a new one, which clearing afterwards would erase. A moved-from std::function
        // has no specified content, so the member is set to null explicitly.
        auto followUp = std::move(callback);
        callback = nullptr;
        followUp();
    }
}
