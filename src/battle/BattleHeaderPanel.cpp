/*
 * Builds the battle's top strip and keeps what it shows in step with the battle. The constructor
 * lays out the parts and leaves the strip hidden; PanelInit fills in lives, title, bonuses and
 * speed and then shows it. Changes to the lives pass through ChangeLife, whose CheckLife decides
 * whether the result panel opens. The supporters' bonuses are summed into the panel's shared
 * modifiers, and the speed is kept in the panel's setup, so the labels here only mirror values
 * held elsewhere.
 */
#include "battle/BattleHeaderPanel.h"

#include <algorithm>
#include <string>

#include "app/Ui.h"
#include "battle/BattleAddKouka.h"
#include "battle/BattleCharacter.h"
#include "battle/BattleCharacterField.h"
#include "battle/BattleContext.h"
#include "battle/BattleEnemyField.h"
#include "battle/BattlePanel.h"
#include "battle/BattleResultPanel.h"
#include "battle/BattleStopPanel.h"
#include "battle/WaveSlider.h"
#include "combat/BattleActiveAction.h"
#include "combat/BattleCharacterStatus.h"
#include "data/CharacterMaster.h"
#include "engine/Button.h"
#include "engine/EdgeAnchor.h"

namespace {
// World y grows downward: the strip reaches from -1104 to -868, with its two rows centred at -1038
// and -934.
constexpr float kTop = -1104;
constexpr float kHeight = 236;
constexpr float kRow1 = kTop + 66;
constexpr float kRow2 = kTop + 170;

// Which bonus a supporter raises, and by how much per fusion level; -1 for no supporter.
int SupportKind(int activeAction) {
    if (activeAction < 86 || activeAction > 125) return -1;
    // Ten numbers to a kind: 86 to 95 give 0, 96 to 105 give 1, and 116 to 125 give 3.
    return (activeAction - 86) / 10;
}
// Indexed by SupportKind, in the same order as the badges and the bonus pointers in CalcAddKouka.
constexpr float kSupportStep[4] = {0.03f, 0.03f, 0.01001f, 0.03f};
}  // namespace

BattleHeaderPanel::BattleHeaderPanel(eng::Ref<BattlePanel> panel)
    : eng::Node("BattleHeaderPanel"), battlePanel(std::move(panel)) {
    auto* strip =
        ui::Rect(this, "strip", {1242, kHeight}, {0, kTop + kHeight / 2}, ui::palette::kPanel.WithAlpha(0.92f));
    strip->raycastTarget = true;
    rim_ = ui::Rect(this, "rim", {1242, 8}, {0, kTop + kHeight}, ui::palette::kFrame);

    battleTitleText = ui::Label(this, "battleTitleText", "", {700, 76}, {-240, kRow1}, ui::kHeadingText,
                                ui::palette::kInk, eng::TextAlign::Left);
    for (int i = 0; i < 3; ++i) {
        const eng::Vec2 at{-560 + 88.0f * i, kRow2};
        // The empty slot lies beneath the heart and stays visible when SetLifeImage hides the
        // heart.
        ui::Picture(this, "lifeSlot" + std::to_string(i), "UI/icon_life_empty", {78, 78}, at, ui::palette::kFrame);
        auto* heart =
            ui::Picture(this, "lifeImage" + std::to_string(i), "UI/icon_life", {78, 78}, at, ui::palette::kPink);
        lifeImageList.emplace_back(heart);
    }
    // The slider takes the enemy field from the panel, so battlePanel must have it before this
    // header is constructed.
    auto* slider = Add<WaveSlider>(battlePanel->battleEnemyField, 250);
    slider->position = {-160, kRow2};
    waveSlider = slider;

    const char* icons[4] = {"UI/icon_bonus_atk", "UI/icon_bonus_speed", "UI/icon_bonus_crit", "UI/icon_bonus_critdmg"};
    const eng::Color tints[4] = {ui::palette::kPink, ui::palette::kSky, ui::palette::kLemon, ui::palette::kLavender};
    for (int i = 0; i < 4; ++i) {
        auto* badge = Add<BattleAddKouka>("battleAddKouka" + std::to_string(i), icons[i], tints[i]);
        badge->position = {100 + 142.0f * i, kRow2};
        battleAddKoukaList[i] = badge;
    }

    auto* speed = ui::Button(
        this, "baisokuButton", "x1", {170, 96}, {350, kRow1}, [this] { PressBaisokuButton(); },
        ui::ButtonStyle::Secondary);
    baisokuButton = speed;
    speed->BindKey(eng::Key::Tab);
    for (int wanted : {1, 2, 4}) {
        // Adds 1, 2 or 4 to Digit0, which relies on the digit keys having consecutive values.
        speed->BindKey(static_cast<eng::Key>(static_cast<int>(eng::Key::Digit0) + wanted),
                       [this, wanted] { PressBaisokuButtonUntil(wanted); });
    }
    baisokudoText = ui::ButtonLabel(speed);
    baisokudoText->SetName("baisokudoText");
    auto* stop = ui::Button(
        this, "stopButton", "", {130, 96}, {535, kRow1}, [this] { battlePanel->battleStopPanel->PanelInit(); },
        ui::ButtonStyle::Accent);
    ui::Picture(stop, "icon", "UI/icon_pause", {72, 72}, {}, ui::palette::kInk);
    stopButton = stop;
    stop->BindKey(eng::Key::Space);
    stop->BindKey(eng::Key::Escape);
    Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Top);
    // Stays hidden until PanelInit has put real values into the labels.
    SetActive(false);
}

void BattleHeaderPanel::PanelInit() {
    LifeInit();
    if (battlePanel->modifiers.IS_MUGEN_STAGE) {
        waveSlider->SetActive(false);
        // Left blank until SetMugenTitle writes the stage number.
        battleTitleText->text = "";
    } else {
        waveSlider->SliderInit();
        battleTitleText->text = battlePanel->Context().MapNameAndStageText();
    }
    CalcAddKouka();
    ShowSpeed();
    SetActive(true);
}

void BattleHeaderPanel::CalcAddKouka() {
    BattleModifiers& modifiers = battlePanel->modifiers;
    // Has to run before the loop, which only adds to the four values.
    modifiers.AddKoukaInit(battlePanel->setup.kisoAtkLevel);
    // The position in this array is the kind from SupportKind; reordering it would credit
    // supporters to the wrong bonus.
    float* bonus[4] = {&modifiers.ADD_ATK, &modifiers.ADD_ATK_SPEED, &modifiers.ADD_CRITICAL_RATE,
                       &modifiers.ADD_CRITICAL_DAMAGE_RATE};
    for (const auto& slot : battlePanel->battleCharacterField->battleCharacters) {
        const BattleCharacterStatus* status = slot->battleCharacterStatus.get();
        // Slots without a character have no status and add nothing.
        if (!status) continue;
        const int kind = SupportKind(status->characterMaster->ActiveAction);
        // Other characters are passed over. A supporter counts its fusion level plus one, so level
        // 0 already gives one step, and level 2 of kind 0 adds 3 * 0.03 = 0.09.
        if (kind < 0) continue;
        *bonus[kind] += static_cast<float>(status->nowFusionLevel + 1) * kSupportStep[kind];
    }
    for (int i = 0; i < 4; ++i) battleAddKoukaList[i]->ContentInit(*bonus[i]);
}

void BattleHeaderPanel::SetMugenTitle() {
    const std::string n = std::to_string(battlePanel->nowMugenStage);
    battleTitleText->text = ui::IsJapanese() ? "無限第" + n + "ステージ" : "Infinity " + n;
}

void BattleHeaderPanel::LifeInit() {
    maxLife = nowLife = 3;
    SetLifeImage();
}

void BattleHeaderPanel::ChangeLife(int amount) {
    // Stops at 0, so several losses at once cannot push the count below it.
    nowLife = std::max(0, nowLife + amount);
    SetLifeImage();
    CheckLife();
}

// Does not call CheckLife, so a refill by itself never opens the result panel.
void BattleHeaderPanel::MaxHeelLife() {
    nowLife = maxLife;
    SetLifeImage();
}

void BattleHeaderPanel::SetLifeImage() {
    // With nowLife 2, hearts 0 and 1 show and heart 2 is hidden.
    for (size_t i = 0; i < lifeImageList.size(); ++i) lifeImageList[i]->SetActive(static_cast<int>(i) < nowLife);
}

void BattleHeaderPanel::CheckLife() {
    BattleResultPanel& result = *battlePanel->battleResultPanel;
    // Tested before victory: losing the last life to the last enemy is a defeat. The ActiveSelf
    // test keeps further losses from opening the result again.
    if (nowLife <= 0) {
        if (!result.ActiveSelf()) result.PanelInit(false);
        return;
    }
    // Covers a stage whose last enemy reaches the goal instead of dying, since BattleEnemy::Death
    // reports AllEnemiesDefeated only for kills.
    if (battlePanel->battleEnemyField->CheckAllEnemyDestroyed()) result.PanelInit(true);
}

void BattleHeaderPanel::PressBaisokuButton() {
    BattlePanel& panel = *battlePanel;
    panel.PlaySystemSE(1);
    // A reference into the panel's setup, so the assignments below change the stored speed, which
    // ShowSpeed then reads.
    int& speed = panel.setup.gameTimeScale;
    if (speed == 1) {
        speed = 2;
    } else if (speed == 2) {
        speed = 4;
    } else if (speed >= 4) {
        speed = 1;
    }
    panel.SetTimeScale(static_cast<float>(speed));
    panel.Context().BattleSpeedChanged(speed);
    ShowSpeed();
}

// Goes through Click, so each step does all that a press does, including the sound and the time
// scale. From 4 to 2 it passes 1 on the way; if the speed already matches, nothing is pressed.
void BattleHeaderPanel::PressBaisokuButtonUntil(int speed) {
    // Each speed is at most two presses away on the button's round of 1, 2 and 4.
    for (int presses = 0; presses < 3 && battlePanel->setup.gameTimeScale != speed; ++presses) baisokuButton->Click();
}

void BattleHeaderPanel::ShowSpeed() { baisokudoText->text = "x" + std::to_string(battlePanel->setup.gameTimeScale); }

// Measured from the rim's actual rectangle rather than the layout constants, as the edge anchor
// may move the header. With y growing downward, the lower edge is y + h.
float BattleHeaderPanel::BottomEdge() const {
    const eng::Rect rim = rim_->WorldRect();
    return rim.y + rim.h;
}
