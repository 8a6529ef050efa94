/*
 * Records drawing as a list of commands and plays it back on another renderer. Record() and
 * RecordShown() empty the list before drawing into this object, whose renderer methods append one
 * command each; Replay() then issues them in the same order, which keeps clips around the drawing
 * they enclose.
 */
#include "engine/DrawList.h"

#include "engine/Sprite.h"

namespace eng {

void DrawList::Record(const Node& root) {
    commands_.clear();
    DrawTree(root);
}

void DrawList::RecordShown(const Node& node) {
    commands_.clear();
    DrawShown(node);
}

// Leaves the list as it is, so one recording can be replayed many times.
void DrawList::Replay(Renderer& target) const {
    for (const Command& c : commands_) {
        switch (c.kind) {
            case Command::Kind::Sprite:
                target.DrawSprite(*c.sprite, c.spriteDraw);
                break;
            case Command::Kind::Text:
                target.DrawText(c.text, c.textDraw);
                break;
            case Command::Kind::Rect:
                target.FillRect(c.rect, c.color);
                break;
            case Command::Kind::PushClip:
                target.PushClip(c.rect);
                break;
            case Command::Kind::PopClip:
                target.PopClip();
                break;
        }
    }
}

// The caller fills in the fields that Replay() reads for this kind.
DrawList::Command& DrawList::Add(Command::Kind kind) {
    Command& c = commands_.emplace_back();
    c.kind = kind;
    return c;
}

void DrawList::DrawSprite(const Sprite& sprite, const SpriteDraw& draw) {
    Command& c = Add(Command::Kind::Sprite);
    // Shares ownership, so the sprite outlives its node's use of it until the command goes; the
    // sprite must already be held by a shared_ptr.
    c.sprite = sprite.shared_from_this();
    c.spriteDraw = draw;
}

void DrawList::DrawText(std::string_view utf8, const TextDraw& draw) {
    Command& c = Add(Command::Kind::Text);
    c.text = utf8;
    c.textDraw = draw;
}

void DrawList::FillRect(Rect rect, Color color) {
    Command& c = Add(Command::Kind::Rect);
    c.rect = rect;
    c.color = color;
}

void DrawList::PushClip(Rect rect) { Add(Command::Kind::PushClip).rect = rect; }

void DrawList::PopClip() { Add(Command::Kind::PopClip); }

}  // namespace eng
