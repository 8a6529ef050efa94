/*
 * Holds one drawn character, first as a closed chest and then revealed. ContentInit loads the
 * character and hides the whole box, the panel later activates it to drop in, and OpenBox swaps
 * the chest for the character. The two are buttons of equal size in the same place, with one
 * active at a time, so a tap opens the chest before the swap and the character's details after it.
 * The panel learns of an opening through onOpened and onOpenSE.
 */
#include "home/GatyaResultContent.h"

#include "app/AttributeMarkImage.h"
#include "app/Ui.h"
#include "data/CharacterMaster.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/CharacterDiscPanel.h"
#include "home/GatyaOpenEffect.h"
#include "home/GatyaStarRow.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"

namespace {
constexpr eng::Vec2 kChestSize{210, 210};
constexpr float kCharacterY = -46;

eng::AnimationClip DropClip() {
    constexpr float t = GatyaResultContent::kDropTime;
    eng::AnimationClip clip;
    clip.name = "Drop";
    clip.length = t;
    // Starts 160 above its place, sinks 12 below it at three quarters of the time and settles
    // back. The alpha is full by half time, so the landing is seen clearly.
    clip.tracks.push_back({eng::Track::Property::PositionY, {{0, -160}, {t * 0.75f, 12}, {t, 0}}});
    clip.tracks.push_back({eng::Track::Property::Alpha, {{0, 0}, {t * 0.5f, 1}}});
    return clip;
}

eng::AnimationClip RevealClip() {
    eng::AnimationClip clip;
    clip.name = "Open";
    clip.length = 0.4f;
    clip.tracks.push_back({eng::Track::Property::Scale, {{0, 0.3f}, {0.25f, 1.12f}, {0.4f, 1}}});
    clip.tracks.push_back({eng::Track::Property::Alpha, {{0, 0}, {0.15f, 1}}});
    // Fires at time 0, so the sound comes with the first moment of the reveal. The name must match
    // the On handler in BuildCharacter.
    clip.events.push_back({0, "OpenSE"});
    return clip;
}

// A button drawn only by its children.
eng::Button* BareButton(eng::Node* parent, std::string name, eng::Vec2 size, std::function<void()> onClick) {
    auto* button = ui::Button(parent, std::move(name), "", size, {}, std::move(onClick), ui::ButtonStyle::Neutral);
    // Without sprite and colour nothing of the button itself is drawn, but its size still sets the
    // area that takes taps.
    button->sprite = nullptr;
    button->color = eng::Color::Clear();
    return button;
}
}  // namespace

GatyaResultContent::GatyaResultContent(std::string name) : eng::Node(std::move(name)) {
    size = kSize;
    // The body drops in, so the grid's placing of the box itself is never fought over.
    auto* body = Add<eng::Node>("body");
    body->size = kSize;
    body->Add<eng::Animator>("dropAnim")->AddClip(DropClip());
    BuildChest(body);
    BuildCharacter(body);
    auto* effect = body->Add<GatyaOpenEffect>(eng::Vec2{420, 420});
    effect->position = {0, kCharacterY};
    openEffect = effect;
    SetActive(false);
}

void GatyaResultContent::BuildChest(eng::Node* body) {
    auto* box = BareButton(body, "boxObject", kSize, [this] { OpenBox(); });
    chestImage = ui::Picture(box, "chestImage", "", kChestSize, {0, -20});
    boxObject = box;
}

void GatyaResultContent::BuildCharacter(eng::Node* body) {
    auto* character = BareButton(body, "characterParentObject", kSize, [this] { OpenCharacterDiscPanel(); });
    auto* glow = ui::Picture(character, "glow", "Effect/levelup", {250, 250}, {0, kCharacterY}, eng::Color::Clear());
    glow->alpha = 0.7f;
    characterImage =
        ui::Picture(character, "characterImage", "", {200, 200}, {0, kCharacterY}, ui::palette::kPanelSoft);
    attributeMark = AttributeMarkImage::Attach(character, 64, {84, kCharacterY + 70});
    auto* stars = character->Add<GatyaStarRow>(38.0f, 2.0f);
    stars->position = {0, 80};
    starImageList = stars;
    auto* label = ui::Label(character, "nameText", "", {212, 56}, {0, 132}, ui::kSmallText, eng::Color::White());
    label->shrinkToFit = true;
    label->outline = 5;
    label->outlineColor = ui::palette::kInk;
    nameText = label;
    auto* anim = character->Add<eng::Animator>("openAnim");
    anim->AddClip(RevealClip());
    anim->On("OpenSE", [this] { OpenSE(); });
    characterParentObject = character;
}

// cm must not be null, as it is dereferenced at once. The box is reused between draws, so the
// opened flag, the character and the effect are all reset before the chest returns. It ends
// hidden, which lets ShowGotBox decide when it drops in.
void GatyaResultContent::ContentInit(std::shared_ptr<CharacterMaster> cm) {
    isOpend = false;
    characterMaster = std::move(cm);
    const CharacterMaster& c = *characterMaster;
    ui::SetPicture(characterImage.get(), "CharacterImage/" + c.ImagePass, ui::palette::kPanelSoft);
    attributeMark->SetAttribute(c.Attribute);
    nameText->text = c.CharacterName;
    starImageList->SetRareRate(c.RareRate);
    characterParentObject->SetActive(false);
    openEffect->SetActive(false);
    chestImage->SetSprite(chestBoxSprite ? chestBoxSprite(c.RareRate) : nullptr);
    boxObject->SetActive(true);
    SetActive(false);
}

void GatyaResultContent::OpenBox() {
    // Set before onOpened runs, because CheckEndButton counts this flag and would otherwise miss
    // the box being opened.
    isOpend = true;
    // A visible character means the box was opened before; a second call must not replay the
    // effect or report the opening again.
    if (characterParentObject->ActiveSelf()) return;
    characterParentObject->SetActive(true);
    boxObject->SetActive(false);
    openEffect->SetActive(true);
    if (onOpened) onOpened();
}

void GatyaResultContent::OpenSE() {
    if (onOpenSE) onOpenSE();
}

void GatyaResultContent::OpenCharacterDiscPanel() {
    // Does nothing when the Home scene, its overlays or the detail panel are absent, or before
    // ContentInit has given a character.
    HomeUIMaster* overlays = HomeMaster::s_HomeMaster ? HomeMaster::s_HomeMaster->homeUIMaster.get() : nullptr;
    if (!overlays || !overlays->characterDiscPanel || !characterMaster) return;
    overlays->characterDiscPanel->PanelInit(characterMaster, false, -1, {});
}
