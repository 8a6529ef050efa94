#pragma once

#include "engine/DrawList.h"

namespace eng {

// Lets a frame be drawn only when it differs from the one on screen: an idle screen (no
// animation, no input, no routine moving a node) costs a walk of the tree, not a redraw.
// Whatever changes what a node draws changes the recorded frame, so no change is missed.
class RedrawGate {
public:
    // Text measures come from the renderer that draws the frames.
    explicit RedrawGate(Renderer& measure) : next_(measure), shown_(measure) {}

    // Records the tree's frame; true when it must be drawn (then call Drawn once it is).
    bool NeedsRedraw(const Node& root);
    const DrawList& Frame() const { return next_; }
    // The recorded frame is now on screen.
    void Drawn();
    // The screen lost what was drawn (exposed, resized): the next frame is drawn whatever it holds.
    void Invalidate() { valid_ = false; }

private:
    DrawList next_;
    DrawList shown_;
    bool valid_ = false;
};

}  // namespace eng
