#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/BattleItem.h"
#include "engine/Node.h"

class BattlePanel;

// The four battle items and what each does when used. Item n keeps effect n: attack × 1.5 for
// a while, double kill mana for a while, every life back, one fusion level for slots 0 to 2.
class ItemManager : public eng::Node {
public:
    explicit ItemManager(eng::Ref<BattlePanel> panel);

    std::vector<BattleItem> battleItemList;
    std::vector<std::function<void()>> battleItemActionList;
    eng::Ref<BattlePanel> battlePanel;

    void Action0();
    void Action1();
    void Action2();
    void Action3();

private:
    void Announce(int itemNumber);
};
