/*
 * A row of the text table, its fields zero or empty until SetField() is given a column name and
 * value.
 */
#pragma once

#include <span>
#include <string>

#include "data/MasterBase.h"

// One UI text in four languages.
class TextMaster : public MasterBase {
public:
    int TextNumber = 0;
    std::string Jp;
    std::string Eng;
    std::string Chaina;
    std::string Korea;

    static std::span<const MasterColumn<TextMaster>> Columns();
    void SetField(std::string_view key, std::string_view value) override;
};
