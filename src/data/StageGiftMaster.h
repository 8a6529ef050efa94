#pragma once

#include <span>
#include <string>

#include "data/MasterBase.h"

// The first-clear gift of one stage. RewardSyurui: 0 none, 1 crystals, 2 a character
// (RewardNumber = its row), 3 a battle item (RewardNumber = the item); anything else is none.
class StageGiftMaster : public MasterBase {
public:
    int MapNumber = 0;
    int StageNumber = 0;
    std::string ImagePass;
    int RewardSyurui = 0;
    int RewardNumber = 0;

    static std::span<const MasterColumn<StageGiftMaster>> Columns();
    void SetField(std::string_view key, std::string_view value) override;
};
