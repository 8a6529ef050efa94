/*
 * Draws the chart of which attribute beats which, entirely in the constructor. Orb places a
 * coloured disc for an attribute number and Arrow puts a mark between two of them. The positions
 * are shared by both helpers, so moving an orb moves its arrows too.
 */
#include "home/ZokuseiDiscPanel.h"

#include <cmath>
#include <string>

#include "app/AttributeMarkImage.h"
#include "app/Ui.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {
// The index is the attribute number, and kAttributeColors follows the same order; both must change
// together.
const char* const kNames[5][2] = {{"火", "Fire"}, {"水", "Water"}, {"木", "Tree"}, {"光", "Light"}, {"闇", "Darkness"}};
const eng::Color kAttributeColors[] = {eng::Color::Rgb(0xf2735f), eng::Color::Rgb(0x5aa8e6), eng::Color::Rgb(0x6cc26a),
                                       eng::Color::Rgb(0xf2c94c), eng::Color::Rgb(0x9a7bd1)};

// The attribute must be 0 to 4, since it indexes both tables unchecked and also picks the icon
// file.
void Orb(eng::Node* parent, int attribute, eng::Vec2 position) {
    auto* orb =
        ui::Rect(parent, "attribute" + std::to_string(attribute), {230, 230}, position, kAttributeColors[attribute]);
    // Half of the 230 side, which turns the square into a circle.
    ui::MakeRounded(orb, 115);
    ui::Picture(orb, "icon", "UI/icon_attr" + std::to_string(attribute), {120, 120}, {0, -30},
                kAttributeColors[attribute]);
    AttributeMarkImage::Attach(orb, 80, {80, -80})->SetAttribute(attribute);
    eng::Text* name = ui::Label(orb, "name", ui::Tr(kNames[attribute][0], kNames[attribute][1]), {230, 60}, {0, 62},
                                ui::kSmallText, eng::Color::White());
    name->outline = 5;
    name->outlineColor = eng::Color::Rgb(0x000000, 0.25f);
}

// An arrow from a to b as a label turned towards b, half way between the two.
void Arrow(eng::Node* parent, const std::string& name, eng::Vec2 a, eng::Vec2 b, const std::string& mark) {
    // Fire at {0, -430} and tree at {270, 20} put the mark at {135, -205}. Nothing is rotated: the
    // direction lies in the character the caller passes, which must suit the two positions.
    const eng::Vec2 mid = (a + b) * 0.5f;
    ui::Label(parent, name, mark, {120, 100}, mid, ui::kTitleText, ui::palette::kPink);
}
}  // namespace

ZokuseiDiscPanel::ZokuseiDiscPanel(std::function<void()> onClose) : eng::Node("zokuseiDiscPanelObject") {
    ui::Cover(this, "cover");
    auto* box = ui::Panel(this, "box", {1100, 1620}, {});
    ui::Label(box, "titleText", ui::Tr("属性の相性", "Attribute chart"), {800, 110}, {0, -630}, ui::kHeadingText);
    // The panel doesn't hide itself; closing is left to the handler.
    ui::CloseButton(box, "closeButton", {460, -630}, std::move(onClose));

    // Fire, tree and water in a triangle, each beating the next one clockwise.
    const eng::Vec2 fire{0, -430}, tree{270, 20}, water{-270, 20};
    // The numbers run 0, 2, 1 because tree is 2 and water is 1.
    Orb(box, 0, fire);
    Orb(box, 2, tree);
    Orb(box, 1, water);
    Arrow(box, "fireToTree", fire, tree, "↘");
    Arrow(box, "treeToWater", tree, water, "←");
    Arrow(box, "waterToFire", water, fire, "↗");

    const eng::Vec2 light{-240, 340}, dark{240, 340};
    Orb(box, 3, light);
    Orb(box, 4, dark);
    Arrow(box, "lightAndDark", light, dark, "⇄");

    ui::Paragraph(box, "discText",
                  ui::Tr("矢印の先の属性には1.5倍のダメージ、逆向きには0.5倍になります。光と闇はおたがいに1.5倍、"
                         "同じ属性どうしには0.5倍です。",
                         "An attribute deals 1.5× damage to the one its arrow points at and 0.5× the other way. "
                         "Light and darkness deal 1.5× to each other and 0.5× to their own kind."),
                  {980, 320}, {0, 610}, ui::kSmallText);
}
