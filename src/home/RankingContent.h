#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {
class GridLayout;
class Image;
class Text;
}  // namespace eng
class CharacterMaster;
class RankingCharacterContent;
struct ServerRankingData;

// One row of the infinite mode's ranking: place, name, rank and the deck's pictures; the
// player's own row is red.
class RankingContent : public eng::Node {
public:
    static constexpr eng::Vec2 kSize{1080, 220};
    // A deck holds ten slots, so a row never shows more pictures than a deck has.
    static constexpr int kPictureCount = 10;
    static constexpr eng::Color kOwnRowColor = eng::Color::Rgb(0xe0474c);
    static constexpr eng::Color kRowColor = eng::Color::Rgb(0xffffff);

    explicit RankingContent(std::string name = "RankingContent");

    eng::Ref<eng::Text> userName;
    eng::Ref<eng::Text> rank;
    eng::Ref<eng::Text> jyuni;
    eng::Ref<eng::Image> contentBG;
    std::vector<eng::Ref<RankingCharacterContent>> rankingCharacterContentList;

    // Row j of the server's ranking: place j + 1. Sorts the row's deck by character number.
    void ContentInit(int j, ServerRankingData& s, const std::vector<std::shared_ptr<CharacterMaster>>& characters);
    // A row with a place text of its own: the player's row when the ranking sent lacks it.
    void ContentInit(const std::string& place, ServerRankingData& s,
                     const std::vector<std::shared_ptr<CharacterMaster>>& characters);

private:
    eng::Ref<eng::GridLayout> pictureParent_;
};
