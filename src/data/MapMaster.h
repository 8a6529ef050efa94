#pragma once

#include <span>
#include <string>

#include "data/MasterBase.h"

// One enemy stream of a stage: which character, at what level, how many, and when.
class MapMaster : public MasterBase {
public:
    int MapNumber = 0;
    int StageNumber = 0;
    int CharacterNumber = 0;
    int Boss = 0;
    int Level = 0;
    int Amount = 0;
    float StartTime = 0;
    float Interval = 0;

    static std::span<const MasterColumn<MapMaster>> Columns();
    void SetField(std::string_view key, std::string_view value) override;
};
