/*
 * Draws the sprites of the given resource folders as one grid on a 1242 by 2208 canvas, each
 * picture with its name below. The two public builders differ only in folders and column count;
 * Build gathers the sprites, derives the cell size from their number and places them row by row.
 */
#include "scenes/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

void ContactSheet::BuildCharacters(eng::Node& scene) { Build(scene, {"CharacterImage"}, 10); }

void ContactSheet::BuildEffects(eng::Node& scene) { Build(scene, {"Effect", "UI", "Item", "Gatya"}, 9); }

void ContactSheet::Build(eng::Node& scene, const std::vector<std::string>& folders, int columns) {
    auto& resources = eng::App::Get().resources;
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    for (const auto& folder : folders) {
        for (auto& sprite : resources.AllSprites(folder)) sprites.push_back(std::move(sprite));
    }
    auto* canvas = scene.Add<eng::Canvas>("Canvas");
    auto* back = canvas->Add<eng::Image>("Background");
    back->size = {1242, 2208};
    back->drawWhenEmpty = true;
    back->color = eng::Color::Rgb(0xd8d0dc);  // a mid grey-lilac, so white and dark art both show

    // At least one row, so that empty folders do not cause a division by zero below.
    const int rows = std::max(1, static_cast<int>(std::ceil(sprites.size() / static_cast<float>(columns))));
    // Ten columns give cells 124.2 wide and at most 161.46 high. With 25 sprites the 3 rows keep
    // that height; with 200 the 20 rows shrink to 110.4 so that the grid still fits.
    const eng::Vec2 cell{1242.0f / columns, std::min(2208.0f / rows, 1242.0f / columns * 1.3f)};
    const float labelHeight = std::min(34.0f, cell.y * 0.22f);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // The canvas origin is its centre, so the grid starts at -621, -1104. In ten columns
        // sprite 12 falls in column 2, row 1, and its centre is at x = -621 + 124.2 * 2.5 =
        // -310.5.
        eng::Vec2 center{-621 + cell.x * (column + 0.5f), -1104 + cell.y * (row + 0.5f)};
        auto* picture = canvas->Add<eng::Image>(sprites[i]->Name());
        picture->sprite = sprites[i];
        picture->preserveAspect = true;
        picture->size = {cell.x * 0.9f, cell.y - labelHeight - 6};
        // Moved up by half the label's height, which frees the bottom strip of the cell for the
        // name.
        picture->position = center - eng::Vec2{0, labelHeight * 0.5f};
        auto* label = canvas->Add<eng::Text>("label");
        const std::string& name = sprites[i]->Name();
        // Drops the part up to the first slash. Without a slash find gives npos, and npos + 1
        // wraps to 0, so the whole name stays.
        label->text = name.substr(name.find('/') + 1);
        // Long names shrink to their cell rather than run into the next one.
        label->fontSize = std::min(labelHeight * 0.8f, cell.x * 1.7f / std::max<size_t>(label->text.size(), 1));
        label->size = {cell.x, labelHeight};
        label->position = center + eng::Vec2{0, cell.y * 0.5f - labelHeight * 0.5f};
        label->color = eng::Color::Rgb(0x3a3046);
    }
}
