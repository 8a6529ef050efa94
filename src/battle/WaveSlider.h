#pragma once

#include "engine/Math.h"
#include "engine/Node.h"

namespace eng {
class Image;
}
class BattleEnemyField;

// The header's wave marker: it glides along the bar towards the fraction of finished spawn
// rows, 2.9 layout units a frame, and never passes it.
class WaveSlider : public eng::Node {
public:
    WaveSlider(eng::Ref<BattleEnemyField> field, float width);

    static constexpr float kGlideStep = 2.9f;

    eng::Ref<eng::Image> myRect;
    eng::Ref<eng::Node> childRect;
    eng::Vec2 progressPos;
    eng::Ref<BattleEnemyField> battleEnemyField;

    void SliderInit();
    void Update() override;

private:
    void PlaceMarker();
    eng::Ref<eng::Image> fill_;
};
