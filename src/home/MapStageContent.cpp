/*
 * Draws one stage tile of the map and passes on its presses. The constructor makes every part
 * once, with the marks and the gift hidden, and ContentInit then sets them from the map's count of
 * cleared stages. ShowGift picks the reward picture by kind. ContentInit also stores the stage
 * number and the locked state, which decide where a later press goes.
 */
#include "home/MapStageContent.h"

#include "app/Ui.h"
#include "data/LayoutData.h"
#include "data/MapSaveData.h"
#include "data/StageGiftMaster.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"

namespace {
constexpr eng::Vec2 kGiftSize{100, 100};
constexpr eng::Vec2 kMarkSize{84, 84};
constexpr float kGlowRim = 28;
constexpr eng::Color kNumberRim = ui::palette::kInk;

// The values are compared with RewardSyurui of the gift rows, so they must keep their numbers.
enum RewardKind { kNone = 0, kCrystal = 1, kCharacter = 2, kItem = 3 };
}  // namespace

MapStageContent::MapStageContent(std::string name) : eng::Node(std::move(name)) {
    size = kSize;
    // The frame picture is the tile; the button only takes the press.
    auto* button = ui::Button(
        this, "myButton", "", kSize, {}, [this] { PressStageButton(); }, ui::ButtonStyle::Neutral);
    button->sprite = nullptr;
    button->color = eng::Color::Clear();
    myButton = button;
    // The glow is 28 larger than the tile in both directions, which leaves a rim of 14 on each
    // side.
    auto* glow = ui::Panel(this, "nextMark", {kSize.x + kGlowRim, kSize.y + kGlowRim}, {}, ui::palette::kLemon,
                           ui::kPanelRadius);
    glow->raycastTarget = false;
    glow->SetActive(false);
    auto* tag =
        ui::Label(glow, "nextText", "NEXT", {kSize.x, 56}, {0, kSize.y / 2 - 8}, ui::kSmallText, ui::palette::kInk);
    tag->outline = 4;
    tag->outlineColor = ui::palette::kLemon;
    nextMark = glow;
    auto* frame = ui::Picture(this, "stageFrame", "", kSize, {}, ui::palette::kFrame);
    frame->preserveAspect = false;
    stageFrame = frame;
    // A white number with a dark rim reads on every frame picture; locking greys both.
    stageNumberText = ui::Label(this, "stageNumberText", "", {200, 120}, {0, -12}, ui::kTitleText);
    stageNumberText->outline = 7;
    stageNumberText->outlineColor = kNumberRim;
    auto* gift = ui::Picture(this, "stageGiftImage", "", kGiftSize, {kSize.x / 2 - 50, kSize.y / 2 - 50});
    gift->SetActive(false);
    stageGiftImage = gift;
    auto* star = ui::Picture(this, "clearMark", "UI/icon_star", kMarkSize, {-kSize.x / 2 + 40, -kSize.y / 2 + 40},
                             ui::palette::kLemon);
    star->raycastTarget = false;
    star->SetActive(false);
    clearMark = star;
    auto* padlock = ui::Picture(this, "lockMark", "UI/icon_lock", kMarkSize, {kSize.x / 2 - 40, -kSize.y / 2 + 40},
                                ui::palette::kInkSoft);
    padlock->raycastTarget = false;
    padlock->SetActive(false);
    lockMark = padlock;
}

void MapStageContent::ContentInit(int stageNum, const MapSaveData& map, const std::string& frame,
                                  const StageGiftMaster* gift) {
    stageNumber = stageNum;
    // Stages count from 0 in the code and from 1 on the tile.
    stageNumberText->text = std::to_string(stageNum + 1);
    ui::SetPicture(stageFrame.get(), frame);
    // Set again after the picture changes, so that the frame fills the whole tile.
    stageFrame->preserveAspect = false;

    // The count of cleared stages is also the index of the next one. With 3 cleared, stages 0 to 2
    // get the star, stage 3 gets NEXT, and stage 4 onwards is locked.
    const int c = map.clearStageNumber;
    if (stageNum >= c) ShowGift(gift);

    locked = c < stageNum;
    clearMark->SetActive(stageNum < c);
    nextMark->SetActive(stageNum == c);
    lockMark->SetActive(locked);
    // White is set explicitly so that a tile that was locked before loses its dark tint when it is
    // filled again.
    const eng::Color tint = locked ? darkColor : eng::Color::White();
    stageGiftImage->color = tint;
    stageNumberText->color = tint;
    stageFrame->color = tint;
    SetActive(true);
}

void MapStageContent::ShowGift(const StageGiftMaster* gift) {
    // A null gift leaves the picture untouched, as does a kind not listed below.
    if (!gift) return;
    eng::Image* image = stageGiftImage.get();
    switch (gift->RewardSyurui) {
        case kNone:
            image->SetActive(false);
            return;
        case kCrystal:
            if (HomeMaster::s_HomeMaster && HomeMaster::s_HomeMaster->homeUIMaster) {
                // 1 is HomeUIMaster::kCrystal, the index of the crystal in the currency icons.
                image->SetSprite(HomeMaster::s_HomeMaster->homeUIMaster->GetCurrencySprite(1));
            }
            break;
        case kCharacter:
            ui::SetPicture(image, gift->ImagePass);
            break;
        case kItem: {
            const auto& items = LayoutData::Get().battleItemList;
            const int n = gift->RewardNumber;
            // For items the reward number is an index into the layout's item list, checked before
            // the read: with 5 items, 0 to 4 are valid, and any other number passes an empty path.
            ui::SetPicture(image, n >= 0 && n < static_cast<int>(items.size()) ? items[n].itemSprite : std::string());
            break;
        }
        default:
            return;
    }
    image->SetActive(true);
}

void MapStageContent::PressStageButton() {
    // A locked tile still takes the press, so that its owner can respond; onPress gets the number
    // counted from 0, not the one shown.
    if (locked) {
        if (onLockedPress) onLockedPress();
        return;
    }
    if (onPress) onPress(stageNumber);
}
