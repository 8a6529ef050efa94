/*
 * Builds and updates the small badge that tells how many duplicates a character has. Create makes
 * the node together with its picture, label and animator, and a badge made by the constructor
 * alone has none of them. SetPlusAmountText then sets text, colours, picture, outline and
 * highlight from one save record, so it can be called again whenever the record changes.
 */
#include "home/PartyCharacterPlusAmount.h"

#include "app/Ui.h"
#include "data/CharacterSaveData.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {
constexpr float kOutlineWidth = 5;
const eng::Color kBadgeInk = eng::Color::Rgb(0xff5a7a);
const eng::Color kBadgeRim = eng::Color::Rgb(0xb03060);
const eng::Color kMaxInk = eng::Color::Rgb(0x9a5a00);

eng::AnimationClip HighlightClip() {
    eng::AnimationClip clip;
    clip.name = "Highlight";
    clip.length = 1.2f;
    clip.loop = true;
    // Grows from 1 to 1.18 at 0.6 seconds and is back at 1 at 1.2, the clip's length, so the loop
    // has no visible jump.
    clip.tracks.push_back({eng::Track::Property::Scale, {{0, 1}, {0.6f, 1.18f}, {1.2f, 1}}});
    return clip;
}
}  // namespace

PartyCharacterPlusAmount::PartyCharacterPlusAmount(std::string name) : eng::Node(std::move(name)) {}

PartyCharacterPlusAmount* PartyCharacterPlusAmount::Create(eng::Node* parent, eng::Vec2 size, float fontSize) {
    auto* badge = parent->Add<PartyCharacterPlusAmount>();
    badge->size = size;
    auto* back = ui::Picture(badge, "badgeImage", "UI/badge_plus", size, {}, kBadgeInk);
    back->preserveAspect = false;
    back->sliceBorder = 30;
    // Picture and animator start switched off, and the first SetPlusAmountText decides whether
    // they appear.
    back->SetActive(false);
    badge->badgeImage = back;
    eng::Text* text = ui::Label(badge, "plusAmountText", "", size, {}, fontSize, eng::Color::White());
    text->outlineColor = kBadgeRim;
    badge->plusAmountText = text;
    auto* anim = badge->Add<eng::Animator>("anim");
    anim->AddClip(HighlightClip());
    anim->SetActive(false);
    badge->anim = anim;
    return badge;
}

void PartyCharacterPlusAmount::SetPlusAmountText(const CharacterSaveData& csd) {
    eng::Text* text = plusAmountText.get();
    if (!text) return;
    text->text = csd.GetPlusAmountText();
    const bool max = csd.GetMaxPlusBool();
    text->color = max ? kMaxInk : eng::Color::White();
    if (eng::Image* back = badgeImage.get()) {
        // No text means no badge, so the picture does not stand there empty.
        back->SetActive(!text->text.empty());
        ui::SetPicture(back, max ? "UI/badge_max" : "UI/badge_plus", kBadgeInk);
        // Set again after the picture change, so both pictures stretch with the same border.
        back->sliceBorder = 30;
    }
    if (eng::Animator* a = anim.get()) {
        a->SetActive(max);
        // A highlight stopped halfway could leave the badge enlarged, so the size is put back to
        // normal.
        if (!max) scale = {1, 1};
    }
    SetOutline(!max);
}

void PartyCharacterPlusAmount::SetOutline(bool on) {
    if (eng::Text* text = plusAmountText.get()) text->outline = on ? kOutlineWidth : 0;
}
