/*
 * Shows one character's picture, stats and skill, and spends experience to level it up. PanelInit
 * takes the character and fills what belongs to it as a whole, then PanelUpdate fills what a
 * level-up changes and shows the panel; PressLevelUpButton goes back through PanelUpdate alone.
 * Holding the button starts a routine that repeats the level-up while downBool is set, and
 * levelUpUnsaved_ puts off the write to the save until the hold ends. The arrows walk browseList
 * from sortNumber and reopen the panel through PanelInit.
 */
#include "home/CharacterDiscPanel.h"

#include <cstdio>

#include "app/AttributeMarkImage.h"
#include "app/SelfCloseObject.h"
#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/ActionDiscTable.h"
#include "data/CharacterMaster.h"
#include "data/SaveData.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/HomeHeaderPanel.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "home/PartyCharacterPlusAmount.h"
#include "home/ZokuseiDiscPanel.h"

namespace {
constexpr eng::Vec2 kBoxSize{1160, 1990};
// The box reaches from -995 to 995, so the 680 circle behind the picture covers -930 to -250 and
// leaves the stars their row at -200.
constexpr float kPictureY = -590;
constexpr float kStarSize = 72;
const char* const kStarLit = "UI/icon_star";
const char* const kStarUnlit = "UI/icon_star_empty";

SoundManager* Sound() { return SoundManager::Instance(); }

eng::AnimationClip AppearClip() {
    eng::AnimationClip clip;
    clip.name = "Create";
    clip.length = 0.35f;
    // Grows past full size to 1.08 and settles at 1, which gives the picture a small bounce.
    clip.tracks.push_back({eng::Track::Property::Scale, {{0, 0.6f}, {0.22f, 1.08f}, {0.35f, 1}}});
    clip.tracks.push_back({eng::Track::Property::Alpha, {{0, 0}, {0.18f, 1}}});
    return clip;
}

eng::AnimationClip LevelUpClip() {
    eng::AnimationClip clip;
    clip.name = "LevelUp";
    clip.length = 0.9f;
    clip.tracks.push_back({eng::Track::Property::PositionY, {{0, 40}, {0.9f, -80}}});
    clip.tracks.push_back({eng::Track::Property::Scale, {{0, 0.7f}, {0.15f, 1.15f}, {0.3f, 1}}});
    // Stays opaque for 0.6 seconds while the text rises, then fades out over the last 0.3.
    clip.tracks.push_back({eng::Track::Property::Alpha, {{0, 1}, {0.6f, 1}, {0.9f, 0}}});
    // The name must match the handler set in SelfClosingEffect, and the time the clip's length:
    // without the event the effect would never hide itself.
    clip.events.push_back({0.9f, "SelfClose"});
    return clip;
}

eng::AnimationClip RaysClip() {
    eng::AnimationClip clip;
    clip.name = "Rays";
    clip.length = 0.8f;
    clip.tracks.push_back({eng::Track::Property::Scale, {{0, 0.5f}, {0.25f, 1.1f}, {0.8f, 1.2f}}});
    clip.tracks.push_back({eng::Track::Property::Alpha, {{0, 0.9f}, {0.4f, 0.9f}, {0.8f, 0}}});
    clip.events.push_back({0.8f, "SelfClose"});
    return clip;
}

// An effect that plays its clip each time it is shown and hides itself at the clip's end.
SelfCloseObject* SelfClosingEffect(eng::Node* parent, std::string name, eng::Vec2 position, eng::AnimationClip clip) {
    auto* effect = parent->Add<SelfCloseObject>(std::move(name));
    effect->position = position;
    auto* anim = effect->Add<eng::Animator>("anim");
    anim->AddClip(std::move(clip));
    // Holds a Ref and tests it, so the handler does nothing once the effect is gone.
    anim->On("SelfClose", [fx = eng::Ref<SelfCloseObject>(effect)] {
        if (fx) fx->SelfClose();
    });
    effect->SetActive(false);
    return effect;
}

// A caption and its value side by side on a soft chip.
eng::Text* StatChip(eng::Node* parent, const std::string& name, const std::string& caption, eng::Vec2 position) {
    // The chip is the returned value's parent; BuildStats relies on that to place a button on the
    // attribute chip.
    auto* chip = ui::Rect(parent, name + "Chip", {530, 96}, position, ui::palette::kPanelSoft);
    ui::MakeRounded(chip, ui::kChipRadius);
    ui::Label(chip, "caption", caption, {230, 80}, {-140, 0}, ui::kSmallText, ui::palette::kInkSoft,
              eng::TextAlign::Left);
    auto* value =
        ui::Label(chip, name, "", {300, 80}, {100, 0}, ui::kBodyText, ui::palette::kInk, eng::TextAlign::Right);
    value->shrinkToFit = true;
    return value;
}

eng::Color AttributeTint(int attribute) {
    static const eng::Color kTints[] = {eng::Color::Rgb(0xffc4b8), eng::Color::Rgb(0xbfe0ff), eng::Color::Rgb(0xc8ecb4),
                                        eng::Color::Rgb(0xfff1a8), eng::Color::Rgb(0xdccaf5)};
    // Attributes 0 to 4 have a tint; -1 or 5 gets the neutral panel colour instead of reading
    // outside the array.
    return attribute >= 0 && attribute < 5 ? kTints[attribute] : ui::palette::kPanelSoft;
}
}  // namespace

CharacterDiscPanel::CharacterDiscPanel() : eng::Node("CharacterDiscPanel") {
    ui::Cover(this, "cover");
    auto* box = ui::Panel(this, "box", kBoxSize, {});
    BuildPicture(box);
    BuildStats(box);
    BuildLevelUp(box);
    // 90 in from the box's top right corner, which is at (580, -995): the button's centre lands at
    // (490, -905).
    ui::CloseButton(box, "closeButton", {kBoxSize.x / 2 - 90, -kBoxSize.y / 2 + 90}, [this] { SelfClose(); });
    zokuseiDiscPanelObject = Add<ZokuseiDiscPanel>([this] { CloseZokuseiPanel(); });
    zokuseiDiscPanelObject->SetActive(false);
    SetActive(false);
}

void CharacterDiscPanel::BuildPicture(eng::Node* box) {
    auto* back = ui::Rect(box, "portraitBack", {680, 680}, {0, kPictureY}, ui::palette::kPanelSoft);
    ui::MakeRounded(back, 340);
    portraitBack_ = back;
    auto* rays = SelfClosingEffect(box, "levelUpRays", {0, kPictureY}, RaysClip());
    ui::Picture(rays, "rays", "Effect/levelup", {760, 760});
    levelUpRays_ = rays;
    auto* picture = ui::Picture(box, "characterImage", "", {640, 640}, {0, kPictureY}, ui::palette::kPanelSoft);
    characterImage = picture;
    auto* anim = picture->Add<eng::Animator>("characterImageAnim");
    anim->AddClip(AppearClip());
    // PanelUpdate fires this trigger, so the clip runs on opening and again after each level-up.
    anim->MapTrigger("Create", "Create");
    characterImageAnim = anim;

    backCharaButton = ui::Button(
        box, "backCharaButton", "◀", {140, 140}, {-480, kPictureY}, [this] { ChangeCharacter(-1); },
        ui::ButtonStyle::Secondary);
    // Two keys on each arrow, so characters can be browsed along either axis.
    backCharaButton->BindKey(eng::Key::Left);
    backCharaButton->BindKey(eng::Key::Up);
    nextCharaButton = ui::Button(
        box, "nextCharaButton", "▶", {140, 140}, {480, kPictureY}, [this] { ChangeCharacter(+1); },
        ui::ButtonStyle::Secondary);
    nextCharaButton->BindKey(eng::Key::Right);
    nextCharaButton->BindKey(eng::Key::Down);

    auto* badge = PartyCharacterPlusAmount::Create(box, {200, 100}, ui::kTitleText);
    badge->position = {300, kPictureY - 250};
    attributeIcon_ = ui::Picture(box, "attributeIcon", "", {130, 130}, {-320, kPictureY - 250});
    attributeMark = AttributeMarkImage::Attach(attributeIcon_.get(), 72, {50, 50});
    partyCharacterPlusAmount = badge;

    auto* effect = SelfClosingEffect(box, "levelUpImage", {0, kPictureY + 200}, LevelUpClip());
    ui::Picture(effect, "levelUpText", ui::Tr("Effect/levelup_text", "Effect/levelup_text_en"), {760, 203});
    levelUpImage = effect;

    for (int i = 0; i < 5; ++i) {
        // Subtracting 2 centres the five stars: with a pitch of 80 they stand at -160, -80, 0, 80
        // and 160.
        auto* star = ui::Picture(box, "star" + std::to_string(i), kStarLit, {kStarSize, kStarSize},
                                 {(i - 2) * (kStarSize + 8), -200}, ui::palette::kLemon);
        starImageList.emplace_back(star);
    }
    characterNameText = ui::Label(box, "characterNameText", "", {1000, 110}, {0, -110}, ui::kTitleText);
    characterNameText->shrinkToFit = true;
    // A long name shrinks to the heading size at the smallest, so it stays larger than the stats
    // below.
    characterNameText->minFontSize = ui::kHeadingText;
}

void CharacterDiscPanel::BuildStats(eng::Node* box) {
    // Rows are centred at 10, 122 and 234; chips 96 high leave a gap of 16 between them.
    constexpr float kLeft = -280, kRight = 280, kRow0 = 10, kPitch = 112;
    attributeText = StatChip(box, "attributeText", ui::Tr("属性", "Attribute"), {kLeft, kRow0});
    levelText = StatChip(box, "levelText", ui::Tr("レベル", "Level"), {kRight, kRow0});
    atkText = StatChip(box, "atkText", ui::Tr("攻撃力", "Attack"), {kLeft, kRow0 + kPitch});
    speedText = StatChip(box, "speedText", ui::Tr("攻撃速度", "Speed"), {kRight, kRow0 + kPitch});
    atkRangeText = StatChip(box, "atkRangeText", ui::Tr("射程", "Range"), {kLeft, kRow0 + 2 * kPitch});
    costText = StatChip(box, "costText", ui::Tr("コスト", "Cost"), {kRight, kRow0 + 2 * kPitch});
    // The attribute chip carries the help button of the attribute chart, between the caption
    // and a value box that stops short of it, so a long attribute name never runs under it.
    ui::Button(
        attributeText->Parent(), "zokuseiButton", "?", {76, 76}, {-8, 0}, [this] { OpenZokuseiPanel(); },
        ui::ButtonStyle::Secondary);
    // The value box now covers 38 to 252 within the chip, while the button covers -46 to 30. The
    // box StatChip made started at -50, under the button.
    attributeText->size = {214, 80};
    attributeText->position = {145, 0};

    // Room for four lines of the longest English skill text.
    auto* skill = ui::Rect(box, "skillBox", {1060, 330}, {0, 460}, ui::palette::kPanelSoft);
    ui::MakeRounded(skill, ui::kChipRadius);
    ui::Label(skill, "skillCaption", ui::Tr("スキル", "Skill"), {400, 60}, {-300, -130}, ui::kSmallText,
              ui::palette::kPink, eng::TextAlign::Left);
    // The box reaches from -165 to 165 around its centre. The caption ends at -100 and this
    // paragraph covers about -90 to 155, so neither touches the other.
    actionDiscPanel = ui::Paragraph(skill, "actionDiscPanel", "", {1000, 245}, {0, 32}, ui::kBodyText);
    actionDiscPanel->shrinkToFit = true;
    actionDiscPanel->minFontSize = ui::kSmallText - 6;
}

void CharacterDiscPanel::BuildLevelUp(eng::Node* box) {
    constexpr float kRowY = 690;
    auto* need = ui::Rect(box, "nextNeedPlate", {520, 100}, {-270, kRowY}, ui::palette::kPanelSoft);
    ui::MakeRounded(need, ui::kChipRadius);
    ui::Label(need, "caption", ui::Tr("必要", "Needs"), {150, 80}, {-170, 0}, ui::kSmallText, ui::palette::kInkSoft,
              eng::TextAlign::Left);
    auto* needIcon = need->Add<eng::Image>("expIcon");
    needIcon->size = {70, 70};
    needIcon->position = {-40, 0};
    // Both icons are collected here without a sprite; PanelInit gives them the same one.
    expIcons_.emplace_back(needIcon);
    nextNeedAmountText = ui::Label(need, "nextNeedAmountText", "", {260, 80}, {120, 0}, ui::kBodyText,
                                   ui::palette::kInk, eng::TextAlign::Right);
    auto* have = ui::Rect(box, "expMeetPlate", {520, 100}, {270, kRowY}, ui::palette::kPanelSoft);
    ui::MakeRounded(have, ui::kChipRadius);
    ui::Label(have, "caption", ui::Tr("所持", "Owned"), {150, 80}, {-170, 0}, ui::kSmallText, ui::palette::kInkSoft,
              eng::TextAlign::Left);
    auto* haveIcon = have->Add<eng::Image>("expIcon");
    haveIcon->size = {70, 70};
    haveIcon->position = {-40, 0};
    expIcons_.emplace_back(haveIcon);
    expMeetText = ui::Label(have, "expMeetText", "", {260, 80}, {120, 0}, ui::kBodyText, ui::palette::kInk,
                            eng::TextAlign::Right);

    auto* button = ui::Button(box, "levelUpButton", ui::Tr("レベルアップ", "Level up"), {640, 160}, {0, 865},
                              [this] { PressLevelUpButton(); });
    // A tap runs the click handler as well as these two. Whichever of click and release comes
    // first, the level-up is saved: by LongUp if the click came while downBool was set, otherwise
    // by PressLevelUpButton itself.
    button->onPress = [this] { LongDown(); };
    button->onRelease = [this] { LongUp(); };
    levelUpButton = button;
}

const std::string& CharacterDiscPanel::AttributeName(int attribute, bool japanese) {
    // The function returns a reference, so the empty result has to outlive the call.
    static const std::string kNone;
    if (attribute < 0 || attribute >= 5) return kNone;
    return japanese ? ATTRIBUTE_STRING_LIST[attribute] : ATTRIBUTE_STRING_LIST_en[attribute];
}

const std::string& CharacterDiscPanel::AtkRangeName(int atkRange, bool japanese) {
    static const std::string kNone;
    if (atkRange < 0 || atkRange >= 5) return kNone;
    return japanese ? ATKRANGE_STRING_LIST[atkRange] : ATKRANGE_STRING_LIST_en[atkRange];
}

std::string CharacterDiscPanel::FormatSpeed(float speed) {
    char text[32];
    // Seven significant digits hide float noise and drop trailing zeros: 0.1f gives "0.1" and
    // 1.50f gives "1.5".
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(speed));
    return text;
}

void CharacterDiscPanel::PanelInit(std::shared_ptr<CharacterMaster> cm, bool showChangeButton, int sortNum,
                                   std::vector<std::shared_ptr<CharacterMaster>> browse) {
    // Without a character nothing changes: no sound, and the panel stays as it was.
    if (!cm) return;
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(0);
    // The list arrives by value, so ChangeCharacter can pass browseList itself and this move still
    // takes from a separate copy.
    browseList = std::move(browse);
    sortNumber = sortNum;
    characterMaster = std::move(cm);
    backCharaButton->SetActive(showChangeButton);
    nextCharaButton->SetActive(showChangeButton);

    if (HomeMaster::s_HomeMaster && HomeMaster::s_HomeMaster->homeUIMaster) {
        auto icon = HomeMaster::s_HomeMaster->homeUIMaster->GetCurrencySprite(2);
        for (auto& image : expIcons_) image->SetSprite(icon);
    }
    // Bound to the member, since cm was moved from above and is now empty.
    const CharacterMaster& c = *characterMaster;
    ui::SetPicture(characterImage.get(), "CharacterImage/" + c.ImagePass, ui::palette::kPanelSoft);
    portraitBack_->color = AttributeTint(c.Attribute);
    ui::SetPicture(attributeIcon_.get(), "UI/icon_attr" + std::to_string(c.Attribute), AttributeTint(c.Attribute));
    attributeMark->SetAttribute(c.Attribute);
    for (int i = 0; i < static_cast<int>(starImageList.size()); ++i) {
        // RareRate counts from zero: 0 lights one star, 2 lights three and 4 lights all five.
        ui::SetPicture(starImageList[i].get(), c.RareRate >= i ? kStarLit : kStarUnlit, ui::palette::kLemon);
    }
    characterNameText->text = c.CharacterName;
    speedText->text = FormatSpeed(c.kisoSpeed);
    costText->text = std::to_string(c.Cost);
    const bool japanese = ui::IsJapanese();
    atkRangeText->text = AtkRangeName(c.AtkRange, japanese);
    attributeText->text = AttributeName(c.Attribute, japanese);
    // Comes last, because it shows the panel and should find the new character's texts in place.
    PanelUpdate();
}

void CharacterDiscPanel::PanelUpdate() {
    // Needs characterMaster set; PanelInit assigns it and PressLevelUpButton tests it before
    // calling here.
    CharacterMaster& c = *characterMaster;
    levelText->text = "Lv." + std::to_string(c.level);
    atkText->text = std::to_string(c.atk);
    nextNeedAmountText->text = c.GetNextExpText();
    const SaveData& save = SaveData::Instance();
    expMeetText->text = ui::GroupDigits(save.expMeet);
    if (const auto& csd = save.characterSaveDataList.at(c.SaveNumber))
        partyCharacterPlusAmount->SetPlusAmountText(*csd);

    const auto* table = HomeMaster::s_HomeMaster ? HomeMaster::s_HomeMaster->actionDiscTable.get() : nullptr;
    // An action number below zero or past the table's end leaves the skill text empty.
    const bool hasDisc = table && c.ActiveAction >= 0 && c.ActiveAction < static_cast<int>(table->All().size());
    actionDiscPanel->text = hasDisc ? table->All()[c.ActiveAction]->Disc : std::string();

    // AutoLevelUp reads this flag as well, so refreshing it here is what stops a held run when no
    // further level can be bought.
    levelUpButton->interactable = c.CheckLevelUpEnable();
    SetActive(true);
    characterImageAnim->SetTrigger("Create");
}

void CharacterDiscPanel::PressLevelUpButton() {
    // Checked here too, as the held routine calls this directly and not through the button.
    if (!characterMaster || !characterMaster->CheckLevelUpEnable()) return;
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(4);
    CharacterMaster& c = *characterMaster;
    SaveData& save = SaveData::Instance();
    // Read once, before StatusInit recalculates the character, so exactly what leaves the pool
    // reaches the character: with 500 owned and a cost of 120, expMeet drops to 380 and exp grows
    // by 120.
    const int cost = c.nextNeedCost;
    save.characterSaveDataList.at(c.SaveNumber)->exp += cost;
    save.expMeet -= cost;
    // Must follow the change of exp and precede PanelUpdate, which prints the level and attack
    // held in the character.
    c.StatusInit();
    PanelUpdate();
    if (onLevelUp) onLevelUp();
    for (SelfCloseObject* effect : {levelUpImage.get(), levelUpRays_.get()}) {
        if (!effect) continue;
        // Hiding first restarts the effect's animation when it is shown again.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    if (HomeMaster::s_HomeMaster && HomeMaster::s_HomeMaster->homeHeaderPanel) {
        HomeMaster::s_HomeMaster->homeHeaderPanel->HeaderInit();
    }
    // Set before the decision below, because SaveLevelUps writes nothing while the flag is clear.
    levelUpUnsaved_ = true;
    // A held run is saved once, when it ends.
    if (!downBool) SaveLevelUps();
}

void CharacterDiscPanel::SaveLevelUps() {
    if (!levelUpUnsaved_) return;
    // Cleared so that the several ends of a run write once: after LongUp has saved, the routine's
    // own call finds nothing left to do.
    levelUpUnsaved_ = false;
    SaveData::Instance().Save();
}

void CharacterDiscPanel::LongDown() {
    downBool = true;
    autoLevelUp_ = StartHeldRoutine(AutoLevelUp());
}

void CharacterDiscPanel::LongUp() {
    downBool = false;
    SaveLevelUps();
}

eng::Routine CharacterDiscPanel::AutoLevelUp() {
    // The first automatic level-up comes after kHoldDelay plus one kRepeatTime; a shorter press
    // leaves only the click's own.
    co_await eng::Wait(kHoldDelay);
    while (downBool) {
        co_await eng::Wait(kRepeatTime);
        // Released during the wait: no level-up after the button has been let go.
        if (!downBool || !levelUpButton->interactable) break;
        PressLevelUpButton();
    }
    // Needed when the run stops because the button went off while still held: downBool is set
    // then, so PressLevelUpButton has not saved.
    SaveLevelUps();
}

void CharacterDiscPanel::ChangeCharacter(int amount) {
    const int count = static_cast<int>(browseList.size());
    if (count == 0) return;
    int index = sortNumber;
    for (int step = 0; step <= count; ++step) {
        // Adding count before the second remainder keeps the index in range going back: with 5
        // entries, -1 from index 0 gives 4, and +1 from 4 gives 0.
        index = ((index + amount) % count + count) % count;
        // Null entries are passed over. If no other entry is filled, the walk comes round to the
        // current character and opens it again; a list of nulls changes nothing.
        if (std::shared_ptr<CharacterMaster> entry = browseList[index]) {
            // The found index becomes the new sortNumber, so the next press goes on from here.
            PanelInit(std::move(entry), true, index, browseList);
            return;
        }
    }
}

void CharacterDiscPanel::OpenZokuseiPanel() {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(0);
    zokuseiDiscPanelObject->SetActive(true);
}

void CharacterDiscPanel::CloseZokuseiPanel() {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(1);
    zokuseiDiscPanelObject->SetActive(false);
}

void CharacterDiscPanel::SelfClose() {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(1);
    // The panel can close during a hold. Clearing downBool ends the routine's loop at its next
    // check, and level-ups still waiting are saved before the panel hides.
    downBool = false;
    SaveLevelUps();
    SetActive(false);
}
