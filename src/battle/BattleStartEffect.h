#pragma once

#include "battle/BattleEffect.h"

// The "start!" banner of a new battle; it closes itself when its animation ends.
class BattleStartEffect : public BattleEffect {
public:
    BattleStartEffect();

    void PanelInit() { SetActive(true); }
};
