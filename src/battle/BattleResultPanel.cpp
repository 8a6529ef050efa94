#include "battle/BattleResultPanel.h"

#include <algorithm>
#include <climits>
#include <string>

#include "app/Ui.h"
#include "battle/BattleContext.h"
#include "battle/BattleCreateButtonParent.h"
#include "battle/BattleEnemyField.h"
#include "battle/BattlePanel.h"
#include "battle/ItemManager.h"
#include "data/BattleItem.h"
#include "data/CharacterMaster.h"
#include "data/SaveData.h"
#include "data/StageGiftMaster.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {
constexpr int kMaxExpMeet = 999999999;
constexpr float kFirstTop = -375;
constexpr float kLineGap = 25;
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

std::string Acquired(int amount) { return std::to_string(amount) + (ui::IsJapanese() ? "獲得" : " Acquired"); }

// The name on a line of its own, so the sentence never breaks inside a word or before "。".
std::string JoinedText(const CharacterMaster& character) {
    if (ui::IsJapanese()) return "「" + character.CharacterName + "」が仲間になりました。";
    return "[ " + character.CharacterName + " ] joined the team.";
}

int SaturatedAdd(int a, int b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

// One revealed line of the result: an icon and a text, hidden until its turn.
eng::Node* Line(eng::Node* parent, int index, const char* icon, eng::Color tint, const LineLook& look,
                eng::Ref<eng::Image>* image, eng::Ref<eng::Text>* text) {
    auto* line = parent->Add<eng::Node>("showObject" + std::to_string(index));
    line->size = {kLineWidth, look.height};
    auto* back = ui::Panel(line, "back", line->size, {}, ui::palette::kPanelSoft, ui::kChipRadius);
    back->raycastTarget = false;
    const float iconX = -kLineWidth / 2 + 30 + look.iconSize / 2;
    auto* picture = ui::Picture(line, "icon", icon, {look.iconSize, look.iconSize}, {iconX, 0}, tint);
    if (image) *image = picture;
    const float textLeft = iconX + look.iconSize / 2 + 50;
    const float textWidth = kLineWidth / 2 - 20 - textLeft;
    *text = ui::Label(line, "text", "", {textWidth, look.height - 10}, {textLeft + textWidth / 2, 0}, look.textSize,
                      ui::palette::kInk, eng::TextAlign::Left);
    (*text)->wrap = true;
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
    resultText->fitWidth = true;
    resultText->outlineColor = ui::palette::kInk;
    mapNameText = ui::Label(box, "mapNameText", "", {980, 90}, {0, -470}, ui::kHeadingText, ui::palette::kInkSoft);
    showObjectList[0] = Line(box, 0, "UI/icon_gold", ui::palette::kLemon, kAmountLine, nullptr, &goldText);
    showObjectList[1] = Line(box, 1, "UI/icon_expmeet", ui::palette::kMint, kAmountLine, nullptr, &expMeetText);
    showObjectList[2] = Line(box, 2, "UI/icon_crystal", ui::palette::kSky, kAmountLine, nullptr, &crystalText);
    showObjectList[3] = Line(box, 3, "", ui::palette::kFrame, kCharacterLine, &characterImage, &characterText);
    showObjectList[4] = Line(box, 4, "", ui::palette::kFrame, kItemLine, &itemImage, &itemText);
    auto* close = ui::Button(box, "closeButton", "OK", {480, 150}, {0, 640}, [this] { SelfClose(); });
    showObjectList[5] = close;
    close->SetActive(false);
    SetActive(false);
}

void BattleResultPanel::RewardInit() {
    getGold = getExpMeet = getCrystal = 0;
    mugenGetGold = mugenGetExpMeet = mugenGetCrystal = 0;
    getCharacter = nullptr;
    getBattleItem = nullptr;
    opened_ = false;
}

void BattleResultPanel::StopBattle() {
    BattlePanel& panel = *battlePanel;
    panel.battleEnemyField->StopAllRoutines();
    panel.isBattleNow = false;
    eng::App::Get().clock.timeScale = 1;
    for (auto& entry : showObjectList) entry->SetActive(false);
}

void BattleResultPanel::Pay(int gold, int expMeet, int crystal) {
    SaveData& save = SaveData::Instance();
    save.gold = SaturatedAdd(save.gold, gold);
    save.expMeet = static_cast<int>(std::min<long long>(kMaxExpMeet, static_cast<long long>(save.expMeet) + expMeet));
    save.crystal = SaturatedAdd(save.crystal, crystal);
}

void BattleResultPanel::ShowAmounts(int gold, int expMeet, int crystal) {
    goldText->text = Acquired(gold);
    expMeetText->text = Acquired(expMeet);
    crystalText->text = Acquired(crystal);
    shownCrystal_ = crystal;
}

void BattleResultPanel::PanelInit(bool isWon) {
    if (opened_) return;
    opened_ = true;
    if (BattlePanel::IS_MUGEN_STAGE) {
        MugenResultInit();
        return;
    }
    BattlePanel& panel = *battlePanel;
    BattleContext& context = panel.Context();
    panel.StopBGM();
    StopBattle();
    isWonBool = isWon;
    mapNameText->text = context.MapNameAndStageText();
    SaveData& save = SaveData::Instance();
    if (isWon) {
        panel.PlayBGM(3);
        resultText->text = ui::Tr("勝利", "WIN");
        ui::SetPicture(ribbon_.get(), "UI/result_win", ui::palette::kPink);
        getGold += context.NowMapNumber() * 10;
        const auto& map = save.mapSaveDataList.at(context.NowMapNumber());
        if (map && map->CheckStageCleared(context.NowStageNumber())) {
            getGold /= 2;
            getExpMeet /= 2;
        } else {
            GiveGift();
        }
    } else {
        panel.PlaySystemSE(1);
        resultText->text = ui::Tr("敗北", "DEFEAT");
        ui::SetPicture(ribbon_.get(), "UI/result_lose", ui::palette::kInkSoft);
        getGold = 0;
        getExpMeet /= 2;
    }
    ShowAmounts(getGold, getExpMeet, getCrystal);
    Pay(getGold, getExpMeet, getCrystal);
    SetActive(true);
    StartRoutine(ShowResult());
    if (isWon) context.StageClear();
    save.Save();
    context.RefreshHomeHeader();
}

void BattleResultPanel::GiveGift() {
    BattlePanel& panel = *battlePanel;
    const StageGiftMaster* gift = panel.Context().NowStageGift();
    if (!gift) return;
    SaveData& save = SaveData::Instance();
    const int number = gift->RewardNumber;
    switch (gift->RewardSyurui) {
        case 1:
            getCrystal += GET_CRYSTAL_AMOUNT;
            break;
        case 2: {
            const auto& characters = panel.Context().Characters();
            if (number < 0 || number >= static_cast<int>(characters.size())) return;
            getCharacter = characters[number];
            if (auto& record = save.characterSaveDataList.at(number)) record->GetInit();
            characterImage->sprite = getCharacter->GetCharacterSprite();
            characterText->text = JoinedText(*getCharacter);
            break;
        }
        case 3: {
            const auto& items = panel.itemManager->battleItemList;
            if (number < 0 || number >= static_cast<int>(items.size())) return;
            getBattleItem = &items[number];
            save.getItemList.at(number) = 1;
            ui::SetPicture(itemImage.get(), getBattleItem->itemSprite, ui::palette::kLemon);
            itemText->text = getBattleItem->GetLocalizeItemNameAndGetMessage();
            break;
        }
        default:
            break;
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
        default:
            return true;
    }
}

void BattleResultPanel::StackLines() {
    float top = kFirstTop;
    for (int line = 0; line < kRewardLines; ++line) {
        if (!Shows(line)) continue;
        eng::Node& node = *showObjectList[line];
        node.position = {0, top + node.size.y / 2};
        top += node.size.y + kLineGap;
    }
}

eng::Routine BattleResultPanel::ShowResult() {
    StackLines();
    co_await eng::Wait(1);
    showObjectList[0]->SetActive(true);
    co_await eng::Wait(0.5f);
    showObjectList[1]->SetActive(true);
    co_await eng::Wait(0.8f);
    for (int line = 2; line < kRewardLines; ++line) {
        if (!Shows(line)) continue;
        showObjectList[line]->SetActive(true);
        co_await eng::Wait(0.8f);
    }
    showObjectList[kRewardLines]->SetActive(true);
}

void BattleResultPanel::MugenOneStageClear() {
    Pay(getGold, getExpMeet, getCrystal);
    mugenGetGold = getGold;
    mugenGetExpMeet = getExpMeet;
    mugenGetCrystal = getCrystal;
    getGold = getExpMeet = getCrystal = 0;
}

int BattleResultPanel::MugenRunBonus() const {
    return 10 * std::max(0, battlePanel->nowMugenStage - battlePanel->Context().StartMugenStage());
}

void BattleResultPanel::MugenResultInit() {
    BattlePanel& panel = *battlePanel;
    panel.StopBGM();
    StopBattle();
    panel.PlayBGM(3);
    SaveData& save = SaveData::Instance();
    const int cleared = std::max(0, panel.nowMugenStage - 1);
    if (ui::IsJapanese()) {
        mapNameText->text = "最高記録：第" + std::to_string(save.mugenRank) + "ステージ";
        resultText->text = "無限第" + std::to_string(cleared) + "ステージまで突破";
    } else {
        mapNameText->text = "BEST: " + std::to_string(save.mugenRank);
        resultText->text = "SCORE: " + std::to_string(cleared);
    }
    ui::SetPicture(ribbon_.get(), "UI/mugen_banner", ui::palette::kLavender);
    if (save.isUserDataNeedSend) {
        panel.Context().MugenRankingOutdated();
        eng::Ref<BattleResultPanel> self = RefAs<BattleResultPanel>();
        panel.Context().SendMyData([self](int code) {
            if (self) self->SendData(code);
        });
    }
    // The run bonus is paid here, so the gold the result shows is the gold the player gets.
    const int bonus = MugenRunBonus();
    Pay(bonus, 0, 0);
    ShowAmounts(mugenGetGold + bonus, mugenGetExpMeet, mugenGetCrystal);
    SetActive(true);
    StartRoutine(ShowResult());
    save.Save();
    panel.Context().RefreshHomeHeader();
}

void BattleResultPanel::SendData(int code) {
    if (code == 2) SaveData::Instance().isUserDataNeedSend = false;
}

void BattleResultPanel::SelfClose() {
    BattlePanel& panel = *battlePanel;
    BattleContext& context = panel.Context();
    panel.PlaySystemSE(0);
    eng::App::Get().clock.timeScale = 1;
    panel.battleCreateButtonParent->SetCharacterButtonCorDisable();
    const SaveData& save = SaveData::Instance();
    const int stage = context.NowStageNumber();
    const bool tutorial = context.NowMapNumber() == 0 && stage >= 0 && stage <= 2 && save.mapSaveDataList.at(0) &&
                          !save.mapSaveDataList.at(0)->CheckStageCleared(3);
    eng::Ref<BattleResultPanel> self = RefAs<BattleResultPanel>();
    auto back = [self] {
        if (self) self->TranditionCallBack();
    };
    if (!tutorial) {
        if (BattlePanel::IS_MUGEN_STAGE) {
            context.OpenParty();
            context.Transition(3.5f, ui::Tr("無限世界から帰還中", "Enemy army withdrawal"), back);
        } else {
            context.OpenWorldMap();
            context.Transition(0.5f, ui::Tr("敵モンスター撤退中", "Enemy army withdrawal"), back);
        }
    } else {
        context.OpenWorldMap();
        if (isWonBool) {
            context.StoryTalk(-20 - stage, back);
        } else {
            TranditionCallBack();
        }
    }
    panel.nowMugenStage = 0;
    SetActive(false);
}

void BattleResultPanel::TranditionCallBack() {
    battlePanel->PlayBGM(0);
    SetActive(false);
    // The battle screen is left here, behind the transition, so the next battle opens clean.
    battlePanel->BattleClose();
    Ads_COUNT += 1;
    if (Ads_COUNT % 6 == 1 && showInterstitial) showInterstitial();
}
