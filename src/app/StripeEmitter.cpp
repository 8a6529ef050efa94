/*
 * Adds up frame time and, past the interval, clones one image, restarts from zero and swaps
 * colours.
 */
#include "app/StripeEmitter.h"

#include "engine/App.h"

void StripeEmitter::Update() {
    timer += eng::App::Get().clock.deltaTime;
    if (timer <= kInterval) return;
    eng::Node* source = b ? ImageObjectWhite.get() : ImageObjectBlack.get();
    if (source && parent) source->Clone(parent.get())->SetActive(true);
    timer = 0;
    b = !b;
}
