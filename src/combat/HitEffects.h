#pragma once

#include "engine/Math.h"

// Shows the mark of a hit's effect on an enemy: 0 defence down, 1 slow, 2 stop, 3 push-back.
class HitEffects {
public:
    virtual ~HitEffects() = default;
    virtual void CreateBattleEffect(int effectNum, eng::Vec2 pos) = 0;
};
