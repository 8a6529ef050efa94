#pragma once

#include <memory>
#include <string>

namespace eng {
class Sprite;
}

// One battle item: its picture, names, descriptions and effect time, from "Layout/items".
struct BattleItem {
    std::shared_ptr<eng::Sprite> itemSprite;
    std::string itemSpritePath;
    std::string itemName;
    std::string itemName_en;
    int koukaTime = 0;
    std::string disc;
    std::string disc_en;

    std::string GetLocalizeItemName() const;
    std::string GetLocalizeItemNameAndUseMessage() const;
    std::string GetLocalizeItemNameAndGetMessage() const;
    std::string GetLocaliseDisc() const;
};
