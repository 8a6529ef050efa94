/*
 * Binds the column names of the story table to the fields of a row. Columns() hands out this list
 * and SetField() passes on the same one, so a new column needs one more entry here.
 */
#include "data/StoryMaster.h"

#include <array>

namespace {

using Column = MasterColumn<StoryMaster>;
const std::array kColumns{
    Column{"StoryNumber", &StoryMaster::StoryNumber}, Column{"TalkNumber", &StoryMaster::TalkNumber},
    Column{"EnemyImage0", &StoryMaster::EnemyImage0}, Column{"EnemyImage1", &StoryMaster::EnemyImage1},
    Column{"MyImage0", &StoryMaster::MyImage0},       Column{"Talk", &StoryMaster::Talk},
    Column{"Talk_en", &StoryMaster::Talk_en},
};

}  // namespace

std::span<const MasterColumn<StoryMaster>> StoryMaster::Columns() { return kColumns; }

void StoryMaster::SetField(std::string_view key, std::string_view value) {
    SetColumnField<StoryMaster>(*this, kColumns, key, value);
}
