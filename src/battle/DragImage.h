#pragma once

#include "engine/Image.h"

class BattleCharacter;

// The one floating picture of a dragged unit. It follows the pointer; released over nothing it
// glides back to its slot and vanishes there. It lets pointer hits through while dragging, so
// the drop reaches what lies under it.
class DragImage : public eng::Image {
public:
    DragImage();

    static constexpr float kGlideStep = 33;  // layout units per frame

    eng::Ref<BattleCharacter> battleCharacter;
    bool isDragEnd = false;

    eng::Image* CharacterImage() { return this; }
    void DragInit(BattleCharacter& bc);
    void DragEnd();
    void DragEndAndNoMove();
    void Update() override;

private:
    void PutAway();
};
