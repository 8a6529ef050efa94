/*
 * Turns pointer and keyboard input into calls on the nodes of the tree. PointerDown remembers the
 * node that took the press, PointerMove turns the press into a drag once it has gone far enough,
 * and PointerUp ends it as a drop or a click and forgets both nodes. Typed text takes another way:
 * it goes straight to the focused node if that is a TextInput.
 */
#include "engine/Input.h"

#include "engine/Node.h"
#include "engine/TextInput.h"

namespace eng {

namespace {
// The topmost hit in the subtree: later siblings and children draw above earlier ones.
Node* HitIn(Node& node, Vec2 p) {
    // blocksRaycasts switched off hides the whole subtree from hits, while raycastTarget below
    // concerns only the node itself.
    if (!node.ActiveSelf() || node.IsDestroying() || !node.blocksRaycasts) return nullptr;
    // Only a clipping node limits its children to its rect; elsewhere a child can be hit outside
    // its parent.
    if (node.clip && !node.WorldRect().Contains(p)) return nullptr;
    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Node* hit = HitIn(**it, p)) return hit;
    }
    if (node.raycastTarget && node.WorldAlpha() > 0 && node.WorldRect().Contains(p)) return &node;
    return nullptr;
}
}  // namespace

Node* Input::HitTest(Vec2 position) const { return HitIn(root_, position); }

namespace {
// The topmost node of the subtree that takes the key: the same order as a pointer hit.
Node* KeyIn(Node& node, Key key, const Input& input) {
    if (!node.ActiveSelf() || node.IsDestroying()) return nullptr;
    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Node* taker = KeyIn(**it, key, input)) return taker;
    }
    // OnKey both asks and acts, so the walk must stop at the first node that returns true.
    return node.OnKey(key, input) ? &node : nullptr;
}
}  // namespace

bool Input::Reaches(const Node& node) const {
    // Only the centre is tested: a node covered there does not count as reached, even if its edges
    // are free.
    const Node* hit = HitTest(node.WorldRect().Center());
    return hit && (hit == &node || hit->IsDescendantOf(&node));
}

bool Input::KeyDown(Key key) {
    if (focus_) {
        if (key == Key::Enter || key == Key::Escape) Submit();
        return true;
    }
    if (KeyIn(root_, key, *this)) return true;
    if (unhandledKey) unhandledKey(key);
    return false;
}

template <class Fn>
Node* Input::Bubble(Node* from, Fn&& handler) {
    for (Node* n = from; n; n = n->Parent()) {
        // An inactive or dying node ends the walk instead of being skipped, so its ancestors do
        // not get the event either.
        if (!n->ActiveInHierarchy() || n->IsDestroying()) return nullptr;
        if (handler(*n)) return n;
    }
    return nullptr;
}

void Input::PointerDown(Vec2 position) {
    position_ = pressPosition_ = position;
    pressed_ = true;
    dragging_ = false;
    Node* hit = HitTest(position);
    if (focus_ && focus_.get() != hit) SetFocus(nullptr);
    PointerEvent e{position, {}, position, 0, nullptr, nullptr};
    pressTarget_ = Bubble(hit, [&](Node& n) { return n.OnPointerDown(e); });
    if (!pressTarget_) pressTarget_ = hit;  // still the candidate for click and drag
}

void Input::PointerMove(Vec2 position) {
    Vec2 delta = position - position_;
    position_ = position;
    if (!pressed_) return;
    PointerEvent e{position, delta, pressPosition_, 0, pressTarget_.get(), dragTarget_.get()};
    // Measured from the press, not from the last event, so small moves add up: with a threshold of
    // 10, steps of 4 in one direction start the drag at the third. dragging_ stays set even if no
    // node takes the drag, which rules out a click on release.
    if (!dragging_ && (position - pressPosition_).Length() >= dragThreshold) {
        dragging_ = true;
        dragTarget_ = Bubble(pressTarget_.get(), [&](Node& n) { return n.OnBeginDrag(e); });
        e.dragged = dragTarget_.get();
    }
    if (dragging_ && dragTarget_) dragTarget_->OnDrag(e);
}

void Input::PointerUp(Vec2 position) {
    if (!pressed_) return;
    // Must run while pressed_ is still set, or it would return early. It may start the drag
    // itself, so a press and a distant release with no move between them still count as a drag.
    PointerMove(position);
    pressed_ = false;
    PointerEvent e{position, {}, pressPosition_, 0, pressTarget_.get(), dragTarget_.get()};
    if (Node* target = pressTarget_.get()) Bubble(target, [&](Node& n) { return n.OnPointerUp(e); });
    Node* hit = HitTest(position);
    if (dragging_) {
        if (hit) Bubble(hit, [&](Node& n) { return n.OnDrop(e); });
        if (Node* dragged = dragTarget_.get()) dragged->OnEndDrag(e);
    } else if (Node* target = pressTarget_.get()) {
        // A click needs the release over the node (or a child of it) that took the press.
        if (hit && (hit == target || hit->IsDescendantOf(target))) {
            Bubble(target, [&](Node& n) { return n.OnPointerClick(e); });
        }
    }
    dragging_ = false;
    pressTarget_ = nullptr;
    dragTarget_ = nullptr;
}

void Input::Scroll(Vec2 position, float steps) {
    PointerEvent e{position, {}, position, steps, nullptr, nullptr};
    Bubble(HitTest(position), [&](Node& n) { return n.OnScroll(e); });
}

void Input::SetFocus(Node* node) {
    if (focus_.get() == node) return;
    Ref<Node> old = focus_;
    // Changed before EndEdit, so code that runs from there already sees the new focus.
    focus_ = node;
    if (auto* field = dynamic_cast<TextInput*>(old.get())) field->EndEdit();
}

void Input::TextEntered(const std::string& utf8) {
    if (auto* field = dynamic_cast<TextInput*>(focus_.get())) field->Insert(utf8);
}

void Input::TextEditing(const std::string& utf8) {
    if (auto* field = dynamic_cast<TextInput*>(focus_.get())) field->SetComposition(utf8);
}

void Input::Backspace() {
    if (auto* field = dynamic_cast<TextInput*>(focus_.get())) field->Backspace();
}

void Input::Submit() { SetFocus(nullptr); }

}  // namespace eng
