#pragma once

#include <string>

#include "data/LanguageSystem.h"

// One of the four battle items; its position in the list is its number and its effect.
struct BattleItem {
    std::string itemSprite;  // resource path
    std::string itemName;
    std::string itemName_en;
    int koukaTime = 0;  // seconds
    std::string disc;
    std::string disc_en;

    const std::string& GetLocalizeItemName() const { return LanguageSystem::IsJapanese() ? itemName : itemName_en; }
    std::string GetLocalizeItemNameAndUseMessage() const {
        return LanguageSystem::IsJapanese() ? "「" + itemName + "」発動！！" : "Activate " + itemName_en + "!";
    }
    std::string GetLocalizeItemNameAndGetMessage() const {
        return LanguageSystem::IsJapanese() ? "「" + itemName + "」が使えるようになりました。"
                                            : "Acquired [ " + itemName_en + " ]";
    }
    const std::string& GetLocaliseDisc() const { return LanguageSystem::IsJapanese() ? disc : disc_en; }
};
