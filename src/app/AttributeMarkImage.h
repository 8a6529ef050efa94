#pragma once

#include <string>

#include "engine/Image.h"

// An attribute's shape mark on a card or the attribute chart. It stays in the tree and draws
// only while the marks are shown, so turning them on in the help overlay shows at once on the
// screen below it.
class AttributeMarkImage : public eng::Image {
    ENG_CLONEABLE(AttributeMarkImage)
public:
    explicit AttributeMarkImage(std::string name = "attributeMark");
    // A mark of the given side, added to a parent at a position of its layout.
    static AttributeMarkImage* Attach(eng::Node* parent, float side, eng::Vec2 position);

    // A number that is no attribute (an empty card) shows nothing.
    void SetAttribute(int attribute);
    int Attribute() const { return attribute_; }
    void Update() override;

private:
    int attribute_ = -1;
};
