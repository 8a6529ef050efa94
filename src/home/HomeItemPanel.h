#pragma once

#include <vector>

#include "engine/Node.h"

namespace eng {
class GridLayout;
class ScrollView;
class Text;
}  // namespace eng
class HomeItemContent;

// The item box: one row per battle item the player owns, the current deck's choice in red.
// A tap on a row makes its item the one the deck takes into battle; closing the box saves the
// choice, so the next battle's summon bar offers it.
class HomeItemPanel : public eng::Node {
public:
    HomeItemPanel();

    eng::Ref<eng::GridLayout> contentParent;
    eng::Ref<eng::ScrollView> itemScrollView;
    // Shown while item 0 is not owned.
    eng::Ref<eng::Node> itemEmptyObject;
    eng::Ref<eng::Text> deckNameText;
    eng::Ref<eng::Text> hintText;
    // One row per battle item, in item-number order, made on the first opening.
    std::vector<eng::Ref<HomeItemContent>> homeItemContentList;

    void PanelInit();
    void ContentUpdate();
    void SelfClose();

private:
    void BuildList(eng::Node* box);
    void BuildEmptyNotice(eng::Node* box);
    void CreateContents();
};
