/*
 * Shows the list of gacha groups and passes a pressed group to the one GatyaOpenPanel that serves
 * them all. The constructor loads the chest pictures and builds an empty list; the group buttons
 * are added on the first PanelInit. The page asks back through chestBoxSprite for the picture of
 * each result box.
 */
#include "home/GatyaPanel.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/LayoutData.h"
#include "engine/App.h"
#include "engine/GridLayout.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "home/GatyaOpenPanel.h"
#include "home/GatyaRules.h"
#include "home/SelectGatyaContent.h"

namespace {
// The strip between the Home header and footer.
constexpr float kTop = -800;
constexpr float kBottom = 850;
// Puts the 130 high title plate at -785 to -655, 15 below the strip's top.
constexpr float kTitleY = kTop + 80;
}  // namespace

GatyaPanel::GatyaPanel() : eng::Node("GatyaPanel") {
    for (int i = 0; i < kChestCount; ++i) {
        chestBoxImageList[i] = eng::App::Get().resources.LoadSprite("Gatya/chest" + std::to_string(i));
    }
    BuildList();
    auto* page = Add<GatyaOpenPanel>();
    page->chestBoxSprite = [this](int rareRate) { return GetChestBoxSprite(rareRate); };
    gatyaOpenPanel = page;
    SetActive(false);
}

void GatyaPanel::BuildList() {
    auto* plate = ui::Panel(this, "titlePlate", {640, 130}, {0, kTitleY}, ui::palette::kPanel.WithAlpha(0.92f));
    ui::Label(plate, "titleText", ui::Tr("ガチャ", "Gacha"), {600, 120}, {}, ui::kHeadingText);
    // The list starts at -720 + 85 = -635, leaving 20 under the title plate, and is 1485 high to
    // end at 850.
    const float top = kTitleY + 85;
    const eng::Vec2 viewSize{1210, kBottom - top};
    const ui::ScrollList list = ui::List(this, "groupScrollView", viewSize, {0, top + viewSize.y / 2},
                                         {1, SelectGatyaContent::kSize, {0, 28}, 12});
    groupScrollView = list.view;
    contentParent = list.grid;
}

// A LayoutError leaves the local list empty, so no button is added and the next PanelInit tries
// again. Once there are buttons they are kept, and later changes to the layout data do not show.
void GatyaPanel::CreateGroups() {
    std::vector<GatyaGroupSet> groups;
    try {
        groups = LayoutData::Get().gatyaGroupList;
    } catch (const LayoutError& e) {
        // The screen stays empty rather than the Home scene failing.
        eng::Log::Error(e.what());
    }
    eng::GridLayout* grid = contentParent.get();
    for (size_t i = 0; i < groups.size(); ++i) {
        auto* button = grid->Add<SelectGatyaContent>(groups[i], "SelectGatyaContent" + std::to_string(i));
        button->onPress = [this](const GatyaGroupSet& group) { OpenGroup(group); };
        selectGatyaContentList.emplace_back(button);
    }
    // Laid out at once because the next line needs the grid's final height for the scroll content.
    grid->Layout();
    if (eng::ScrollView* view = groupScrollView.get()) view->Content()->size.y = grid->size.y;
}

void GatyaPanel::PanelInit() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(0);
    // The groups' currency icons come from the overlays, which exist only once the scene does.
    if (selectGatyaContentList.empty()) CreateGroups();
    // A page left through the footer closes: its draw button's state was worked out on opening.
    gatyaOpenPanel->SetActive(false);
    SetActive(true);
}

void GatyaPanel::SelfClose() { SetActive(false); }

void GatyaPanel::OpenGroup(const GatyaGroupSet& group) { gatyaOpenPanel->PanelInit(group); }

// The index is not checked, so DrawChestIndex must return 0 to 4. A call may use up a random
// number and two calls may differ, so a box asks once, in ContentInit, and keeps the sprite.
std::shared_ptr<eng::Sprite> GatyaPanel::GetChestBoxSprite(int rareRate) const {
    return chestBoxImageList[GatyaRules::DrawChestIndex(rareRate, eng::App::Get().random)];
}
