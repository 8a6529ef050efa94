/*
 * Ties the column names of the text table to the fields of a row, in one array that both Columns()
 * and SetField() use, so they can't disagree.
 */
#include "data/TextMaster.h"

#include <array>

namespace {

using Column = MasterColumn<TextMaster>;
const std::array kColumns{
    Column{"TextNumber", &TextMaster::TextNumber}, Column{"Jp", &TextMaster::Jp},       Column{"Eng", &TextMaster::Eng},
    Column{"Chaina", &TextMaster::Chaina},         Column{"Korea", &TextMaster::Korea},
};

}  // namespace

std::span<const MasterColumn<TextMaster>> TextMaster::Columns() { return kColumns; }

void TextMaster::SetField(std::string_view key, std::string_view value) {
    SetColumnField<TextMaster>(*this, kColumns, key, value);
}
