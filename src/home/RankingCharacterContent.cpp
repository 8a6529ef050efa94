#include "home/RankingCharacterContent.h"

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
}

void RankingCharacterContent::ContentInit(const ServerDeckData& sdd,
                                          const std::vector<std::shared_ptr<CharacterMaster>>& characters) {
    const bool known =
        sdd.saveNumber >= 0 && static_cast<size_t>(sdd.saveNumber) < characters.size() && characters[sdd.saveNumber];
    if (!known) {
        SelfClose();
        return;
    }
    characterImage->SetSprite(characters[sdd.saveNumber]->GetCharacterSprite());
    characterImage->color = eng::Color::White();
    SetActive(true);
}

void RankingCharacterContent::SelfClose() { SetActive(false); }
