#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"

namespace eng {

// One frame's drawing, recorded in order: it can be compared with another frame's, and played
// onto the renderer that draws it. The pictures it names stay alive as long as the list does,
// so a picture that replaces a dead one at the same address never looks like it.
class DrawList final : public Renderer {
public:
    // Text measures come from `measure` (the renderer that will draw the list).
    explicit DrawList(Renderer& measure) : measure_(&measure) {}

    struct Command {
        enum class Kind { Sprite, Text, Rect, PushClip, PopClip };
        Kind kind = Kind::Rect;
        std::shared_ptr<const Sprite> sprite;
        SpriteDraw spriteDraw;
        TextDraw textDraw;
        std::string text;
        Rect rect;  // a filled rect or a clip
        Color color;

        bool operator==(const Command&) const = default;
    };

    // Replaces what the list holds with the drawing of a tree.
    void Record(const Node& root);
    // Replaces what the list holds with the drawing of a subtree as it will look shown.
    void RecordShown(const Node& node);
    void Replay(Renderer& target) const;
    const std::vector<Command>& Commands() const { return commands_; }
    bool operator==(const DrawList& other) const { return commands_ == other.commands_; }

    void DrawSprite(const Sprite& sprite, const SpriteDraw& draw) override;
    void DrawText(std::string_view utf8, const TextDraw& draw) override;
    void FillRect(Rect rect, Color color) override;
    Vec2 MeasureText(std::string_view utf8, float fontSize, float wrapWidth) override {
        return measure_->MeasureText(utf8, fontSize, wrapWidth);
    }
    void PushClip(Rect rect) override;
    void PopClip() override;

private:
    Command& Add(Command::Kind kind);

    Renderer* measure_;
    std::vector<Command> commands_;
};

}  // namespace eng
