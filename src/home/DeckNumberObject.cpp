/*
 * Draws a page dot that styles itself by comparing the number of the deck on show with its own, so
 * every dot can be given the same number.
 */
#include "home/DeckNumberObject.h"

#include "app/Ui.h"
#include "engine/Image.h"

DeckNumberObject::DeckNumberObject(std::string name, int deckNumber)
    : eng::Node(std::move(name)), deckNumber(deckNumber) {
    auto* dot = ui::Picture(this, "image", "UI/page_dot", kOtherSize, {}, eng::Color::White());
    dot->preserveAspect = false;
    image = dot;
    rectTransform = dot;
    // Starts small and white, as -1 matches no deck counted from zero.
    SetColorAndSize(-1);
}

void DeckNumberObject::SetColorAndSize(int num) {
    const bool selected = num == deckNumber;
    if (eng::Node* rect = rectTransform.get()) rect->size = selected ? kSelectedSize : kOtherSize;
    if (eng::Image* dot = image.get()) dot->color = selected ? selectColor : eng::Color::White();
}
