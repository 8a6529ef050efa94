/*
 * Ties each column name of the skill description table to the field it fills, so that SetField and
 * the table checks work from one list.
 */
#include "data/ActionDiscMaster.h"

#include <array>

namespace {

using Column = MasterColumn<ActionDiscMaster>;
const std::array kColumns{
    Column{"ActionNumber", &ActionDiscMaster::ActionNumber},
    Column{"Disc", &ActionDiscMaster::Disc},
    Column{"Disc_en", &ActionDiscMaster::Disc_en},
};

}  // namespace

std::span<const MasterColumn<ActionDiscMaster>> ActionDiscMaster::Columns() { return kColumns; }

void ActionDiscMaster::SetField(std::string_view key, std::string_view value) {
    SetColumnField<ActionDiscMaster>(*this, kColumns, key, value);
}
