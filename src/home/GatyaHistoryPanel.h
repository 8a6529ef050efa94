#pragma once

#include "engine/Node.h"

namespace eng {
class GridLayout;
class ScrollView;
class Text;
}  // namespace eng

// The player's last 100 gacha draws, newest first, opened from a group page.
class GatyaHistoryPanel : public eng::Node {
public:
    GatyaHistoryPanel();

    eng::Ref<eng::ScrollView> historyScrollView;
    eng::Ref<eng::GridLayout> contentParent;
    eng::Ref<eng::Text> emptyText;

    void PanelInit();
    void SelfClose();
};
