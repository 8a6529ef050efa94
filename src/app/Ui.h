#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TextInput.h"

namespace eng {
class GridLayout;
class ScrollView;
class Sprite;
}  // namespace eng

// The small builder every screen uses, so that all screens look like one game: rounded
// panels, soft colours and text sizes readable at a third of the reference layout.
// Sizes and positions are layout units of the parent (origin at its centre, y down).
namespace ui {

// The reference layout; the root canvas maps it onto the window.
inline constexpr eng::Vec2 kScreen{1242, 2208};

// Text sizes in layout units: the default window shows a third of them as pixels.
inline constexpr float kSmallText = 42;
inline constexpr float kBodyText = 48;
inline constexpr float kButtonText = 54;
inline constexpr float kHeadingText = 64;
inline constexpr float kTitleText = 84;

// Corner radii of the rounded shapes, layout units.
inline constexpr int kPanelRadius = 48;
inline constexpr int kButtonRadius = 36;
inline constexpr int kChipRadius = 20;

namespace palette {
inline constexpr eng::Color kBackground = eng::Color::Rgb(0xfff4e6);  // warm cream
inline constexpr eng::Color kPanel = eng::Color::Rgb(0xffffff);
inline constexpr eng::Color kPanelSoft = eng::Color::Rgb(0xfffaf3);
inline constexpr eng::Color kFrame = eng::Color::Rgb(0xf6d9c9);  // panel rim and separators
inline constexpr eng::Color kInk = eng::Color::Rgb(0x4a3b52);    // body text
inline constexpr eng::Color kInkSoft = eng::Color::Rgb(0x8a7b92);
inline constexpr eng::Color kPink = eng::Color::Rgb(0xf27aa0);  // primary actions
inline constexpr eng::Color kSky = eng::Color::Rgb(0x72bde0);   // secondary actions
inline constexpr eng::Color kMint = eng::Color::Rgb(0x7fcfa8);
inline constexpr eng::Color kLemon = eng::Color::Rgb(0xffd36b);
inline constexpr eng::Color kLavender = eng::Color::Rgb(0xb9a3e3);
inline constexpr eng::Color kDanger = eng::Color::Rgb(0xe76f6f);
inline constexpr eng::Color kShade = eng::Color::Rgb(0x2a2030, 0.55f);  // dims what lies below a dialog
inline constexpr eng::Color kShadow = eng::Color::Rgb(0x5a3d4a, 0.16f);
}  // namespace palette

enum class ButtonStyle { Primary, Secondary, Accent, Neutral, Danger };

// True when the game speaks Japanese (system language 22).
bool IsJapanese();
// The Japanese or the English text by the system language, chosen when called.
std::string Tr(std::string_view ja, std::string_view en);

// A white rounded-rectangle sprite of the given corner radius, for nine-slice drawing.
std::shared_ptr<eng::Sprite> RoundedSprite(int radius);
// Gives an image the rounded shape (nine-sliced, tinted by its colour).
void MakeRounded(eng::Image* image, int radius = kPanelRadius);

// A rounded panel with a soft shadow below it; it takes pointer hits, so what lies under it
// gets none.
eng::Image* Panel(eng::Node* parent, std::string name, eng::Vec2 size, eng::Vec2 position = {},
                  eng::Color color = palette::kPanel, int radius = kPanelRadius);
// A dialog: a rounded panel with a heading (child "title") along its top edge.
eng::Image* DialogBox(eng::Node* parent, std::string name, eng::Vec2 size, std::string title, eng::Vec2 position = {});
// Lets a list screen's panel (of Panel or DialogBox), or a list in it, grow with a canvas
// taller than the reference layout, its centre kept: its shadow and face grow with it and its
// ribbon keeps to its top edge. What the caller laid along its top or bottom edge takes an
// EdgeAnchor of its own (Top, Bottom), which moves it by the half of the growth that edge moves.
void GrowWithCanvas(eng::Node* panel);
// A plain tinted rectangle (backgrounds, covers, bars).
eng::Image* Rect(eng::Node* parent, std::string name, eng::Vec2 size, eng::Vec2 position, eng::Color color);
// A full-screen background picture, stretched over the reference layout and grown to cover any
// window shape (the cream of the game where the picture is missing).
eng::Image* Background(eng::Node* parent, std::string name, const std::string& spritePath);
// A picture of the art, nine-sliced with the given border; a rounded tint while it is missing.
eng::Image* Framed(eng::Node* parent, std::string name, const std::string& spritePath, float border, eng::Vec2 size,
                   eng::Vec2 position = {}, eng::Color fallback = palette::kPanel);
// A picture over the reference layout (a screen's own background) that grows to cover any
// window shape, with the fallback of Picture().
eng::Image* ScreenPicture(eng::Node* parent, std::string name, const std::string& spritePath, eng::Color fallback);
// A cover larger than the reference layout, and than any window shape, that swallows every
// pointer hit.
eng::Image* Cover(eng::Node* parent, std::string name, eng::Color color = palette::kShade);

eng::Text* Label(eng::Node* parent, std::string name, std::string text, eng::Vec2 size, eng::Vec2 position = {},
                 float fontSize = kBodyText, eng::Color color = palette::kInk,
                 eng::TextAlign align = eng::TextAlign::Center);
// A label that wraps inside its box, top-left aligned, and shrinks a little if it must:
// paragraphs, dialogue, documents.
eng::Text* Paragraph(eng::Node* parent, std::string name, std::string text, eng::Vec2 size, eng::Vec2 position = {},
                     float fontSize = kBodyText, eng::Color color = palette::kInk);

// A rounded button with a centred caption in its child "label", shrunk to fit the button.
eng::Button* Button(eng::Node* parent, std::string name, std::string caption, eng::Vec2 size, eng::Vec2 position,
                    std::function<void()> onClick, ButtonStyle style = ButtonStyle::Primary);
// The caption label of a button made by Button().
eng::Text* ButtonLabel(eng::Button* button);
// A round close button "×" for the top-right corner of a panel; Esc presses it.
eng::Button* CloseButton(eng::Node* parent, std::string name, eng::Vec2 position, std::function<void()> onClick);

// A picture from the art (resource path without extension). While the picture is missing it
// draws a rounded rectangle of the fallback tint, so a screen stays readable without its art.
eng::Image* Picture(eng::Node* parent, std::string name, const std::string& spritePath, eng::Vec2 size,
                    eng::Vec2 position = {}, eng::Color fallback = palette::kFrame);
// Shows a picture in an existing image, with the same fallback; false if it is missing.
bool SetPicture(eng::Image* image, const std::string& spritePath, eng::Color fallback = palette::kFrame);

// A rounded single-line text input with a placeholder.
eng::TextInput* Input(eng::Node* parent, std::string name, std::string placeholder, eng::Vec2 size,
                      eng::Vec2 position = {});
// A whole-number slider styled like the rest of the game.
eng::Slider* Slider(eng::Node* parent, std::string name, float minValue, float maxValue, eng::Vec2 size,
                    eng::Vec2 position = {});

// A vertical scrolling list: a scroll view whose content carries the rows' grid, named
// "contentParent", as wide as the view and growing down from its top, rows centred.
struct ListLook {
    int columns = 1;
    eng::Vec2 cellSize;
    eng::Vec2 spacing;
    float padding = 0;  // above the first row and below the last
};
struct ScrollList {
    eng::ScrollView* view;
    eng::GridLayout* grid;
};
ScrollList List(eng::Node* parent, std::string viewName, eng::Vec2 size, eng::Vec2 position, const ListLook& look);

// Shows or hides a node that may be absent.
void SetActive(eng::Node* node, bool active);

// Groups digits in threes with commas ("1,234,567"; 0 shows "0"; negatives keep their sign).
std::string GroupDigits(long long value);

}  // namespace ui
