/*
 * Runs a gacha group's page from opening to the last opened box. PanelInit copies the group,
 * builds its pool and sets the draw button; PressGatyaButton then draws, charges and saves in one
 * go before the warp starts. The warp's callback opens the results, where ShowGotBox drops the
 * boxes in and the end button first opens them and then closes the page. The steps share the
 * group, the pool, the refusal and isfullOpened, so PanelInit must run before a draw.
 */
#include "home/GatyaOpenPanel.h"

#include <ctime>

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/CharacterTable.h"
#include "data/SaveData.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/CanvasStretch.h"
#include "engine/EdgeAnchor.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "home/ContentParentSize.h"
#include "home/GatyaHistory.h"
#include "home/GatyaHistoryPanel.h"
#include "home/GatyaIchiranContent.h"
#include "home/GatyaPricePlate.h"
#include "home/GatyaResultContent.h"
#include "home/HomeHeaderPanel.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "home/WarpEffectPanel.h"

namespace {
// The page fills the strip between the Home header and footer.
constexpr eng::Vec2 kPageSize{1210, 1630};
// A height of 1630 centred at 25 spans -790 to 840, just inside the strip from -800 to 856.
constexpr float kPageY = 25;
// Between the header and the footer's top edge.
constexpr float kStripTop = -800;
constexpr float kStripBottom = 856;
constexpr float kPoolTop = -210;
constexpr float kPoolBottom = 480;
constexpr int kPoolColumns = 5;
constexpr float kResultGridTop = -400;
constexpr float kResultGridCentre = -40;
// The grid is scaled rather than the cell, so a lone box grows with its contents and the other
// draws keep the normal size.
constexpr float kSingleBoxScale = 1.5f;
constexpr float kTenBoxLeftMargin = 48;

SoundManager* Sound() { return SoundManager::Instance(); }

HomeMaster* Home() { return HomeMaster::s_HomeMaster.get(); }

// Returns null when the character's save number is out of range or its slot is empty; the draw
// then skips the gain. The pointer is borrowed from the save and is not to be kept past changes to
// the list.
CharacterSaveData* SaveOf(SaveData& save, const CharacterMaster& cm) {
    auto& list = save.characterSaveDataList;
    if (cm.SaveNumber < 0 || cm.SaveNumber >= static_cast<int>(list.size()) || !list[cm.SaveNumber]) return nullptr;
    return &*list[cm.SaveNumber];
}
}  // namespace

GatyaOpenPanel::GatyaOpenPanel() : eng::Node("GatyaOpenPanel") {
    BuildPage();
    BuildResult();
    auto* warp = Add<WarpEffectPanel>();
    warp->onResultParentOpen = [this] { OpenResultParent(); };
    warpEffectPanel = warp;
    auto* history = Add<GatyaHistoryPanel>();
    gatyaHistoryPanel = history;
    SetActive(false);
}

void GatyaOpenPanel::BuildPage() {
    // Dims the group list, and takes its taps, between the header and the footer: the footer
    // stays in reach and leaves the page.
    auto* shade = ui::Rect(this, "shade", {ui::kScreen.x, kStripBottom - kStripTop},
                           {0, (kStripTop + kStripBottom) / 2}, ui::palette::kShade);
    shade->raycastTarget = true;
    auto* box = ui::DialogBox(this, "box", kPageSize, "", {0, kPageY});
    // The ribbon's heading is the group's name.
    auto* title = box->FindAs<eng::Text>("ribbon/title");
    // The path lookup above uses the name DialogBox gave this node, so the renaming has to follow
    // it.
    title->SetName("gatyaNameText");
    title->shrinkToFit = true;
    gatyaNameText = title;
    auto* banner = ui::Picture(box, "gatyaImage", "", {780, 374}, {0, -500});
    gatyaImage = banner;
    auto* rates = ui::Rect(box, "ratePlate", {1120, 80}, {0, -260}, ui::palette::kPanelSoft);
    ui::MakeRounded(rates, 40);
    gatyaRateText = ui::Label(rates, "gatyaRateText", "", {1080, 76}, {}, ui::kBodyText * 0.9f);
    gatyaRateText->shrinkToFit = true;
    BuildPool(box);
    BuildDrawRow(box);
    // A taller window lengthens the pool; the banner and rates keep to the top, the draw row to the bottom.
    shade->Add<eng::CanvasStretch>();
    ui::GrowWithCanvas(box);
    // These lookups go by child name and use the result unchecked, so a renamed child must be
    // renamed here too, and BuildPool and BuildDrawRow must already have run. "pricePlate" is the
    // default name in GatyaPricePlate's constructor.
    for (const char* top : {"gatyaImage", "ratePlate"}) {
        box->Find(top)->Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Top);
    }
    for (const char* list : {"poolBack", "ichiranScrollView"}) box->Find(list)->Add<eng::CanvasStretch>();
    for (const char* bottom : {"pricePlate", "gatyaButton", "closeButton", "historyButton"}) {
        box->Find(bottom)->Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Bottom);
    }
}

void GatyaOpenPanel::BuildPool(eng::Node* box) {
    // From -210 to 480 the view is 690 high, centred at 135. Five tiles of 208 with four gaps of
    // 16 take 1104 of its 1150 width.
    const eng::Vec2 viewSize{1150, kPoolBottom - kPoolTop};
    auto* back = ui::Rect(box, "poolBack", viewSize + eng::Vec2{16, 16}, {0, kPoolTop + viewSize.y / 2},
                          ui::palette::kFrame.WithAlpha(0.45f));
    ui::MakeRounded(back, ui::kChipRadius + 8);
    const ui::ScrollList list = ui::List(box, "ichiranScrollView", viewSize, {0, kPoolTop + viewSize.y / 2},
                                         {kPoolColumns, GatyaIchiranContent::kSize, {16, 16}, 14});
    ichiranScrollView = list.view;
    contentParent = list.grid;
}

void GatyaOpenPanel::BuildDrawRow(eng::Node* box) {
    constexpr float kRowY = 575;
    auto* price = box->Add<GatyaPricePlate>(eng::Vec2{440, 140}, ui::kTitleText);
    price->position = {-330, kRowY};
    pricePlate = price;
    // These two refer to the plate's own children, so SetPrice on the plate changes what they
    // show.
    currencyImage = price->currencyImage;
    valueText = price->valueText;
    gatyaButton = ui::Button(box, "gatyaButton", ui::Tr("ガチャを引く", "Draw"), {600, 150}, {250, kRowY},
                             [this] { PressGatyaButton(); });
    constexpr float kLowY = 745;
    auto* back = ui::Button(
        box, "closeButton", ui::Tr("もどる", "Back"), {380, 110}, {-330, kLowY}, [this] { SelfClose(); },
        ui::ButtonStyle::Neutral);
    back->BindKey(eng::Key::Escape);
    historyButton = ui::Button(
        box, "historyButton", ui::Tr("ガチャ履歴", "Pull history"), {480, 110}, {250, kLowY}, [this] { OpenHistory(); },
        ui::ButtonStyle::Secondary);
}

void GatyaOpenPanel::BuildResult() {
    auto* result = Add<eng::Node>("resultParent");
    ui::Cover(result, "cover", eng::Color::Rgb(0x2d2346));
    auto* rays = ui::Picture(result, "rays", "Effect/chest_open", {1600, 1600}, {0, -40}, eng::Color::Clear());
    rays->alpha = 0.18f;
    resultGatyaImage = ui::Picture(result, "resultGatyaImage", "", {1100, 528}, {0, -760});
    auto* grid = result->Add<eng::GridLayout>("resultParentGrid");
    grid->cellSize = GatyaResultContent::kSize;
    grid->spacing = {18, 40};
    grid->constraintCount = 5;
    grid->size.x = ui::kScreen.x;
    resultParentGrid = grid;
    for (int i = 0; i < GatyaGroupSet::MAX_GATYA_AMOUNT; ++i) {
        auto* box = grid->Add<GatyaResultContent>("GatyaResultContent" + std::to_string(i));
        // The outer function is looked up at each call, not copied, because GatyaPanel assigns it
        // after this constructor has finished.
        box->chestBoxSprite = [this](int rareRate) { return chestBoxSprite ? chestBoxSprite(rareRate) : nullptr; };
        box->onOpened = [this] { CheckEndButton(); };
        box->onOpenSE = [this] { PlayOpenSE(); };
        // The boxes are made once for the largest draw and reused. Loops that index this list by
        // gatyaAmount rely on it being at most MAX_GATYA_AMOUNT.
        gatyaResultContentList.emplace_back(box);
    }
    auto* end = ui::Button(result, "endButton", "", {640, 160}, {0, 820}, [this] { PressEndButton(); });
    end->BindKey(eng::Key::Enter);
    end->BindKey(eng::Key::Escape);
    auto* label = ui::ButtonLabel(end);
    label->SetName("endButtonText");
    endButtonText = label;
    endButton = end;
    result->SetActive(false);
    resultParent = result;
    // Takes every tap while the boxes drop in.
    auto* safety = ui::Cover(this, "safetyPanel", eng::Color::Clear());
    safety->SetActive(false);
    safetyPanel = safety;
}

// The order matters: FillPool reads the group copied here, and SetGatyaButton checks the pool
// FillPool made. Clearing isfullOpened makes the end button open boxes again instead of closing at
// once, and hiding the results, safety panel and history removes what an earlier visit may have
// left open.
void GatyaOpenPanel::PanelInit(const GatyaGroupSet& gatyaSet) {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(0);
    isfullOpened = false;
    gatyaGroupSet = gatyaSet;
    gatyaNameText->text = gatyaSet.GetLocalizeGroupName();
    ui::SetPicture(gatyaImage.get(), gatyaSet.groupSprite);
    gatyaRateText->text = GatyaRules::GetGatyaRateText(gatyaSet.currencyNumber);
    FillPool();
    SetGatyaButton();
    LayOutResultGrid();
    resultParent->SetActive(false);
    safetyPanel->SetActive(false);
    gatyaHistoryPanel->SetActive(false);
    SetActive(true);
    // Started last, once the tiles are in the grid and the page is active.
    contentParent->StartRoutine(ContentParentSize::ParentHeightChanger(contentParent));
}

// The pool kept here is both what the page shows and what DrawCharacter picks from, so the two
// cannot differ. Without a Home scene or a table it is empty.
void GatyaOpenPanel::FillPool() {
    const CharacterTable* table = Home() ? Home()->characterTable.get() : nullptr;
    gatyaAllCharacterList = table ? GatyaPool::Build(table->All(), gatyaGroupSet.groupNumber) : GatyaRules::Pool{};
    eng::GridLayout* grid = contentParent.get();
    for (const auto& child : grid->Children()) child->Destroy();
    // Counts on across the rarities so that each tile gets its own name.
    int n = 0;
    for (const auto& rarity : gatyaAllCharacterList) {
        for (const auto& cm : rarity) {
            grid->Add<GatyaIchiranContent>("GatyaIchiranContent" + std::to_string(n++))->ContentInit(*cm);
        }
    }
    ichiranScrollView->ScrollTo(0);
}

// Both branches set the same five properties, since the grid is reused and would otherwise keep
// those of the previous group. A single box scales about its centre, at -40. Several boxes hang
// from the top edge at -400, so further rows grow downward, and a short last row lines up on the
// left.
void GatyaOpenPanel::LayOutResultGrid() {
    eng::GridLayout* grid = resultParentGrid.get();
    if (gatyaGroupSet.gatyaAmount == 1) {
        grid->childAlignment = eng::GridLayout::Alignment::UpperCenter;
        grid->paddingLeft = 0;
        grid->pivot = {0.5f, 0.5f};
        grid->position = {0, kResultGridCentre};
        grid->scale = {kSingleBoxScale, kSingleBoxScale};
    } else {
        grid->childAlignment = eng::GridLayout::Alignment::UpperLeft;
        grid->paddingLeft = kTenBoxLeftMargin;
        grid->pivot = {0.5f, 0};
        grid->position = {0, kResultGridTop};
        grid->scale = {1, 1};
    }
}

void GatyaOpenPanel::SetGatyaButton() {
    const GatyaGroupSet& group = gatyaGroupSet;
    pricePlate->SetPrice(group.currencyNumber, group.value);
    // The reason is kept because PressGatyaButton tests it again.
    refusal = GatyaPool::Refusal(group, gatyaAllCharacterList);
    if (refusal) {
        eng::Log::Warning(*refusal + "; its draw button stays off");
        gatyaButton->interactable = false;
    } else if (GatyaRules::RateListOf(group.currencyNumber)) {
        // Worked out when the page opens, not while it is shown. The comparison includes equality,
        // so 300 crystals are enough for a price of 300.
        gatyaButton->interactable = CanPay();
    }
}

bool GatyaOpenPanel::CanPay() const {
    const SaveData& save = SaveData::Instance();
    switch (gatyaGroupSet.currencyNumber) {
        case GatyaRules::kGold:
            return save.gold >= gatyaGroupSet.value;
        case GatyaRules::kCrystal:
            return save.crystal >= gatyaGroupSet.value;
        // Other currencies need no balance here, and Pay takes nothing for them. A currency added
        // to one method must be added to the other.
        default:
            return true;
    }
}

// Makes no check of its own and relies on the caller having passed CanPay. The price is for the
// whole draw, so it is taken once, not per box.
void GatyaOpenPanel::Pay() const {
    SaveData& save = SaveData::Instance();
    if (gatyaGroupSet.currencyNumber == GatyaRules::kGold) save.gold -= gatyaGroupSet.value;
    if (gatyaGroupSet.currencyNumber == GatyaRules::kCrystal) save.crystal -= gatyaGroupSet.value;
}

void GatyaOpenPanel::PressGatyaButton() {
    // The button is off in both cases; a press that still arrives must not charge anything.
    if (refusal || !CanPay()) return;
    const GatyaGroupSet& group = gatyaGroupSet;
    SaveData& save = SaveData::Instance();
    GatyaHistory& history = GatyaHistory::Instance();
    eng::Random& random = eng::App::Get().random;
    // Taken once, so the pulls of one draw carry the same time.
    const std::string time = GatyaHistory::StoredTime(std::time(nullptr));
    for (int i = 0; i < static_cast<int>(gatyaResultContentList.size()); ++i) {
        GatyaResultContent& box = *gatyaResultContentList[i];
        if (i >= group.gatyaAmount) {
            // Boxes beyond the amount stay hidden, such as the other nine when a group of one
            // follows a group of ten.
            box.SetActive(false);
            continue;
        }
        std::shared_ptr<CharacterMaster> cm =
            GatyaRules::DrawCharacter(group.currencyNumber, gatyaAllCharacterList, random);
        box.ContentInit(cm);
        // The gain comes before StatusInit, so that the status is worked out with this copy
        // counted.
        if (CharacterSaveData* gained = SaveOf(save, *cm)) gained->GetInit();
        // A duplicate raises the attack the detail screen shows.
        cm->StatusInit();
        history.Add({time, group.groupName, group.groupName_en, cm->SaveNumber, cm->RareRate});
    }
    Pay();
    // Follows the payment so that the header is refreshed with the new balance.
    if (Home() && Home()->homeHeaderPanel) Home()->homeHeaderPanel->HeaderInit();
    // A single save after the loop and the payment holds the gains, the charge and the pulls
    // together. Saving earlier would leave some of them out.
    save.SaveWith(history);
    if (SoundManager* sound = Sound()) {
        sound->StopBGM();
        sound->PlayLongSE(2);
    }
    warpEffectPanel->PanelInit();
}

void GatyaOpenPanel::OpenResultParent() {
    ui::SetPicture(resultGatyaImage.get(), gatyaGroupSet.groupSprite);
    // Blocks taps and keeps the end button away until ShowGotBox has dropped the last box and
    // undoes both.
    safetyPanel->SetActive(true);
    endButton->SetActive(false);
    resultParent->SetActive(true);
    StartRoutine(ShowGotBox());
}

// The waits add up: the first box comes 1.5 + 0.25 = 1.75 seconds after the start, the tenth at
// 4.0 and the end button at 4.25. ContentInit left the boxes hidden, so activating one is what
// makes it appear.
eng::Routine GatyaOpenPanel::ShowGotBox() {
    co_await eng::Wait(kFirstBoxWait);
    for (int i = 0; i < gatyaGroupSet.gatyaAmount; ++i) {
        co_await eng::Wait(kBoxInterval);
        if (SoundManager* sound = Sound()) sound->PlaySystemSE(3);
        gatyaResultContentList[i]->SetActive(true);
    }
    co_await eng::Wait(kBoxInterval);
    if (SoundManager* sound = Sound()) sound->PlayBGM(5);
    safetyPanel->SetActive(false);
    endButtonText->text = ui::Tr("一斉開封", "Simultaneous opening");
    endButton->interactable = true;
    endButton->SetActive(true);
}

// Runs after each box opens, through onOpened, and once more from PressEndButton. When the count
// reaches the draw's amount the button's next press closes the page, also when the player opened
// the boxes one by one.
void GatyaOpenPanel::CheckEndButton() {
    int opened = 0;
    for (const auto& box : gatyaResultContentList) {
        opened += box->isOpend ? 1 : 0;
        if (opened == gatyaGroupSet.gatyaAmount) {
            endButtonText->text = ui::Tr("完了", "CLOSE");
            isfullOpened = true;
            return;
        }
    }
}

void GatyaOpenPanel::PressEndButton() {
    if (isfullOpened) {
        SelfClose();
        return;
    }
    PlayOpenSE();
    // Boxes already opened by hand return early from OpenBox, so they do not play their reveal
    // again.
    for (int i = 0; i < gatyaGroupSet.gatyaAmount; ++i) gatyaResultContentList[i]->OpenBox();
    // The loop above has just set isfullOpened, so a quick second press would close the results
    // before they were seen. ChangeEndButton lifts the block after one second.
    endButton->interactable = false;
    CheckEndButton();
    StartRoutine(ChangeEndButton());
}

eng::Routine GatyaOpenPanel::ChangeEndButton() {
    co_await eng::Wait(kEndButtonWait);
    endButton->interactable = true;
}

void GatyaOpenPanel::PlayOpenSE() {
    const uint64_t frame = eng::App::Get().clock.frameCount;
    // Opening all at once plays the sound from PressEndButton, and each box's reveal asks for it
    // too. Requests in the same frame stop here, so ten boxes do not stack ten sounds.
    if (frame == openSEFrame_) return;
    openSEFrame_ = frame;
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(kOpenSE);
}

void GatyaOpenPanel::OpenHistory() { gatyaHistoryPanel->PanelInit(); }

void GatyaOpenPanel::SelfClose() {
    if (SoundManager* sound = Sound()) {
        // Returns to the track GatyaPanel::PanelInit plays, since the draw stopped it and the
        // results started another.
        sound->PlayBGM(0);
        sound->PlaySystemSE(1);
    }
    resultParent->SetActive(false);
    SetActive(false);
}
