/*
 * Builds the fixed layout of a history row once, then fills it from one pull. The group name,
 * stars and time come from the pull itself, while the picture, attribute and name come from the
 * character's row. A pull whose character has no row therefore still shows its group, time and
 * rarity.
 */
#include "home/GatyaHistoryContent.h"

#include "app/AttributeMarkImage.h"
#include "app/Ui.h"
#include "data/CharacterMaster.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/GatyaStarRow.h"

GatyaHistoryContent::GatyaHistoryContent(std::string name) : eng::Node(std::move(name)) {
    size = kSize;
    auto* back = ui::Rect(this, "bgImage", kSize, {}, ui::palette::kPanelSoft);
    ui::MakeRounded(back, ui::kChipRadius);
    characterImage = ui::Picture(this, "characterImage", "", {130, 130}, {-435, 0}, ui::palette::kPanelSoft);
    // Sits over the lower right corner of the picture: the picture spans -500 to -370 across, the
    // mark -409 to -361.
    attributeMark = AttributeMarkImage::Attach(this, 48, {-385, 40});
    characterNameText = ui::Label(this, "characterNameText", "", {500, 70}, {-100, -30}, ui::kBodyText,
                                  ui::palette::kInk, eng::TextAlign::Left);
    characterNameText->shrinkToFit = true;
    groupNameText = ui::Label(this, "groupNameText", "", {500, 56}, {-100, 38}, ui::kSmallText * 0.85f,
                              ui::palette::kInkSoft, eng::TextAlign::Left);
    groupNameText->shrinkToFit = true;
    auto* stars = Add<GatyaStarRow>(40.0f, 2.0f);
    stars->position = {375, -30};
    starImageList = stars;
    timeText = ui::Label(this, "timeText", "", {300, 56}, {375, 38}, ui::kSmallText * 0.85f, ui::palette::kInkSoft,
                         eng::TextAlign::Right);
}

void GatyaHistoryContent::ContentInit(const GatyaHistory::Pull& pull, const CharacterMaster* cm) {
    ui::SetPicture(characterImage.get(), cm ? "CharacterImage/" + cm->ImagePass : "", ui::palette::kPanelSoft);
    // With a null cm the picture path is empty, the attribute is -1 and the name becomes "?", so
    // each use of cm tests it.
    attributeMark->SetAttribute(cm ? cm->Attribute : -1);
    characterNameText->text = cm ? cm->CharacterName : "?";
    groupNameText->text = ui::Tr(pull.groupName, pull.groupName_en);
    starImageList->SetRareRate(pull.rareRate);
    timeText->text = GatyaHistory::LocalTime(pull.time);
    SetActive(true);
}
