#pragma once

#include <span>
#include <string>

#include "data/MasterBase.h"

// The description of one skill; the row's position is the skill number.
class ActionDiscMaster : public MasterBase {
public:
    int ActionNumber = 0;
    std::string Disc;
    std::string Disc_en;

    static std::span<const MasterColumn<ActionDiscMaster>> Columns();
    void SetField(std::string_view key, std::string_view value) override;
};
