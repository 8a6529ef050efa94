#include "home/RankingContent.h"

#include <algorithm>

#include "app/Ui.h"
#include "data/SaveData.h"
#include "data/ServerRankingData.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/RankingCharacterContent.h"

namespace {
constexpr float kLeft = -RankingContent::kSize.x / 2;
constexpr float kPlaceWidth = 200;
constexpr float kInfoLeft = kLeft + kPlaceWidth + 20;
constexpr float kInfoWidth = RankingContent::kSize.x - kPlaceWidth - 50;
}  // namespace

RankingContent::RankingContent(std::string name) : eng::Node(std::move(name)) {
    size = kSize;
    contentBG = ui::Panel(this, "contentBG", kSize, {}, kRowColor, ui::kPanelRadius);
    contentBG->raycastTarget = false;
    jyuni = ui::Label(this, "jyuni", "", {kPlaceWidth, 150}, {kLeft + 20 + kPlaceWidth / 2, 0}, ui::kHeadingText);
    userName = ui::Label(this, "userName", "", {kInfoWidth - 260, 80}, {kInfoLeft + (kInfoWidth - 260) / 2, -62},
                         ui::kBodyText, ui::palette::kInk, eng::TextAlign::Left);
    auto* rankIcon = ui::Picture(this, "rankIcon", "UI/icon_rank", {60, 60}, {kInfoLeft + kInfoWidth - 230, -62},
                                 ui::palette::kLemon);
    rankIcon->preserveAspect = true;
    rank = ui::Label(this, "rank", "", {190, 80}, {kInfoLeft + kInfoWidth - 95, -62}, ui::kBodyText, ui::palette::kInk,
                     eng::TextAlign::Left);

    auto* pictures = Add<eng::GridLayout>("rankingCharacterContentParent");
    pictures->constraintCount = kPictureCount;
    pictures->cellSize = RankingCharacterContent::kSize;
    pictures->spacing = {8, 0};
    pictures->size = {kInfoWidth, RankingCharacterContent::kSize.y};
    pictures->pivot = {0, 0.5f};
    pictures->position = {kInfoLeft, 45};
    pictureParent_ = pictures;
    for (int k = 0; k < kPictureCount; ++k) {
        auto* picture = pictures->Add<RankingCharacterContent>("RankingCharacterContent" + std::to_string(k));
        rankingCharacterContentList.emplace_back(picture);
    }
}

void RankingContent::ContentInit(int j, ServerRankingData& s,
                                 const std::vector<std::shared_ptr<CharacterMaster>>& characters) {
    ContentInit(std::to_string(j + 1) + "位", s, characters);
}

void RankingContent::ContentInit(const std::string& place, ServerRankingData& s,
                                 const std::vector<std::shared_ptr<CharacterMaster>>& characters) {
    userName->text = s.name;
    rank->text = s.rank;
    jyuni->text = place;

    // Empty slots (-1) sort first and hide, so the pictures shown are the deck's characters in
    // character-number order.
    std::ranges::sort(s.serverDeckDataList, {}, &ServerDeckData::saveNumber);
    for (size_t k = 0; k < rankingCharacterContentList.size(); ++k) {
        RankingCharacterContent* picture = rankingCharacterContentList[k].get();
        if (k < s.serverDeckDataList.size()) {
            picture->ContentInit(s.serverDeckDataList[k], characters);
        } else {
            picture->SelfClose();
        }
    }
    pictureParent_->Layout();

    const std::optional<std::string>& userId = SaveData::Instance().userId;
    const bool own = userId && !userId->empty() && s.uid == *userId;
    contentBG->color = own ? kOwnRowColor : kRowColor;
    const eng::Color ink = own ? eng::Color::White() : ui::palette::kInk;
    for (eng::Text* label : {userName.get(), rank.get(), jyuni.get()}) label->color = ink;
}
