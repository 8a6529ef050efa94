#pragma once

#include "engine/Node.h"

namespace eng {
class Animator;
class Image;
}  // namespace eng

// The pop of a unit appearing on a slot, played on the slot's picture.
class CharacterCreateImage : public eng::Node {
public:
    explicit CharacterCreateImage(eng::Ref<eng::Image> picture);

    eng::Ref<eng::Animator> anim;

    void StartAnim();
};
