/*
 * Ties the header names of a map table to the members of a row, so that Columns and SetField work
 * from one list.
 */
#include "data/MapMaster.h"

#include <array>

namespace {

using Column = MasterColumn<MapMaster>;
// Names must match the header exactly, and the member's type picks the parser: "Amount" takes an
// int, "Interval" a float.
const std::array kColumns{
    Column{"MapNumber", &MapMaster::MapNumber},
    Column{"StageNumber", &MapMaster::StageNumber},
    Column{"CharacterNumber", &MapMaster::CharacterNumber},
    Column{"Boss", &MapMaster::Boss},
    Column{"Level", &MapMaster::Level},
    Column{"Amount", &MapMaster::Amount},
    Column{"StartTime", &MapMaster::StartTime},
    Column{"Interval", &MapMaster::Interval},
};

}  // namespace

std::span<const MasterColumn<MapMaster>> MapMaster::Columns() { return kColumns; }

void MapMaster::SetField(std::string_view key, std::string_view value) {
    SetColumnField<MapMaster>(*this, kColumns, key, value);
}
