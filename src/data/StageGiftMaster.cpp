/*
 * Ties the five column names of a stage gift row to its members. The single table kColumns serves
 * both Columns, which hands it out, and SetField, which passes it to SetColumnField with one key
 * and value.
 */
#include "data/StageGiftMaster.h"

#include <array>

namespace {

using Column = MasterColumn<StageGiftMaster>;
const std::array kColumns{
    Column{"MapNumber", &StageGiftMaster::MapNumber},       Column{"StageNumber", &StageGiftMaster::StageNumber},
    Column{"ImagePass", &StageGiftMaster::ImagePass},       Column{"RewardSyurui", &StageGiftMaster::RewardSyurui},
    Column{"RewardNumber", &StageGiftMaster::RewardNumber},
};

}  // namespace

std::span<const MasterColumn<StageGiftMaster>> StageGiftMaster::Columns() { return kColumns; }

void StageGiftMaster::SetField(std::string_view key, std::string_view value) {
    SetColumnField<StageGiftMaster>(*this, kColumns, key, value);
}
