/*
 * Builds a pool tile with empty picture, stars and name, then fills it from a character's row.
 * GatyaOpenPanel makes a tile per pool character and calls ContentInit straight after adding it.
 */
#include "home/GatyaIchiranContent.h"

#include "app/AttributeMarkImage.h"
#include "app/Ui.h"
#include "data/CharacterMaster.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/GatyaStarRow.h"

GatyaIchiranContent::GatyaIchiranContent(std::string name) : eng::Node(std::move(name)) {
    size = kSize;
    auto* back = ui::Rect(this, "bgImage", kSize, {}, ui::palette::kPanelSoft);
    ui::MakeRounded(back, ui::kChipRadius + 8);
    characterImage = ui::Picture(this, "characterImage", "", {168, 168}, {0, -40}, ui::palette::kPanelSoft);
    attributeMark = AttributeMarkImage::Attach(this, 56, {72, 14});
    auto* stars = Add<GatyaStarRow>(34.0f, 2.0f);
    stars->position = {0, 62};
    starImageList = stars;
    auto* label = ui::Label(this, "nameText", "", {196, 50}, {0, 106}, ui::kSmallText * 0.8f);
    label->shrinkToFit = true;
    nameText = label;
}

// Takes a reference because a pool entry has a row, unlike a history row, whose character may be
// gone. The stars show the row's own RareRate here, not a stored one.
void GatyaIchiranContent::ContentInit(const CharacterMaster& cm) {
    ui::SetPicture(characterImage.get(), "CharacterImage/" + cm.ImagePass, ui::palette::kPanelSoft);
    attributeMark->SetAttribute(cm.Attribute);
    starImageList->SetRareRate(cm.RareRate);
    nameText->text = cm.CharacterName;
    SetActive(true);
}
