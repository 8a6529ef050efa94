#pragma once

#include <string>

#include "data/LanguageSystem.h"

// One gacha button: its pool (groupNumber, matched against CharacterMaster::gatyaGroupList),
// price and draws per press. currencyNumber: 0 gold, 1 crystals.
struct GatyaGroupSet {
    // The gacha screen has this many result boxes, so no press may draw more.
    static constexpr int MAX_GATYA_AMOUNT = 10;

    std::string groupName;
    std::string groupName_en;
    std::string groupSprite;  // resource path
    int groupNumber = 0;
    int currencyNumber = 0;
    int value = 0;
    int gatyaAmount = 1;

    const std::string& GetLocalizeGroupName() const { return LanguageSystem::IsJapanese() ? groupName : groupName_en; }
};
