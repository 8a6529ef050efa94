#pragma once

#include "engine/Image.h"

namespace eng {
class Animator;
}

// A slot's fusion-level badge: no badge at level 0, one picture per level 1..4, popping in
// when the level changes.
class FusionImage : public eng::Image {
public:
    explicit FusionImage(float slotSize);

    eng::Image* MyImage() { return this; }
    eng::Ref<eng::Animator> anim;

    void SetFusionImage(int fusionLevel);
    void FusionInit() {}
};
