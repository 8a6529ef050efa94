#pragma once

#include <vector>

#include "engine/Node.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class BattleCreateButtonParent;

// One item button of the summon bar: used once a battle, then it counts the effect time down
// under a growing cover.
class BattleItemButton : public eng::Node {
public:
    BattleItemButton(eng::Ref<BattleCreateButtonParent> bar, int index, eng::Vec2 buttonSize);

    eng::Ref<eng::Image> itemImage;
    eng::Ref<eng::Button> myButton;
    eng::Ref<eng::Image> fillImage;
    eng::Ref<eng::Text> timerText;
    // The on-screen marker of each item's effect, by item number; an entry may be empty.
    std::vector<eng::Ref<eng::Node>> itemEffectList;
    float timer = 0;
    float maxTime = 0;
    int itemNumber = 0;
    bool isUsing = false;

    eng::Ref<BattleCreateButtonParent> battleCreateButtonParent;

    void ContentInit(int itemNum);
    void ItemUsed();
    void Update() override;

private:
    void ShowEffect(bool show);
};
