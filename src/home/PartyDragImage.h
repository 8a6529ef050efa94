#pragma once

#include "engine/Node.h"

namespace eng {
class Image;
}
class PartyCharacter;

// The picture that follows the pointer while a character is dragged. It lets pointer hits
// through during the drag so the slot below receives the drop; dropped anywhere else it
// glides back to the card it came from.
class PartyDragImage : public eng::Node {
public:
    // Glide per frame in layout units; multiplied by the layout scale into world units.
    static constexpr float kReturnStep = 33;

    explicit PartyDragImage(std::string name = "partyDragImage");

    eng::Ref<eng::Image> characterImage;
    eng::Ref<PartyCharacter> partyCharacter;
    bool isDragEnd = true;

    void DragInit(PartyCharacter* pc);
    void DragEnd();
    void DragEndAndNoMove();
    void Update() override;
};
