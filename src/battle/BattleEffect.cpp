/*
 * Animates size and opacity from the elapsed share of the lifetime, then closes or destroys
 * itself.
 */
#include "battle/BattleEffect.h"

#include <algorithm>

#include "combat/GameTime.h"

BattleEffect::BattleEffect(std::string name, float lifetime, End end)
    : SelfCloseObject(std::move(name)), lifetime(lifetime), end(end) {}

void BattleEffect::Update() {
    const float t = lifetime > 0 ? std::min(1.0f, elapsed_ / lifetime) : 1.0f;
    // Growth slows towards the end: at half time 1 - 0.25 = 75% of the change is done, and fading
    // begins.
    const float s = fromScale + (toScale - fromScale) * (1 - (1 - t) * (1 - t));
    scale = {s, s};
    alpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2;
    if (t >= 1) {
        if (end == End::Close) {
            SelfClose();
        } else {
            SelfDestroy();
        }
        return;
    }
    elapsed_ += GameDeltaTime(timeSource);
}
