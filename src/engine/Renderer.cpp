#include "engine/Renderer.h"

#include "engine/Node.h"

namespace eng {

void Renderer::DrawTree(const Node& root) {
    if (root.WorldAlpha() <= 0) return;
    DrawNode(root);
}

// Alpha multiplies down the tree and a parent at 0 is never entered, so a node whose own
// alpha is 0 is exactly one whose world alpha is 0: it and its subtree are invisible.
void Renderer::DrawNode(const Node& node) {
    if (node.ActiveSelf()) DrawShown(node);
}

void Renderer::DrawShown(const Node& node) {
    if (node.alpha <= 0) return;
    node.Draw(*this);
    if (node.Children().empty()) return;
    if (node.clip) PushClip(node.WorldRect());
    for (const auto& child : node.Children()) DrawNode(*child);
    if (node.clip) PopClip();
}

}  // namespace eng
