/*
 * Builds the basic training box and carries out its purchases. One index from 0 to 3 ties together
 * a row's texts, its layout prices, its level in the save record and its bonus label. A press runs
 * through the row's button to Train, which pays, raises the level, saves and then refreshes the
 * rows and the header. The box is built hidden; PanelInit refreshes it before showing it.
 */
#include "home/KisoPanel.h"

#include <stdexcept>

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/LayoutData.h"
#include "data/SaveData.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/HomeHeaderPanel.h"
#include "home/HomeMaster.h"
#include "home/KisoContent.h"

namespace {
// The header stays in view above the shade, so the material left is always shown.
constexpr float kHeaderBottom = -804;
constexpr eng::Vec2 kBoxSize{1140, 1620};
constexpr float kBoxY = 130;
// Positions are centres and y grows downwards. The top edge is at -810, so the rows, 284 apart,
// have their centres at -430, -146, 138 and 422. The last one ends at 547, above the bottom
// button, which starts at 615.
constexpr float kBoxTop = -kBoxSize.y / 2;
constexpr eng::Vec2 kRowSize{1040, 250};
constexpr float kFirstRowY = kBoxTop + 380;
constexpr float kRowPitch = kRowSize.y + 34;

struct Training {
    const char* amountField;  // the panel's label of the bonus
    const char* icon;
    const char* name[2];  // Japanese, English
    const char* step[2];  // what one training adds
};
// The order is the training index, so it has to match LevelOf, the BuildRow calls and
// KisoPrice::AmountText.
const Training kTrainings[KisoPanel::kTrainingCount] = {
    {"atkAmountText",
     "UI/kiso_damage",
     {"ダメージ", "Damage"},
     {"全キャラのダメージ +1%ずつ", "All units' damage, +1% a level"}},
    {"atkPowerAmountText",
     "UI/kiso_attack",
     {"攻撃力", "Attack"},
     {"全キャラの攻撃力 +10ずつ", "All units' attack, +10 a level"}},
    {"spdAddPercentText",
     "UI/kiso_speed_rate",
     {"スピード倍率", "Speed rate"},
     {"全キャラのスピード +1%ずつ", "All units' speed, +1% a level"}},
    {"spdAddAmountText",
     "UI/kiso_speed",
     {"スピード", "Speed"},
     {"全キャラのスピード +0.1ずつ", "All units' speed, +0.1 a level"}},
};

SoundManager* Sound() { return SoundManager::Instance(); }
}  // namespace

KisoPanel::KisoPanel() : eng::Node("KisoPanel") {
    auto* cover = ui::Rect(this, "cover", {ui::kScreen.x * 3, ui::kScreen.y * 3}, {}, ui::palette::kShade);
    // Puts the top edge of the shade at kHeaderBottom, whatever its height.
    cover->position.y = kHeaderBottom + cover->size.y / 2;
    // The shade takes the taps outside the box, so they do not reach the screen below.
    cover->raycastTarget = true;
    auto* box = ui::DialogBox(this, "box", kBoxSize, ui::Tr("基礎訓練", "Basic Training"), {0, kBoxY});
    ui::CloseButton(box, "closeButton", {kBoxSize.x / 2 - 80, kBoxTop + 40}, [this] { SelfClose(); });
    ui::Label(box, "discText",
              ui::Tr("経験値を使って、全キャラクターをまとめてきたえます。",
                     "Spend experience to train every character at once."),
              {kRowSize.x, 90}, {0, kBoxTop + 190}, ui::kBodyText, ui::palette::kInkSoft)
        ->shrinkToFit = true;
    BuildRow(box, 0, atkAmountText);
    BuildRow(box, 1, atkPowerAmountText);
    BuildRow(box, 2, spdAddPercentText);
    BuildRow(box, 3, spdAddAmountText);
    ui::Button(
        box, "closeBottomButton", ui::Tr("とじる", "Close"), {420, 130}, {0, kBoxSize.y / 2 - 130},
        [this] { SelfClose(); }, ui::ButtonStyle::Neutral);
    SetActive(false);
}

void KisoPanel::BuildRow(eng::Node* box, int index, eng::Ref<eng::Text>& amountText) {
    const Training& training = kTrainings[index];
    const int language = ui::IsJapanese() ? 0 : 1;
    auto* row = ui::Rect(box, "row" + std::to_string(index), kRowSize, {0, kFirstRowY + index * kRowPitch},
                         ui::palette::kPanelSoft);
    ui::MakeRounded(row, ui::kChipRadius + 8);
    // The row reaches from -520 to 520, so its texts start at -320. Each label is placed by its
    // centre, hence the added half widths: the name, 300 wide, sits at +150. The amount ends at
    // 190, just before the price button, whose left edge is at 200.
    constexpr float kTextLeft = -kRowSize.x / 2 + 200;
    ui::Picture(row, "icon", training.icon, {160, 160}, {-kRowSize.x / 2 + 100, 0}, ui::palette::kMint);
    ui::Label(row, "nameText", training.name[language], {300, 80}, {kTextLeft + 150, -44}, ui::kButtonText,
              ui::palette::kInk, eng::TextAlign::Left)
        ->shrinkToFit = true;
    // Fills the panel's own reference through the parameter, so that TextUpdate can reach the
    // label later.
    amountText = ui::Label(row, training.amountField, "", {200, 80}, {kTextLeft + 410, -44}, ui::kHeadingText,
                           ui::palette::kPink, eng::TextAlign::Right);
    amountText->shrinkToFit = true;
    ui::Label(row, "stepText", training.step[language], {470, 60}, {kTextLeft + 235, 46}, ui::kSmallText,
              ui::palette::kInkSoft, eng::TextAlign::Left)
        ->shrinkToFit = true;

    auto* content = row->Add<KisoContent>("kisoContent" + std::to_string(index));
    content->position = {kRowSize.x / 2 - 40 - KisoContent::kSize.x / 2, 0};
    const auto& prices = LayoutData::Get().kisoContents;
    // A training the layout data lacks has no price and stays off.
    if (index < static_cast<int>(prices.size())) {
        // Without these two values the price stays 0, which CanTrain refuses.
        content->defaultValue = prices[index].defaultValue;
        content->upRate = prices[index].upRate;
    }
    content->onPress = [this, index] {
        switch (index) {
            case 0:
                return PressButtonKisoAtk();
            case 1:
                return PressButtonKisoAtkPower();
            case 2:
                return PressButtonKisoSpeedRate();
            default:
                return PressButtonKisoSpeed();
        }
    };
    kisoContents[index] = content;
}

// Returns a reference into the record, so Train can raise the level through it. An index outside 0
// to 3 throws rather than touching another training's level.
int& KisoPanel::LevelOf(SaveData& save, int index) {
    switch (index) {
        case 0:
            return save.kisoAtkLevel;
        case 1:
            return save.kisoAtkPowerLevel;
        case 2:
            return save.kisoSpeedPercent;
        case 3:
            return save.kisoSpeedLevel;
        default:
            throw std::out_of_range("no training " + std::to_string(index));
    }
}

void KisoPanel::PanelInit() {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(0);
    // Material and levels may have changed since the last opening, so prices and bonuses are
    // worked out again before the box is shown.
    CheckButton();
    TextUpdate();
    SetActive(true);
}

void KisoPanel::CheckButton() {
    SaveData& save = SaveData::Instance();
    for (int i = 0; i < kTrainingCount; ++i) kisoContents[i]->ContentInit(LevelOf(save, i));
}

void KisoPanel::TextUpdate() {
    SaveData& save = SaveData::Instance();
    // Same order as the training index; the loop below pairs each label with its level by
    // position.
    const std::array<eng::Text*, kTrainingCount> labels{atkAmountText.get(), atkPowerAmountText.get(),
                                                        spdAddPercentText.get(), spdAddAmountText.get()};
    for (int i = 0; i < kTrainingCount; ++i) labels[i]->text = KisoPrice::AmountText(i, LevelOf(save, i));
}

void KisoPanel::PressButtonKisoAtk() { Train(0); }
void KisoPanel::PressButtonKisoAtkPower() { Train(1); }
void KisoPanel::PressButtonKisoSpeedRate() { Train(2); }
void KisoPanel::PressButtonKisoSpeed() { Train(3); }

void KisoPanel::Train(int index) {
    SaveData& save = SaveData::Instance();
    KisoContent& content = *kisoContents[index];
    // The button is off while the material falls short; a call from elsewhere is refused too.
    if (!KisoPrice::CanTrain(save.expMeet, content.GetNowValue())) return;
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(4);
    // Must come before CheckButton, which replaces the stored price with that of the next level.
    // With 500 material and a price of 300, 200 is left, and the new price is then checked against
    // those 200.
    save.expMeet -= content.GetNowValue();
    int& level = LevelOf(save, index);
    level = KisoPrice::NextLevel(level);
    // Saved once both the payment and the new level are in the record, so one is never stored
    // without the other.
    save.Save();
    CheckButton();
    TextUpdate();
    // The header shows the material, so it is redrawn after the payment.
    if (HomeMaster::s_HomeMaster && HomeMaster::s_HomeMaster->homeHeaderPanel) {
        HomeMaster::s_HomeMaster->homeHeaderPanel->HeaderInit();
    }
}

void KisoPanel::SelfClose() {
    // The callback runs while the box is still active; it is called on each close, even if nothing
    // was trained.
    if (onClose) onClose();
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(1);
    SetActive(false);
}
