#pragma once

#include "engine/Node.h"

class BattlePanel;
class ConfirmPanel;

// The pause: it stops the battle and the clock; resume restores the saved battle speed,
// retire ends the battle as a defeat once the player has confirmed it.
class BattleStopPanel : public eng::Node {
public:
    explicit BattleStopPanel(eng::Ref<BattlePanel> panel);

    eng::Ref<BattlePanel> battlePanel;
    eng::Ref<ConfirmPanel> retireConfirmPanel;

    void PanelInit();
    void SelfClose();
    // Asks first; the battle goes on until the player confirms.
    void PressRetire();
    void PressLoseEnd();
};
