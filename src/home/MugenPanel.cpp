/*
 * Builds and runs the screen where the player picks a start stage for an endless run, launches it
 * and reads the ranking. The constructor lays out the title, start card, ranking box and lock
 * cover once and leaves the panel hidden. PanelInit refreshes the lock and the slider, then shows
 * the panel at once if a ranking is already held; otherwise it asks for one and leaves the showing
 * to RankingGetCallBack. A run goes from MugenBattleStart through the transition panel to
 * startBattle, which takes no argument, so the chosen stage stays in startMugenStage.
 */
#include "home/MugenPanel.h"

#include <algorithm>

#include "app/CotionPanel.h"
#include "app/LoadingPanel.h"
#include "app/SoundManager.h"
#include "app/TranditionPanel.h"
#include "app/Ui.h"
#include "data/CharacterMaster.h"
#include "data/CharacterTable.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/CanvasStretch.h"
#include "engine/EdgeAnchor.h"
#include "engine/GridLayout.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "home/ContentParentSize.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "home/RankingContent.h"

namespace {
// The strip between the Home header and footer.
constexpr float kTop = -800;
constexpr float kBottom = 830;
// Y grows downwards and each block is placed from the one above: the title centre is -800 + 110 =
// -690, the card centre -690 + 110 + 190 = -390, and the ranking starts at -390 + 190 + 40 = -160.
constexpr float kTitleY = kTop + 110;
constexpr float kCardHeight = 380;
constexpr float kCardY = kTitleY + 110 + kCardHeight / 2;
constexpr float kRankingTop = kCardY + kCardHeight / 2 + 40;
constexpr float kWidth = 1160;

SoundManager* Sound() { return SoundManager::Instance(); }

// Null while there is no Home scene or its UI is not set, so callers test the result before use.
HomeUIMaster* UiMaster() { return HomeMaster::s_HomeMaster ? HomeMaster::s_HomeMaster->homeUIMaster.get() : nullptr; }

LoadingPanel* Loading() {
    HomeUIMaster* overlays = UiMaster();
    return overlays ? overlays->loadingPanel.get() : nullptr;
}

const std::vector<std::shared_ptr<CharacterMaster>>& Characters() {
    // An empty list that outlives the call, so a reference can be returned even without a Home
    // scene or a character table.
    static const std::vector<std::shared_ptr<CharacterMaster>> none;
    HomeMaster* home = HomeMaster::s_HomeMaster.get();
    return home && home->characterTable ? home->characterTable->masters : none;
}

// The player's entry as the server would hold it: name, rank and current deck from the record.
ServerRankingData OwnEntry() {
    const SaveData& save = SaveData::Instance();
    ServerRankingData own{
        save.userName.value_or(""), save.userId.value_or(""), std::to_string(save.GetUserRankAddMuben()), "", {}};
    // at() throws for a deck number outside the list; a deck entry that holds nothing gives a row
    // without characters.
    const auto& deck = save.partySaveDataList.at(save.nowDeckNumber);
    if (!deck) return own;
    const auto& characters = Characters();
    for (int n : deck->deckList) {
        ServerDeckData slot;
        // A number below 0, past the table or on a null row leaves the slot at its defaults. The
        // slot is still added, so later characters keep their place in the deck.
        if (n >= 0 && static_cast<size_t>(n) < characters.size() && characters[n]) {
            const auto& record = save.characterSaveDataList.at(n);
            slot = {n, characters[n]->level, record ? record->plusAmount : 0};
        }
        own.serverDeckDataList.push_back(slot);
    }
    return own;
}
}  // namespace

MugenPanel::MugenPanel() : eng::Node("MugenPanel") {
    auto* bg = ui::Background(this, "background", "Background/mugen");
    bg->raycastTarget = true;
    BuildTitle();
    BuildStartCard();
    BuildRanking();
    // Built last so that it stands in front of the slider, the start button and the ranking.
    BuildLockCover();
    SetActive(false);
}

MugenPanel::~MugenPanel() = default;

void MugenPanel::BuildTitle() {
    auto* banner =
        ui::Picture(this, "titleBanner", "UI/mugen_banner", {900, 170}, {0, kTitleY}, ui::palette::kLavender);
    auto* title = ui::Label(banner, "title", ui::Tr("無限世界", "Infinite World"), {820, 130}, {}, ui::kTitleText,
                            eng::Color::White());
    title->outline = 6;
    title->outlineColor = ui::palette::kInk;
    // A taller window lengthens the ranking below; the banner and the start card stay under the header.
    banner->Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Top);
}

void MugenPanel::BuildStartCard() {
    auto* card = ui::Panel(this, "startCard", {kWidth, kCardHeight}, {0, kCardY}, ui::palette::kPanel.WithAlpha(0.94f));
    ui::Label(card, "levelCaption", ui::Tr("開始ステージ", "Start stage"), {400, 90}, {-340, -120}, ui::kHeadingText,
              ui::palette::kInk, eng::TextAlign::Left);
    levelText = ui::Label(card, "levelText", "0", {160, 110}, {-60, -120}, ui::kTitleText, ui::palette::kPink);
    bestText = ui::Label(card, "bestText", "", {520, 80}, {290, -120}, ui::kSmallText, ui::palette::kInkSoft,
                         eng::TextAlign::Right);
    auto* slider = ui::Slider(card, "levelSlider", 0, 0, {900, 40}, {0, -10});
    slider->onValueChanged = [this](float) { ChangeSlider(); };
    levelSlider = slider;
    startButton =
        ui::Button(card, "startButton", ui::Tr("出撃", "Start"), {460, 130}, {0, 105}, [this] { MugenBattleStart(); });
    card->Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Top);
}

void MugenPanel::BuildRanking() {
    // 830 - (-160) = 990 units; the box is centred half of that below kRankingTop, so its top edge
    // sits exactly there.
    const float height = kBottom - kRankingTop;
    auto* box = ui::Panel(this, "rankingBox", {kWidth, height}, {0, kRankingTop + height / 2},
                          ui::palette::kPanelSoft.WithAlpha(0.94f));
    ui::Label(box, "rankingTitle", ui::Tr("ランキング", "Ranking"), {600, 90}, {0, -height / 2 + 60}, ui::kHeadingText)
        ->Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Top);
    const eng::Vec2 viewSize{kWidth - 40, height - 140};
    auto* view = box->Add<eng::ScrollView>("rankingScrollView");
    view->size = viewSize;
    // The view starts 120 below the top edge of the box to clear the title. With height 990 it is
    // 850 tall and centred at -495 + 120 + 425 = 50, which leaves 20 units free at the bottom.
    view->position = {0, -height / 2 + 120 + viewSize.y / 2};
    rankingScrollView_ = view;
    view->Add<eng::CanvasStretch>();
    ui::GrowWithCanvas(box);
    auto* grid = view->Content()->Add<eng::GridLayout>("contentParent");
    grid->constraintCount = 1;
    grid->cellSize = RankingContent::kSize;
    grid->spacing = {0, 20};
    grid->paddingTop = grid->paddingBottom = 10;
    grid->childAlignment = eng::GridLayout::Alignment::UpperCenter;
    grid->size.x = viewSize.x;
    // The pivot is on the top edge, so added rows lengthen the list downwards and the first row
    // stays put.
    grid->pivot = {0.5f, 0};
    contentParent = grid;
}

void MugenPanel::BuildLockCover() {
    // Spans only the strip from kTop to kBottom, 1630 units centred at 15, so the Home header and
    // footer stay uncovered.
    auto* cover = ui::Rect(this, "mugenCheckObject", {ui::kScreen.x, kBottom - kTop}, {0, (kTop + kBottom) / 2},
                           ui::palette::kShade);
    cover->raycastTarget = true;
    auto* box = ui::Panel(cover, "box", {940, 480});
    auto* lock = ui::Picture(box, "lockImage", "UI/icon_lock", {150, 150}, {0, -120}, ui::palette::kInkSoft);
    lock->preserveAspect = true;
    ui::Paragraph(box, "lockText",
                  ui::Tr("ワールドマップの2つ目のマップを開放すると、無限世界に挑戦できます。",
                         "Open the second map of the world map to enter the infinite world."),
                  {840, 220}, {0, 90}, ui::kBodyText);
    cover->Add<eng::CanvasStretch>();
    mugenCheckObject = cover;
}

// A record of 8 allows starts 0 to 7; records of 0 and 1 both give 0, as the result is held at
// zero.
int MugenPanel::MaxStartStage(int mugenRank) { return std::max(0, mugenRank - 1); }

void MugenPanel::PanelInit() {
    if (SoundManager* sound = Sound()) sound->PlayBGM(kMusicTrack);
    const SaveData& save = SaveData::Instance();
    const auto& unlocking = save.mapSaveDataList.at(kUnlockingMap);
    // The cover goes away only when the unlocking map has an entry and that entry is enabled; a
    // missing entry counts as locked.
    ui::SetActive(mugenCheckObject.get(), !(unlocking && unlocking->isEnable));
    // Runs ahead of the early returns below, so each opening starts again from stage 0 with the
    // current record.
    InitSlider();
    if (isRankingGot) {
        SetActive(true);
        return;
    }
    // A request is already under way, and its answer will show the panel; a second one would only
    // repeat it.
    if (requesting_) return;
    if (!getRankingData) {
        // Without a web client the panel still opens, with no rows. Status 0 leaves isRankingGot
        // false, so the next opening tries again.
        RankingGetCallBack(0, {});
        return;
    }
    if (LoadingPanel* loading = Loading()) loading->PanelInit();
    // Set before the call, because a handler that answers at once clears the flag; setting it
    // afterwards would block later requests.
    requesting_ = true;
    // The answer may come after the panel is gone, so the reference is tested before use.
    getRankingData([self = eng::Ref<MugenPanel>(this)](int n, std::vector<ServerRankingData> rankingList) {
        if (self) self->RankingGetCallBack(n, std::move(rankingList));
    });
}

void MugenPanel::InitSlider() {
    const int mugenRank = SaveData::Instance().mugenRank;
    levelSlider->minValue = 0;
    levelSlider->maxValue = static_cast<float>(MaxStartStage(mugenRank));
    // With a record of 0 or 1 the range is empty and there is nothing to slide.
    levelSlider->interactable = MaxStartStage(mugenRank) > 0;
    // The stage and its label are set directly below, so they match the slider without relying on
    // ChangeSlider.
    levelSlider->SetValue(0, false);
    startMugenStage = 0;
    levelText->text = "0";
    bestText->text =
        ui::Tr("最高記録：第" + std::to_string(mugenRank) + "ステージ", "Best: " + std::to_string(mugenRank));
}

void MugenPanel::ChangeSlider() {
    const float value = levelSlider->Value();
    // The cast drops the fraction, so 3.7 selects stage 3; the label below cuts the same value the
    // same way and agrees with it.
    startMugenStage = static_cast<int>(value);
    levelText->text = std::to_string(static_cast<long long>(value));
}

void MugenPanel::MugenBattleStart() {
    // The lock cover stands in front of the button; a press that reaches it anyway starts nothing.
    if (mugenCheckObject && mugenCheckObject->ActiveSelf()) return;
    SaveData& save = SaveData::Instance();
    const auto& deck = save.partySaveDataList.at(save.nowDeckNumber);
    HomeUIMaster* overlays = UiMaster();
    // A missing deck or one that fails the member check gets a sound and a notice, and the
    // transition is never begun.
    if (!deck || !deck->MemberEnableCheck()) {
        if (SoundManager* sound = Sound()) sound->PlaySystemSE(1);
        if (overlays && overlays->cotionPanel) {
            overlays->cotionPanel->PanelInit(ui::Tr("出撃メンバーがいません。", "There are no sortie members."));
        }
        return;
    }
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(6);
    if (!overlays || !overlays->tranditionPanel) return;
    overlays->tranditionPanel->PanelInit(kTransitionTime, ui::Tr("無限世界に移動中", "Preparing for enemy army"),
                                         [self = eng::Ref<MugenPanel>(this)] {
                                             // The battle opens from this callback and not from
                                             // the button press, so it waits for the transition
                                             // panel.
                                             if (self) self->TranditionCallBack();
                                         });
}

void MugenPanel::TranditionCallBack() {
    if (startBattle) startBattle();
}

void MugenPanel::RankingGetCallBack(int n, std::vector<ServerRankingData> rankingList) {
    requesting_ = false;
    eng::GridLayout* grid = contentParent.get();
    // Old rows go whatever the status is, so a failed answer cannot leave an outdated ranking on
    // show.
    for (const auto& child : grid->Children()) child->Destroy();
    SetActive(true);
    // Only status 2 fills the list and marks it as held. After any other status the panel is shown
    // without rows and asks again when next opened.
    if (n == 2) {
        const auto& characters = Characters();
        for (size_t i = 0; i < rankingList.size(); ++i) {
            AddRow(static_cast<int>(i))->ContentInit(static_cast<int>(i), rankingList[i], characters);
        }
        AddOwnRowIfMissing(rankingList);
        StartRoutine(ContentParentSize::ParentHeightChanger(grid));
        if (eng::ScrollView* view = rankingScrollView_.get()) view->ScrollTo(0);
        isRankingGot = true;
    }
    // Runs for every status, or a failed request would leave the loading panel up.
    if (LoadingPanel* loading = Loading()) loading->SelfClose();
}

RankingContent* MugenPanel::AddRow(int index) {
    // The index only goes into the node's name; the place a row shows comes from the ContentInit
    // call that follows.
    return contentParent->Add<RankingContent>("RankingContent" + std::to_string(index));
}

// A player beyond the rows sent still sees where they stand, in a last row without a place.
void MugenPanel::AddOwnRowIfMissing(const std::vector<ServerRankingData>& rankingList) {
    const std::string userId = SaveData::Instance().userId.value_or("");
    // Without a user id there is nothing to match against the rows, so no extra row is added.
    if (userId.empty()) return;
    const bool listed =
        std::ranges::any_of(rankingList, [&](const ServerRankingData& row) { return row.uid == userId; });
    if (listed) return;
    ServerRankingData own = OwnEntry();
    // Takes the index after the last sent row: with 100 rows, named 0 to 99, the own row is number
    // 100.
    AddRow(static_cast<int>(rankingList.size()))->ContentInit("—位", own, Characters());
}

void MugenPanel::SelfClose() { SetActive(false); }
