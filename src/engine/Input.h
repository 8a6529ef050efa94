#pragma once

#include <functional>
#include <string>

#include "engine/Key.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {

class Node;

struct PointerEvent {
    Vec2 position;            // world (screen pixel) position now
    Vec2 delta;               // movement since the last event
    Vec2 pressPosition;       // where the press began
    float scroll = 0;         // wheel steps, positive away from the user
    Node* pressed = nullptr;  // the node that took the press, if any
    Node* dragged = nullptr;  // the node that took the drag, if any
};

// Pointer and keyboard dispatch over the node tree. A hit goes to the topmost raycast
// target under the pointer, then bubbles to the first ancestor that handles the event.
// A drag goes to the node where it began; the drop goes to the node under the pointer.
// Keys go to the nodes (a button bound to a key presses as a tap would, see Button::BindKey).
class Input {
public:
    explicit Input(Node& root) : root_(root) {}

    // Movement in pixels before a press turns into a drag.
    float dragThreshold = 10;

    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);
    void Scroll(Vec2 position, float steps);

    // Keyboard text goes to the focused node (a text input), if any.
    void SetFocus(Node* node);
    Node* Focus() const { return focus_.get(); }
    void TextEntered(const std::string& utf8);
    void TextEditing(const std::string& utf8);  // IME composition, shown but not committed
    void Backspace();
    void Submit();

    // A key press goes to the topmost node that takes it (later siblings and their children
    // first, as they lie on top), else to unhandledKey. While a text input has the focus, Enter
    // and Esc only end the editing and other keys do nothing. True if something took it.
    bool KeyDown(Key key);
    std::function<void(Key)> unhandledKey;
    // True when a tap at the node's centre would land on it or on a child of it.
    bool Reaches(const Node& node) const;

    bool IsPressed() const { return pressed_; }
    Vec2 PointerPosition() const { return position_; }

    // The topmost node under a position that takes pointer hits.
    Node* HitTest(Vec2 position) const;

private:
    template <class Fn>
    Node* Bubble(Node* from, Fn&& handler);

    Node& root_;
    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 position_;
    Vec2 pressPosition_;
    Ref<Node> pressTarget_;
    Ref<Node> dragTarget_;
    Ref<Node> focus_;
};

}  // namespace eng
