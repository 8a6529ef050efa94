/*
 * Shows or hides a mark through its alpha alone, so the node stays active and Update can follow
 * the player's setting.
 */
#include "app/AttributeMarkImage.h"

#include "app/AttributeMark.h"
#include "engine/App.h"

AttributeMarkImage::AttributeMarkImage(std::string name) : eng::Image(std::move(name)) { alpha = 0; }

AttributeMarkImage* AttributeMarkImage::Attach(eng::Node* parent, float side, eng::Vec2 position) {
    auto* mark = parent->Add<AttributeMarkImage>();
    mark->size = {side, side};
    mark->position = position;
    return mark;
}

void AttributeMarkImage::SetAttribute(int attribute) {
    // Setting the same number again loads nothing; -1, the starting value, simply leaves the
    // sprite null.
    if (attribute == attribute_) return;
    attribute_ = attribute;
    const std::string path = AttributeMark::PicturePath(attribute);
    sprite = path.empty() ? nullptr : eng::App::Get().resources.LoadSprite(path);
}

void AttributeMarkImage::Update() { alpha = sprite && AttributeMark::Shown() ? 1.0f : 0.0f; }
