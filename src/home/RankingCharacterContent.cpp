/*
 * Builds the frame, picture and attribute mark once and refills them for each deck slot.
 * ContentInit ends by activating the node or by deactivating it through SelfClose, so the same
 * node can be filled again with other data.
 */
#include "home/RankingCharacterContent.h"

#include "app/AttributeMarkImage.h"
#include "app/Ui.h"
#include "data/CharacterMaster.h"
#include "data/ServerDeckData.h"
#include "engine/Image.h"

RankingCharacterContent::RankingCharacterContent(std::string name) : eng::Node(std::move(name)) {
    size = kSize;
    auto* frame = ui::Rect(this, "frame", kSize, {}, ui::palette::kBackground);
    ui::MakeRounded(frame, ui::kChipRadius);
    characterImage = ui::Picture(this, "characterImage", "", kSize - eng::Vec2{6, 6});
    characterImage->preserveAspect = true;
    attributeMark = AttributeMarkImage::Attach(this, 34, {30, 30});
}

void RankingCharacterContent::ContentInit(const ServerDeckData& sdd,
                                          const std::vector<std::shared_ptr<CharacterMaster>>& characters) {
    // saveNumber is an index into the table. The sign test comes before the cast, which would turn
    // -1 into a huge size_t, and a null table entry counts as unknown too.
    const bool known =
        sdd.saveNumber >= 0 && static_cast<size_t>(sdd.saveNumber) < characters.size() && characters[sdd.saveNumber];
    if (!known) {
        SelfClose();
        return;
    }
    CharacterMaster& character = *characters[sdd.saveNumber];
    characterImage->SetSprite(character.GetCharacterSprite());
    attributeMark->SetAttribute(character.Attribute);
    characterImage->color = eng::Color::White();
    SetActive(true);
}

void RankingCharacterContent::SelfClose() { SetActive(false); }
