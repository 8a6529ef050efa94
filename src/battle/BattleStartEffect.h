#pragma once

#include <memory>

#include "battle/BattleEffect.h"

// The "start!" banner of a new battle; it closes itself when its animation ends.
class BattleStartEffect : public BattleEffect {
public:
    explicit BattleStartEffect(std::shared_ptr<const eng::TimeSource> clock = nullptr);

    void PanelInit() { SetActive(true); }
};
