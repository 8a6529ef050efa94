#pragma once

#include <functional>

#include "engine/Node.h"

// The warp that plays between a draw and its result: a swirl of light zooming towards the
// player, ending in a flash under which the result opens. Its animation's timeline calls
// ResultParentOpen at the flash and SelfClose at its end.
class WarpEffectPanel : public eng::Node {
public:
    static constexpr float kLength = 3.2f;
    static constexpr float kResultOpenTime = 2.5f;

    WarpEffectPanel();

    // What the flash opens; the result screen gives it.
    std::function<void()> onResultParentOpen;

    void PanelInit();
    void ResultParentOpen();
    void SelfClose();
};
