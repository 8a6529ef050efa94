/*
 * Lays out one ranking row and fills it from the server's data. The constructor builds the labels
 * and all the picture nodes. Both ContentInit forms then end in the one that takes a place text,
 * which sets the texts, sorts the deck, fills or hides the pictures and picks the row's colours. A
 * row can be filled again, since each of these is set anew on every call.
 */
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
// The text columns are measured from these edges: with a width of 1080 they lie at -510 and 510.
constexpr float kLeft = -RankingContent::kSize.x / 2 + 30;
constexpr float kRight = RankingContent::kSize.x / 2 - 30;
constexpr float kLineY = -52;
constexpr float kPlaceWidth = 160;
constexpr float kRankWidth = 190;
constexpr float kPictureSpacing = 8;
constexpr float kPanelArtBorder = 64;
}  // namespace

RankingContent::RankingContent(std::string name) : eng::Node(std::move(name)) {
    size = kSize;
    auto* shadow = ui::Rect(this, "shadow", kSize, {0, 12}, ui::palette::kShadow);
    ui::MakeRounded(shadow, ui::kPanelRadius);
    // The row's art tinted: white for the others, red for the player.
    contentBG = ui::Framed(this, "contentBG", "UI/panel", kPanelArtBorder, kSize, {}, kRowColor);
    jyuni = ui::Label(this, "jyuni", "", {kPlaceWidth, 90}, {kLeft + kPlaceWidth / 2, kLineY}, ui::kHeadingText,
                      ui::palette::kInk, eng::TextAlign::Left);
    // The name takes what the other columns leave: it starts at -510 + 160 + 10 = -340 and is 510
    // - 190 - 80 + 340 = 580 wide, so it ends at 240, just before the rank icon, which starts at
    // 248.
    const float nameLeft = kLeft + kPlaceWidth + 10;
    const float nameWidth = kRight - kRankWidth - 80 - nameLeft;
    userName = ui::Label(this, "userName", "", {nameWidth, 80}, {nameLeft + nameWidth / 2, kLineY}, ui::kBodyText,
                         ui::palette::kInk, eng::TextAlign::Left);
    auto* rankIcon = ui::Picture(this, "rankIcon", "UI/icon_rank", {64, 64}, {kRight - kRankWidth - 40, kLineY},
                                 ui::palette::kLemon);
    rankIcon->preserveAspect = true;
    rank = ui::Label(this, "rank", "", {kRankWidth, 80}, {kRight - kRankWidth / 2, kLineY}, ui::kBodyText,
                     ui::palette::kInk, eng::TextAlign::Left);

    auto* pictures = Add<eng::GridLayout>("rankingCharacterContentParent");
    pictures->constraintCount = kPictureCount;
    pictures->cellSize = RankingCharacterContent::kSize;
    pictures->spacing = {kPictureSpacing, 0};
    pictures->size = {kRight - kLeft, RankingCharacterContent::kSize.y};
    pictures->fitHeight = false;
    pictures->position = {0, 48};
    pictureParent_ = pictures;
    // The nodes are made up front and kept in grid order, so ContentInit only has to show or hide
    // them.
    for (int k = 0; k < kPictureCount; ++k) {
        auto* picture = pictures->Add<RankingCharacterContent>("RankingCharacterContent" + std::to_string(k));
        rankingCharacterContentList.emplace_back(picture);
    }
}

void RankingContent::ContentInit(int j, ServerRankingData& s,
                                 const std::vector<std::shared_ptr<CharacterMaster>>& characters) {
    // j counts from 0, so j = 0 reads "1位".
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
    // A deck of 12, -1, 5 is now -1, 5, 12: the first picture hides, the next two show 5 and 12,
    // and the other seven are closed so that nothing stays from an earlier fill. Entries past the
    // tenth are not shown.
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
    // A missing or empty own id never matches; without the empty test, a row with an empty uid
    // would pass for the player's.
    const bool own = userId && !userId->empty() && s.uid == *userId;
    contentBG->color = own ? kOwnRowColor : kRowColor;
    const eng::Color ink = own ? eng::Color::White() : ui::palette::kInk;
    for (eng::Text* label : {userName.get(), rank.get(), jyuni.get()}) label->color = ink;
}
