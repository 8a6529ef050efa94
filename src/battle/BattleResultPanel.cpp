/*
 * Turns the end of a battle into rewards, a list of lines and the way back out. RewardInit clears
 * the state when a battle opens; PanelInit ends the battle, applies a BattleOutcome and starts
 * ShowResult, which uncovers the lines one after another and then the buttons. Infinite runs
 * branch off into MugenResultInit and also hand in an outcome per stage through
 * MugenOneStageClear. A button leads through SelfClose to TranditionCallBack, which closes the
 * battle screen and may start another stage.
 */
#include "battle/BattleResultPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/Ui.h"
#include "battle/BattleContext.h"
#include "battle/BattleCreateButtonParent.h"
#include "battle/BattleEnemyField.h"
#include "battle/BattlePanel.h"
#include "battle/ItemManager.h"
#include "data/BattleItem.h"
#include "data/CharacterMaster.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {
constexpr float kFirstTop = -400;
constexpr float kLineGap = 20;
constexpr float kLineWidth = 900;

// Amounts and items read at a small icon; a character given as a gift needs room to be seen.
struct LineLook {
    float height;
    float iconSize;
    float textSize;
};
constexpr LineLook kAmountLine{150, 120, ui::kHeadingText};
constexpr LineLook kItemLine{150, 120, ui::kBodyText};
constexpr LineLook kCharacterLine{250, 220, ui::kBodyText};
constexpr LineLook kRiseLine{100, 84, ui::kBodyText};

std::string Acquired(int amount) { return std::to_string(amount) + (ui::IsJapanese() ? "獲得" : " Acquired"); }

// The name on a line of its own, so the sentence never breaks inside a word or before "。".
std::string JoinedText(const CharacterMaster& character) {
    if (ui::IsJapanese()) return "「" + character.CharacterName + "」が仲間になりました。";
    return "[ " + character.CharacterName + " ] joined the team.";
}

std::string Rise(int before, int after) { return std::to_string(before) + " → " + std::to_string(after); }

// One revealed line of the result: an icon and a text, hidden until its turn.
eng::Node* Line(eng::Node* parent, std::string name, const char* icon, eng::Color tint, const LineLook& look,
                eng::Ref<eng::Image>* image, eng::Ref<eng::Text>* text) {
    auto* line = parent->Add<eng::Node>(std::move(name));
    line->size = {kLineWidth, look.height};
    auto* back = ui::Panel(line, "back", line->size, {}, ui::palette::kPanelSoft, ui::kChipRadius);
    back->raycastTarget = false;
    // For an icon of 120, iconX is -450 + 30 + 60 = -360. The text then starts at -360 + 60 + 50 =
    // -250 and is 450 - 20 + 250 = 680 wide, which leaves 20 free at the right edge.
    const float iconX = -kLineWidth / 2 + 30 + look.iconSize / 2;
    auto* picture = ui::Picture(line, "icon", icon, {look.iconSize, look.iconSize}, {iconX, 0}, tint);
    if (image) *image = picture;
    const float textLeft = iconX + look.iconSize / 2 + 50;
    const float textWidth = kLineWidth / 2 - 20 - textLeft;
    *text = ui::Label(line, "text", "", {textWidth, look.height - 10}, {textLeft + textWidth / 2, 0}, look.textSize,
                      ui::palette::kInk, eng::TextAlign::Left);
    // Amounts and ranks can grow to many digits.
    (*text)->wrap = true;
    (*text)->shrinkToFit = true;
    line->SetActive(false);
    return line;
}
}  // namespace

BattleResultPanel::BattleResultPanel(eng::Ref<BattlePanel> panel)
    : eng::Node("BattleResultPanel"), battlePanel(std::move(panel)) {
    ui::Cover(this, "cover");
    auto* box = ui::Panel(this, "box", {1040, 1640}, {0, -60});
    auto* ribbon = ui::Picture(box, "ribbon", "UI/result_win", {900, 300}, {0, -640}, ui::palette::kPanelSoft);
    ribbon_ = ribbon;
    resultText = ui::Label(box, "resultText", "", {680, 170}, {0, -660}, 120, eng::Color::White());
    resultText->outline = 8;
    resultText->shrinkToFit = true;
    resultText->outlineColor = ui::palette::kInk;
    mapNameText = ui::Label(box, "mapNameText", "", {980, 90}, {0, -470}, ui::kHeadingText, ui::palette::kInkSoft);
    showObjectList[0] = Line(box, "showObject0", "UI/icon_gold", ui::palette::kLemon, kAmountLine, nullptr, &goldText);
    showObjectList[1] =
        Line(box, "showObject1", "UI/icon_expmeet", ui::palette::kMint, kAmountLine, nullptr, &expMeetText);
    showObjectList[2] =
        Line(box, "showObject2", "UI/icon_crystal", ui::palette::kSky, kAmountLine, nullptr, &crystalText);
    showObjectList[3] =
        Line(box, "showObject3", "", ui::palette::kFrame, kCharacterLine, &characterImage, &characterText);
    showObjectList[4] = Line(box, "showObject4", "", ui::palette::kFrame, kItemLine, &itemImage, &itemText);
    rankUpLine = Line(box, "rankUpLine", "UI/icon_rank", ui::palette::kLavender, kRiseLine, nullptr, &rankUpText);
    manaCapLine = Line(box, "manaCapLine", "UI/icon_mana", ui::palette::kPink, kRiseLine, nullptr, &manaCapText);
    auto* close = ui::Button(box, "closeButton", "OK", {320, 150}, {0, 700}, [this] { SelfClose(); });
    close->BindKey(eng::Key::Enter);
    close->BindKey(eng::Key::Escape);
    // The OK button shares the list with the reward lines, in the slot after them, so StopBattle
    // hides it in the same loop.
    showObjectList[5] = close;
    close->SetActive(false);
    // Beside OK, below the longest list of lines.
    retryButton = ui::Button(
        box, "retryButton", ui::Tr("リトライ", "Retry"), {300, 130}, {-345, 700}, [this] { PressRetry(); },
        ui::ButtonStyle::Secondary);
    nextStageButton = ui::Button(
        box, "nextStageButton", ui::Tr("次のステージ", "Next stage"), {300, 130}, {345, 700},
        [this] { PressNextStage(); }, ui::ButtonStyle::Accent);
    retryButton->SetActive(false);
    nextStageButton->SetActive(false);
    SetActive(false);
}

// Must run after the panel has refreshed its setup, because the stored record and the send flag
// are copied from it. Clearing opened_ is what lets the next battle show a result.
void BattleResultPanel::RewardInit() {
    getGold = getExpMeet = getCrystal = 0;
    mugenGetGold = mugenGetExpMeet = mugenGetCrystal = 0;
    getCharacter = nullptr;
    getBattleItem = nullptr;
    opened_ = false;
    played_.reset();
    next_.reset();
    afterReturn_ = nullptr;
    mugenRecord_ = battlePanel->setup.mugenRank;
    needSend_ = battlePanel->setup.isUserDataNeedSend;
}

void BattleResultPanel::StopBattle() {
    BattlePanel& panel = *battlePanel;
    panel.battleEnemyField->StopAllRoutines();
    panel.isBattleNow = false;
    // ShowResult waits on the battle clock, so a battle that ends paused or sped up has to return
    // to speed 1; at 0 the lines would never appear.
    panel.SetTimeScale(1);
    for (auto& entry : showObjectList) entry->SetActive(false);
    retryButton->SetActive(false);
    nextStageButton->SetActive(false);
    rankUpLine->SetActive(false);
    manaCapLine->SetActive(false);
    // RevealedLines takes an empty text to mean no rise, so a text left from the last result would
    // bring its line back.
    rankUpText->text.clear();
    manaCapText->text.clear();
}

void BattleResultPanel::ShowAmounts(int gold, int expMeet, int crystal) {
    goldText->text = Acquired(gold);
    expMeetText->text = Acquired(expMeet);
    crystalText->text = Acquired(crystal);
    // Kept apart from getCrystal because an infinite run shows mugenGetCrystal instead. Shows
    // hides the crystal line when this is 0.
    shownCrystal_ = crystal;
}

void BattleResultPanel::PanelInit(bool isWon) {
    // Only the first end of a battle counts; a second one before RewardInit would apply the
    // rewards twice.
    if (opened_) return;
    opened_ = true;
    if (battlePanel->modifiers.IS_MUGEN_STAGE) {
        MugenResultInit();
        return;
    }
    BattlePanel& panel = *battlePanel;
    BattleContext& context = panel.Context();
    panel.StopBGM();
    StopBattle();
    isWonBool = isWon;
    mapNameText->text = context.MapNameAndStageText();
    if (isWon) {
        panel.PlayBGM(3);
        resultText->text = ui::Tr("勝利", "WIN");
        ui::SetPicture(ribbon_.get(), "UI/result_win", ui::palette::kPink);
    } else {
        panel.PlaySystemSE(1);
        resultText->text = ui::Tr("敗北", "DEFEAT");
        ui::SetPicture(ribbon_.get(), "UI/result_lose", ui::palette::kInkSoft);
    }
    // Taken before the outcome, whose first clear of a map's last stage moves the world map on.
    played_ = MapStage{context.NowMapNumber(), context.NowStageNumber()};
    next_ = context.StageAfter();
    const BattleRewards::GiftChoice gift{context.NowStageGift(), static_cast<int>(context.Characters().size()),
                                         static_cast<int>(panel.itemManager->battleItemList.size())};
    const BattleOutcome outcome =
        BattleRewards::StageEnd(Collected(), isWon, context.NowMapNumber(), panel.setup.stageCleared, gift);
    getGold = outcome.gold;
    getExpMeet = outcome.expMeet;
    getCrystal = outcome.crystal;
    ShowGift(outcome);
    ShowAmounts(getGold, getExpMeet, getCrystal);
    SetActive(true);
    context.ApplyOutcome(outcome);
    // Asked only after ApplyOutcome, since the clear just recorded may be what opens the next
    // stage. A stage that is still closed is dropped, and ShowButtons then leaves its button
    // hidden.
    if (next_ && !context.IsStageOpen(*next_)) next_.reset();
    // panel.setup still holds the values from the opening of the battle, and this second setup is
    // taken after the outcome. A rank of 4 there and 5 here gives the text "4 → 5"; an equal value
    // leaves the line hidden.
    const BattleSetup after = context.Setup();
    ShowRises(panel.setup.userRank, after.userRank, panel.setup.maxMana, after.maxMana);
    // The texts of the gift and the rises must be set by now, because ShowResult picks its lines
    // once, before its first wait.
    StartRoutine(ShowResult());
    context.RefreshHomeHeader();
}

void BattleResultPanel::ShowRises(int rankBefore, int rankAfter, int manaBefore, int manaAfter) {
    if (rankAfter > rankBefore) rankUpText->text = ui::Tr("ランクアップ！ ", "Rank up! ") + Rise(rankBefore, rankAfter);
    if (manaAfter > manaBefore) manaCapText->text = ui::Tr("マナ上限 ", "Max mana ") + Rise(manaBefore, manaAfter);
}

// A gift number of -1 leaves the matching member as null as RewardInit made it, and Shows then
// skips the line.
void BattleResultPanel::ShowGift(const BattleOutcome& outcome) {
    BattlePanel& panel = *battlePanel;
    if (outcome.giftCharacter >= 0) {
        getCharacter = panel.Context().Characters()[outcome.giftCharacter];
        characterImage->sprite = getCharacter->GetCharacterSprite();
        characterText->text = JoinedText(*getCharacter);
    }
    if (outcome.giftItem >= 0) {
        getBattleItem = &panel.itemManager->battleItemList[outcome.giftItem];
        ui::SetPicture(itemImage.get(), getBattleItem->itemSprite, ui::palette::kLemon);
        itemText->text = getBattleItem->GetLocalizeItemNameAndGetMessage();
    }
}

bool BattleResultPanel::Shows(int line) const {
    switch (line) {
        case 2:
            return shownCrystal_ != 0;
        case 3:
            return getCharacter != nullptr;
        case 4:
            return getBattleItem != nullptr;
        // Gold and expMeet show even when they are 0, so the revealed list is never empty and
        // ShowResult can take its first entry unchecked.
        default:
            return true;
    }
}

std::vector<eng::Node*> BattleResultPanel::RevealedLines() const {
    std::vector<eng::Node*> lines;
    for (int line = 0; line < kRewardLines; ++line) {
        if (Shows(line)) lines.push_back(showObjectList[line].get());
    }
    if (!rankUpText->text.empty()) lines.push_back(rankUpLine.get());
    if (!manaCapText->text.empty()) lines.push_back(manaCapLine.get());
    return lines;
}

// A position is the line's centre, top its upper edge. Gold, 150 high, starts at -400 and is
// centred at -325; the next line starts at -400 + 150 + 20 = -230. Hidden lines leave no gap. With
// crystals, a character and both rises the stack ends at 600, above the OK button's top edge at
// 625.
void BattleResultPanel::StackLines() {
    float top = kFirstTop;
    for (eng::Node* node : RevealedLines()) {
        node->position = {0, top + node->size.y / 2};
        top += node->size.y + kLineGap;
    }
}

// With four lines, they appear 1, 1.5, 2.3 and 3.1 seconds after the start, and the buttons at
// 3.9.
eng::Routine BattleResultPanel::ShowResult() {
    StackLines();
    const std::vector<eng::Node*> lines = RevealedLines();
    const auto& clock = battlePanel->BattleClock();
    co_await eng::Wait(1, clock);
    lines[0]->SetActive(true);
    co_await eng::Wait(0.5f, clock);
    for (size_t line = 1; line < lines.size(); ++line) {
        lines[line]->SetActive(true);
        co_await eng::Wait(0.8f, clock);
    }
    ShowButtons();
}

void BattleResultPanel::ShowButtons() {
    showObjectList[kRewardLines]->SetActive(true);
    // An infinite run sets neither played_ nor next_, so it offers OK alone.
    retryButton->SetActive(played_.has_value());
    nextStageButton->SetActive(next_.has_value());
}

void BattleResultPanel::MugenOneStageClear(int mugenStage) {
    const BattleOutcome outcome = BattleRewards::MugenStageClear(Collected(), mugenStage);
    mugenGetGold = getGold;
    mugenGetExpMeet = getExpMeet;
    mugenGetCrystal = getCrystal;
    getGold = getExpMeet = getCrystal = 0;
    // setup.mugenRank dates from the opening of the run, so the best is followed here: with a best
    // of 12, clearing stage 13 raises it to 13 and marks the data to be sent at the end of the
    // run.
    if (mugenRecord_ < mugenStage) {
        mugenRecord_ = mugenStage;
        needSend_ = true;
    }
    battlePanel->Context().ApplyOutcome(outcome);
}

// Reads the live stage number, so the result holds only until SelfClose sets that number back to
// 0.
int BattleResultPanel::MugenRunBonus() const {
    return BattleRewards::MugenRunBonus(battlePanel->nowMugenStage, battlePanel->Context().StartMugenStage());
}

void BattleResultPanel::MugenResultInit() {
    BattlePanel& panel = *battlePanel;
    panel.StopBGM();
    StopBattle();
    panel.PlayBGM(3);
    BattleContext& context = panel.Context();
    // nowMugenStage is the stage reached, not the last one cleared: reaching 8 means 7 cleared.
    // The lower bound covers a run that ends with the number still at 0.
    const int cleared = std::max(0, panel.nowMugenStage - 1);
    if (ui::IsJapanese()) {
        mapNameText->text = "最高記録：第" + std::to_string(mugenRecord_) + "ステージ";
        resultText->text = "無限第" + std::to_string(cleared) + "ステージまで突破";
    } else {
        mapNameText->text = "BEST: " + std::to_string(mugenRecord_);
        resultText->text = "SCORE: " + std::to_string(cleared);
    }
    ui::SetPicture(ribbon_.get(), "UI/mugen_banner", ui::palette::kLavender);
    if (needSend_) {
        context.MugenRankingOutdated();
        context.SendMyData(nullptr);
    }
    // The run bonus is paid with the result, so the gold the result shows is the gold the player gets.
    const BattleOutcome outcome = BattleRewards::MugenEnd(panel.nowMugenStage, context.StartMugenStage());
    ShowAmounts(mugenGetGold + outcome.gold, mugenGetExpMeet, mugenGetCrystal);
    SetActive(true);
    StartRoutine(ShowResult());
    context.ApplyOutcome(outcome);
    context.RefreshHomeHeader();
}

void BattleResultPanel::SelfClose() {
    BattlePanel& panel = *battlePanel;
    BattleContext& context = panel.Context();
    panel.PlaySystemSE(0);
    panel.SetTimeScale(1);
    panel.battleCreateButtonParent->SetCharacterButtonCorDisable();
    const int stage = context.NowStageNumber();
    // The tutorial covers stages 0 to 2 of map 0 and goes by the flag read when the battle opened,
    // not by the record after the outcome.
    const bool tutorial = context.NowMapNumber() == 0 && stage >= 0 && stage <= 2 && panel.setup.inTutorial;
    eng::Ref<BattleResultPanel> self = RefAs<BattleResultPanel>();
    // The callback may run long after this method has returned, so it checks its reference before
    // using the panel.
    auto back = [self] {
        if (self) self->TranditionCallBack();
    };
    if (!tutorial) {
        if (panel.modifiers.IS_MUGEN_STAGE) {
            context.OpenParty();
            context.Transition(3.5f, ui::Tr("無限世界から帰還中", "Enemy army withdrawal"), back);
        } else {
            context.OpenWorldMap();
            context.Transition(0.5f, ui::Tr("敵モンスター撤退中", "Enemy army withdrawal"), back);
        }
    } else {
        context.OpenWorldMap();
        if (isWonBool) {
            // Stages 0, 1 and 2 give the story numbers -20, -21 and -22.
            context.StoryTalk(-20 - stage, back);
        } else {
            // A lost tutorial stage has no talk or transition to wait for, so the return runs at
            // once, inside this call.
            TranditionCallBack();
        }
    }
    panel.nowMugenStage = 0;
    SetActive(false);
}

void BattleResultPanel::PressRetry() {
    if (played_) CloseThenPlay(*played_);
}

void BattleResultPanel::PressNextStage() {
    if (next_) CloseThenPlay(*next_);
}

void BattleResultPanel::CloseThenPlay(MapStage stage) {
    BattleContext* context = &battlePanel->Context();
    // Stored before SelfClose, which can reach TranditionCallBack within the same call. The stage
    // is captured by value because RewardInit resets played_ and next_ when the next battle opens.
    afterReturn_ = [context, stage] { context->PlayStage(stage); };
    SelfClose();
}

void BattleResultPanel::TranditionCallBack() {
    battlePanel->PlayBGM(0);
    SetActive(false);
    // The battle screen is left here, behind the transition, so the next battle opens clean.
    battlePanel->BattleClose();
    // The member is emptied before the action is handed over, so a later result cannot repeat it;
    // a plain OK passes null. This must follow BattleClose, which would otherwise clear and hide
    // the battle the action opens.
    battlePanel->Context().ResultClosed(std::exchange(afterReturn_, nullptr));
}
