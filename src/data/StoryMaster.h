#pragma once

#include <span>
#include <string>

#include "data/MasterBase.h"

// One line of a story scene with the pictures beside it ("none" for an empty place).
class StoryMaster : public MasterBase {
public:
    int StoryNumber = 0;
    int TalkNumber = 0;
    std::string EnemyImage0;
    std::string EnemyImage1;
    std::string MyImage0;
    std::string Talk;
    std::string Talk_en;

    static std::span<const MasterColumn<StoryMaster>> Columns();
    void SetField(std::string_view key, std::string_view value) override;
};
