#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {
class GridLayout;
class ScrollView;
class Sprite;
}  // namespace eng
struct GatyaGroupSet;
class GatyaOpenPanel;
class SelectGatyaContent;

// The gacha screen, a footer tab: the list of gacha groups from the layout data, each opening
// its page. It holds the chest pictures the result boxes hide their characters in; the rates
// and draws are GatyaRules'.
class GatyaPanel : public eng::Node {
public:
    static constexpr int kChestCount = 5;

    GatyaPanel();

    std::array<std::shared_ptr<eng::Sprite>, kChestCount> chestBoxImageList;
    eng::Ref<GatyaOpenPanel> gatyaOpenPanel;
    eng::Ref<eng::ScrollView> groupScrollView;
    eng::Ref<eng::GridLayout> contentParent;
    std::vector<eng::Ref<SelectGatyaContent>> selectGatyaContentList;

    void PanelInit();
    void SelfClose();

    // The chest a drawn rarity shows, chosen with the game's random source.
    std::shared_ptr<eng::Sprite> GetChestBoxSprite(int rareRate) const;

private:
    void BuildList();
    void CreateGroups();
    void OpenGroup(const GatyaGroupSet& group);
};
