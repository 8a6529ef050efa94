/*
 * Builds the party screen and keeps the deck in the save data, the slot cards and the character
 * grid in step. The constructor lays out the parts and wires their callbacks, while the grid stays
 * empty until PanelInit first runs. CurrentDeck() picks the deck that edits and redraws work on,
 * so a change of nowDeckNumber must come before DeckUpDate. A drop redraws just the slots it
 * touches; switching, clearing and buying a slot redraw all ten.
 */
#include "home/PartyPanel.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "app/LoadingPanel.h"
#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/CharacterTable.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/CanvasStretch.h"
#include "engine/EdgeAnchor.h"
#include "engine/GridLayout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/TextInput.h"
#include "home/CharacterDiscPanel.h"
#include "home/ContentParentSize.h"
#include "home/DeckCharacter.h"
#include "home/DeckNumberObject.h"
#include "home/HomeHeaderPanel.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "home/OpenRockPanel.h"
#include "home/PartyCharacter.h"
#include "home/PartyDragCharacter.h"
#include "home/PartyDragImage.h"
#include "home/PartyDropField.h"
#include "home/PresentPanel.h"
#include "home/ReviewPanel.h"

namespace {
// The strip between the Home header and footer.
constexpr float kTop = -800;
constexpr float kBottom = 850;
constexpr float kDeckPanelHeight = 740;
// Y grows downward, so the panel runs from -800 to -60 with its centre at -430. The toolbar's
// centre is then at -5 and the grid starts at 60.
constexpr float kDeckPanelY = kTop + kDeckPanelHeight / 2;
constexpr float kToolbarY = kTop + kDeckPanelHeight + 55;
constexpr float kGridTop = kToolbarY + 65;
constexpr int kSlotColumns = 5;
constexpr float kSlotPitch = 230;
constexpr int kGridColumns = 5;

SoundManager* Sound() { return SoundManager::Instance(); }

PartySaveData& CurrentDeck() {
    SaveData& save = SaveData::Instance();
    return *save.partySaveDataList.at(save.nowDeckNumber);
}

// A round picture button: the deck arrows.
eng::Button* ArrowButton(eng::Node* parent, std::string name, const std::string& picture, eng::Vec2 position,
                         std::function<void()> onClick) {
    auto* button =
        ui::Button(parent, std::move(name), "", {116, 116}, position, std::move(onClick), ui::ButtonStyle::Secondary);
    ui::SetPicture(button, picture, ui::palette::kSky);
    return button;
}

// What the detail screen's arrows may show of a card: its character, while owned.
std::shared_ptr<CharacterMaster> Browsable(const PartyCharacter* card) {
    // A plus amount of -1 marks a character that is not owned. Such a card gives null instead of
    // being left out, so positions in the browse list still match the cards.
    return card && card->GetCharacterPlusAmount() != -1 ? card->characterMaster : nullptr;
}

// Row k names sort key k, and SortsBefore's switch and the saved characterSortNumber use the same
// numbers. Reordering the rows alone would put captions on the wrong sorts.
const char* const kSortNames[PartyPanel::kSortKeyCount][2] = {
    {"番号順", "Number"},   {"レベル順", "Level"}, {"レア度順", "Rarity"},  {"重ね数順", "Duplicates"},
    {"攻撃力順", "Attack"}, {"射程順", "Range"},   {"属性順", "Attribute"},
};
}  // namespace

PartyPanel::PartyPanel() : eng::Node("PartyPanel") {
    auto* bg = ui::ScreenPicture(this, "background", "Background/home", ui::palette::kBackground);
    bg->preserveAspect = false;
    BuildDeck();
    BuildToolbar();
    BuildGrid();
    partyDragImage = Add<PartyDragImage>();
    // The slot cards were made in BuildDeck, before the drag picture existed, so they get it here.
    // Grid cards get it in CreateGrid.
    for (auto& slot : deckCharacterList) LetDrag(*slot->partyCharacter);
    BuildSortPanel();
    openRockPanel = Add<OpenRockPanel>();
    openRockPanel->onBought = [this] { RockBought(); };
    SetActive(false);
}

void PartyPanel::BuildDeck() {
    auto* deck = ui::Panel(this, "deckPanel", {1210, kDeckPanelHeight}, {0, kDeckPanelY});
    constexpr float kRowY = -kDeckPanelHeight / 2 + 70;
    ArrowButton(deck, "backDeckButton", "UI/icon_left", {-535, kRowY}, [this] { ChangeDeck(-1); });
    auto* field = ui::Input(deck, "deckNameField", ui::Tr("チーム名", "Team name"), {540, 110}, {-155, kRowY});
    field->characterLimit = kDeckNameLimit;
    field->onEndEdit = [this](const std::string&) { ChangeDeckName(); };
    deckNameField = field;
    ArrowButton(deck, "nextDeckButton", "UI/icon_right", {225, kRowY}, [this] { ChangeDeck(+1); });
    ui::Button(
        deck, "deckResetButton", ui::Tr("クリア", "Clear"), {250, 110}, {450, kRowY}, [this] { DeckReset(); },
        ui::ButtonStyle::Danger);

    // The dots keep their own small sizes; the group is drawn twice as large.
    auto* dots = ui::Rect(deck, "deckNumberObjects", {170, 44}, {-155, kRowY + 80}, ui::palette::kLavender);
    ui::MakeRounded(dots, 22);
    auto* dotRow = dots->Add<eng::Node>("dotRow");
    dotRow->scale = {2, 2};
    for (int d = 0; d < kDeckCount; ++d) {
        auto* dot = dotRow->Add<DeckNumberObject>("DeckNumberObject" + std::to_string(d), d);
        // The three dots sit at -26, 0 and 26, which the row's scale spreads to -52, 0 and 52.
        // Another kDeckCount would need another offset than d - 1.
        dot->position = {(d - 1) * 26.0f, 0};
        deckNumberObjects.emplace_back(dot);
    }

    for (int i = 0; i < kSlotCount; ++i) {
        auto* slot = deck->Add<DeckCharacter>("DeckCharacter" + std::to_string(i), i);
        // Slots 0 to 4 fill the upper row and 5 to 9 the lower one. Slot 7 has column 7 % 5 = 2,
        // so its x is 0 and its y 228.
        slot->position = {(i % kSlotColumns - 2) * kSlotPitch, (i < kSlotColumns ? -48.0f : 228.0f)};
        // openRockPanel is made after the deck, so the callback looks it up at the press and not
        // now.
        slot->onRockPress = [this](int position) {
            if (openRockPanel) openRockPanel->PanelInit(position);
        };
        slot->onCharacterPress = [this](int position) { OpenDeckSlot(position); };
        slot->partyDropField->onDrop = [this](int position, const PartyCharacter& dropped) {
            DropCharacter(position, dropped);
        };
        deckCharacterList.emplace_back(slot);
    }
    // A taller window grows the list below; the deck stays under the header.
    deck->Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Top);
}

void PartyPanel::BuildToolbar() {
    auto* bar = ui::Panel(this, "toolbar", {1210, 110}, {0, kToolbarY}, ui::palette::kPanel.WithAlpha(0.9f));
    bar->Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Top);
    sortNameText = ui::Label(bar, "sortNameText", "", {340, 90}, {-420, 0}, ui::kBodyText, ui::palette::kInk,
                             eng::TextAlign::Left);
    sortNameText->shrinkToFit = true;
    itemBoxButton =
        BuildToolbarButton(bar, "itemBoxButton", ui::Tr("アイテム", "Items"), "UI/icon_itembox", 260, -100, [this] {
            if (openItemBox) openItemBox();
        });
    kisoButton =
        BuildToolbarButton(bar, "kisoButton", ui::Tr("基礎訓練", "Training"), "UI/icon_training", 300, 190, [this] {
            if (openKisoPanel) openKisoPanel();
        });
    ui::Button(
        bar, "sortButton", ui::Tr("並び替え", "Sort"), {240, 90}, {475, 0}, [this] { OpenPartySortPanel(); },
        ui::ButtonStyle::Secondary);
}

// The toolbar's buttons that open a screen of their own: an icon at the left, the caption beside it.
eng::Button* PartyPanel::BuildToolbarButton(eng::Node* toolbar, const std::string& name, const std::string& label,
                                            const std::string& icon, float width, float x,
                                            std::function<void()> onPress) {
    auto* button = ui::Button(toolbar, name, label, {width, 90}, {x, 0}, std::move(onPress), ui::ButtonStyle::Accent);
    // In a button 260 wide the icon covers x from -122 to -46 and the caption, 160 wide, covers
    // -40 to 120. A wider button moves the icon left and widens the caption, so they stay apart.
    ui::Picture(button, "icon", icon, {76, 76}, {-width / 2 + 46, -2}, ui::palette::kMint);
    eng::Text* caption = ui::ButtonLabel(button);
    caption->size = {width - 100, 90};
    caption->position.x = 40;
    caption->fontSize = ui::kBodyText;
    caption->shrinkToFit = true;
    return button;
}

void PartyPanel::BuildGrid() {
    const eng::Vec2 viewSize{1210, kBottom - kGridTop};
    auto* view = Add<eng::ScrollView>("characterScrollView");
    view->size = viewSize;
    view->position = {0, kGridTop + viewSize.y / 2};
    view->Add<eng::CanvasStretch>();
    characterScrollView = view;
    auto* grid = view->Content()->Add<eng::GridLayout>("contentParent");
    grid->constraintCount = kGridColumns;
    grid->cellSize = PartyCharacter::kSize;
    grid->spacing = {20, 20};
    grid->paddingTop = 20;
    grid->paddingBottom = 20;
    grid->childAlignment = eng::GridLayout::Alignment::UpperCenter;
    grid->size.x = viewSize.x;
    grid->pivot = {0.5f, 0};
    contentParent = grid;
}

void PartyPanel::BuildSortPanel() {
    auto* panel = Add<eng::Node>("sortPanelObject");
    ui::Cover(panel, "cover");
    auto* box = ui::Panel(panel, "box", {900, 1340}, {});
    ui::Label(box, "titleText", ui::Tr("並び替え", "Sort by"), {700, 110}, {0, -580}, ui::kHeadingText);
    ui::CloseButton(box, "closeButton", {370, -580}, [this] { ClosePartySortPanel(); });
    for (int k = 0; k < kSortKeyCount; ++k) {
        // k is at once the button's index, its sort key and its row from the top. The step of 148
        // leaves 24 units between buttons 124 high.
        auto* button = ui::Button(
            box, "sortButton" + std::to_string(k), SortName(k), {700, 124}, {0, -420.0f + k * 148},
            [this, k] { PressSortButton(k); }, ui::ButtonStyle::Secondary);
        sortButtonList.emplace_back(button);
    }
    panel->SetActive(false);
    sortPanelObject = panel;
}

std::string PartyPanel::SortName(int sortNum) {
    if (sortNum < 0 || sortNum >= kSortKeyCount) return {};
    return ui::Tr(kSortNames[sortNum][0], kSortNames[sortNum][1]);
}

// The first opening creates the cards, sorts them by the saved key and then draws the deck, whose
// colouring needs the cards. Later openings refresh what the cards show but neither sort again nor
// reread the deck list.
void PartyPanel::PanelInit() {
    if (SoundManager* sound = Sound()) sound->PlayBGM(0);
    if (createCharacterList.empty()) {
        CreateGrid();
        deckNameField->SetValue(CurrentDeck().deckName.value_or(""), false);
        PressSortButton(SaveData::Instance().characterSortNumber);
        DeckUpDate();
    } else {
        PartyCharacterListUpdate();
    }
    OpenPresentAndReviewDialogs();
    SetActive(true);
    contentParent->StartRoutine(ContentParentSize::ParentHeightChanger(contentParent));
}

void PartyPanel::OpenPresentAndReviewDialogs() {
    HomeMaster* home = HomeMaster::s_HomeMaster.get();
    if (!home) return;
    // A dialog that removed itself this frame is still there until the frame ends.
    if (PresentPanel* present = home->presentPanel.get(); present && !present->IsDestroying()) present->PanelInit();
    if (ReviewPanel* review = home->reviewPanel.get(); review && !review->IsDestroying()) review->PanelInit();
}

void PartyPanel::SelfClose() { SetActive(false); }

// Makes one card for each table row, in table order. PanelInit calls it only while
// createCharacterList is empty, which matters because the new cards are appended without clearing
// that list.
void PartyPanel::CreateGrid() {
    eng::GridLayout* grid = contentParent.get();
    for (const auto& child : grid->Children()) child->Destroy();
    const auto& rows = HomeMaster::s_HomeMaster->characterTable->All();
    for (int n = 0; n < static_cast<int>(rows.size()); ++n) {
        auto* entry = grid->Add<PartyCharacter>("PartyCharacter" + std::to_string(n));
        entry->onTap = [this, self = eng::Ref<PartyCharacter>(entry)] {
            if (self) OpenGridEntry(*self);
        };
        LetDrag(*entry);
        entry->ContentInit(rows.at(n));
        createCharacterList.emplace_back(entry);
    }
}

void PartyPanel::LetDrag(PartyCharacter& card) { card.partyDragCharacter->partyDragImage = partyDragImage; }

// A character number is a position in the table's All() list. Only -1 is turned into null; other
// numbers outside the list fail in at().
std::shared_ptr<CharacterMaster> PartyPanel::CharacterRow(int charaNum) {
    if (charaNum == -1) return nullptr;
    return HomeMaster::s_HomeMaster->characterTable->All().at(charaNum);
}

// Redraws the slots, the dots and the marks in the grid for the chosen deck. The deck's name is
// not included, so ChangeDeck sets the name field itself.
void PartyPanel::DeckUpDate() {
    const SaveData& save = SaveData::Instance();
    const PartySaveData& deck = CurrentDeck();
    for (int i = 0; i < kSlotCount; ++i) deckCharacterList[i]->ContentInit(CharacterRow(deck.deckList.at(i)));
    for (auto& dot : deckNumberObjects) dot->SetColorAndSize(save.nowDeckNumber);
    ChangeDeckInCharactersColor();
}

// Made for steps of one: with three decks 2 + 1 = 3 wraps to 0, and 0 - 1 = -1 wraps to 2. A
// bigger step loses its excess, so 4 also gives 0.
int PartyPanel::WrapDeckNumber(int deckNumber) {
    if (deckNumber < 0) return kDeckCount - 1;
    if (deckNumber > kDeckCount - 1) return 0;
    return deckNumber;
}

void PartyPanel::ChangeDeck(int amount) {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(0);
    if (HomeMaster::s_HomeMaster && HomeMaster::s_HomeMaster->homeUIMaster) {
        if (LoadingPanel* loading = HomeMaster::s_HomeMaster->homeUIMaster->loadingPanel.get()) {
            loading->PanelInit(kDeckChangeLoadingTime);
        }
    }
    SaveData& save = SaveData::Instance();
    // The new number has to be stored first, since CurrentDeck() below reads it for both the name
    // and the slots.
    save.nowDeckNumber = WrapDeckNumber(save.nowDeckNumber + amount);
    save.Save();
    deckNameField->SetValue(CurrentDeck().deckName.value_or(""), false);
    DeckUpDate();
}

void PartyPanel::ChangeDeckName() {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(0);
    CurrentDeck().deckName = deckNameField->Value();
    SaveData::Instance().Save();
}

void PartyPanel::DeckReset() {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(1);
    CurrentDeck().NowDeckReset();
    // Once the cards exist, PanelInit does not reread the deck list. DeckUpDate after it brings
    // the slots and the grid's marks in line with the reset deck.
    PanelInit();
    DeckUpDate();
}

void PartyPanel::OpenPartySortPanel() {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(0);
    const int current = SaveData::Instance().characterSortNumber;
    for (int k = 0; k < static_cast<int>(sortButtonList.size()); ++k) sortButtonList[k]->interactable = k != current;
    sortPanelObject->SetActive(true);
}

void PartyPanel::ClosePartySortPanel() {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(1);
    sortPanelObject->SetActive(false);
}

bool PartyPanel::SortsBefore(int sortNum, const PartyCharacter& a, const PartyCharacter& b) {
    // Equal keys keep character-number order, so a sort looks the same every time.
    const auto descending = [&](int ka, int kb) {
        // Negation puts high values first: levels 9 and 5 become -9 and -5, and -9 is smaller. The
        // number settles ties because std::sort itself may swap equal entries.
        return std::make_tuple(-ka, a.GetCharacterNumber()) < std::make_tuple(-kb, b.GetCharacterNumber());
    };
    const auto ascending = [&](int ka, int kb) {
        return std::make_tuple(ka, a.GetCharacterNumber()) < std::make_tuple(kb, b.GetCharacterNumber());
    };
    switch (sortNum) {
        case 0:
            return a.GetCharacterNumber() < b.GetCharacterNumber();
        case 1:
            return descending(a.GetCharacterLevel(), b.GetCharacterLevel());
        case 2:
            return descending(a.GetCharacterRareRate(), b.GetCharacterRareRate());
        case 3:
            // An amount of -1, for a character not owned, becomes key 1 and sorts after amounts 0
            // and 2, whose keys are 0 and -2.
            return descending(a.GetCharacterPlusAmount(), b.GetCharacterPlusAmount());
        case 4:
            return descending(a.GetCharacterAtk(), b.GetCharacterAtk());
        case 5:
            return descending(a.GetCharacterAtkRange(), b.GetCharacterAtkRange());
        case 6:
            return ascending(a.GetCharacterAttributeNumber(), b.GetCharacterAttributeNumber());
        default:
            return false;
    }
}

void PartyPanel::PressSortButton(int sortNum) {
    // The sound belongs to a press in the dialog. PanelInit also comes through here to restore the
    // saved order, while the dialog is hidden, and then stays silent.
    if (sortPanelObject->ActiveSelf()) {
        if (SoundManager* sound = Sound()) sound->PlaySystemSE(0);
    }
    SaveData::Instance().characterSortNumber = sortNum;
    if (sortNum >= 0 && sortNum < kSortKeyCount) {
        std::sort(createCharacterList.begin(), createCharacterList.end(),
                  [sortNum](const eng::Ref<PartyCharacter>& a, const eng::Ref<PartyCharacter>& b) {
                      return SortsBefore(sortNum, *a, *b);
                  });
        // Going up from 0, each card lands behind those already in place, so later moves do not
        // disturb them. Layout() then places the cells in the new child order.
        for (int i = 0; i < static_cast<int>(createCharacterList.size()); ++i) {
            createCharacterList[i]->SetSiblingIndex(i);
        }
        contentParent->Layout();
    }
    sortNameText->text = ui::Tr("並び順：", "Order: ") + SortName(sortNum);
    sortPanelObject->SetActive(false);
}

void PartyPanel::PartyCharacterListUpdate() {
    for (auto& entry : createCharacterList) entry->ContentUpdate();
    // The slot cards show levels too; without this a level-up would leave them behind.
    for (auto& slot : deckCharacterList) slot->partyCharacter->ContentUpdate();
}

void PartyPanel::ChangeDeckInCharactersColor() {
    const std::vector<int>& deck = CurrentDeck().deckList;
    for (auto& entry : createCharacterList) entry->SetDefaultColor();
    for (auto& entry : createCharacterList) {
        if (std::find(deck.begin(), deck.end(), entry->GetCharacterNumber()) != deck.end()) entry->SetSelectColor();
    }
}

// Finds the first match. Asked for -1 it would give the first empty slot, so pass a real character
// number.
int PartyPanel::GetPartyNumberOfCharacter(int charaNum) const {
    const std::vector<int>& deck = CurrentDeck().deckList;
    const auto it = std::find(deck.begin(), deck.end(), charaNum);
    return it == deck.end() ? -1 : static_cast<int>(it - deck.begin());
}

// The numbers n, p and o are read before anything changes, because dropped may be a slot's own
// card, which ContentInit rewrites below. With deck 4, 7, -1 and character 4 dropped on slot 1, n
// is 4, p is 0 and o is 7, so the deck becomes 7, 4, -1. Character 9 from the grid gives p = -1
// and the deck 4, 9, -1.
void PartyPanel::DropCharacter(int slot, const PartyCharacter& dropped) {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(2);
    std::vector<int>& deck = CurrentDeck().deckList;
    const int n = dropped.GetCharacterNumber();
    const int p = GetPartyNumberOfCharacter(n);
    DeckCharacter& target = *deckCharacterList.at(slot);
    const int o = target.partyCharacter->GetCharacterNumber();

    target.ContentInit(CharacterRow(n));
    deck.at(slot) = n;
    if (PartyDragImage* image = partyDragImage.get()) image->DragEndAndNoMove();
    // Only a character from outside changes who is in the deck, so only this branch recolours the
    // grid.
    if (p == -1) {
        // The replaced character simply leaves the deck.
        ChangeDeckInCharactersColor();
    } else {
        // A character already in the deck moves, so it is never there twice.
        deck.at(p) = o;
        // For an empty target o has to be -1, so that CharacterRow gives null and the old slot
        // becomes empty. On a drop onto the character's own slot, o equals n and the deck stays as
        // it was.
        deckCharacterList.at(p)->ContentInit(CharacterRow(o));
    }
    SaveData::Instance().Save();
}

// sortNum is the position of cm within browse, so both must come from the same list in the same
// order.
void PartyPanel::OpenCharacterDisc(std::shared_ptr<CharacterMaster> cm, int sortNum,
                                   std::vector<std::shared_ptr<CharacterMaster>> browse) {
    HomeUIMaster* overlays = HomeMaster::s_HomeMaster ? HomeMaster::s_HomeMaster->homeUIMaster.get() : nullptr;
    if (!overlays || !overlays->characterDiscPanel) return;
    overlays->characterDiscPanel->PanelInit(std::move(cm), true, sortNum, std::move(browse));
}

void PartyPanel::OpenGridEntry(const PartyCharacter& entry) {
    if (!entry.characterMaster) return;
    std::vector<std::shared_ptr<CharacterMaster>> browse;
    // The list follows the order on screen, so the position is looked up at the tap; one
    // remembered at creation would be wrong after a sort.
    for (const auto& card : createCharacterList) browse.push_back(Browsable(card.get()));
    OpenCharacterDisc(entry.characterMaster, GridPositionOf(&entry), std::move(browse));
}

void PartyPanel::OpenDeckSlot(int slot) {
    std::vector<std::shared_ptr<CharacterMaster>> browse;
    // Empty slots stay in the list as null, which keeps slot 7 at position 7.
    for (const auto& each : deckCharacterList) browse.push_back(Browsable(each ? each->partyCharacter.get() : nullptr));
    OpenCharacterDisc(deckCharacterList.at(slot)->partyCharacter->characterMaster, slot, std::move(browse));
}

// The purchase changes both the locked slots and the gold, so the slots and the header are
// refreshed together.
void PartyPanel::RockBought() {
    DeckUpDate();
    if (HomeMaster::s_HomeMaster && HomeMaster::s_HomeMaster->homeHeaderPanel) {
        HomeMaster::s_HomeMaster->homeHeaderPanel->HeaderInit();
    }
}

int PartyPanel::GridPositionOf(const PartyCharacter* entry) const {
    for (int i = 0; i < static_cast<int>(createCharacterList.size()); ++i) {
        // Compares the card itself, not its character number, so a slot's card gives -1 even when
        // the grid shows the same character.
        if (createCharacterList[i] == entry) return i;
    }
    return -1;
}
