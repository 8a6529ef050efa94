#pragma once

#include "engine/Node.h"

class BattlePanel;

// The pause: it stops the battle and the clock; resume restores the saved battle speed,
// retire ends the battle as a defeat.
class BattleStopPanel : public eng::Node {
public:
    explicit BattleStopPanel(eng::Ref<BattlePanel> panel);

    eng::Ref<BattlePanel> battlePanel;

    void PanelInit();
    void SelfClose();
    void PressLoseEnd();
};
