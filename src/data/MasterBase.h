#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A field text that does not fit its column, or a column that names no field of the row.
class MasterFieldError : public std::runtime_error {
public:
    MasterFieldError(std::string column, const std::string& message)
        : std::runtime_error(message), column(std::move(column)) {}

    std::string column;
};

// A column of a row type: its name in the table header and the member it fills. A column
// bound to nullptr is a property of another type (a picture, say): accepted and ignored.
template <class Row>
struct MasterColumn {
    std::string_view name;
    std::variant<int Row::*, float Row::*, std::string Row::*, std::nullptr_t> field;
};

// The base of every table row. Each row type lists its columns in a static table;
// the loader fills a new row column by column through SetField.
class MasterBase {
public:
    using FieldList = std::vector<std::pair<std::string_view, std::string_view>>;

    virtual ~MasterBase() = default;

    // Sets every (column name, field text) pair, in column order.
    void Load(const FieldList& fields);
    // Sets the field the column names; throws MasterFieldError when there is none or the
    // text does not parse as the field's number type.
    virtual void SetField(std::string_view key, std::string_view value) = 0;

    // Decimal numbers with optional sign and blanks around them; the whole text must parse.
    static int ParseInt(std::string_view text);
    static float ParseFloat(std::string_view text);

protected:
    template <class Row>
    static void SetColumnField(Row& row, std::span<const MasterColumn<Row>> columns, std::string_view key,
                               std::string_view value);
};

template <class Row>
void MasterBase::SetColumnField(Row& row, std::span<const MasterColumn<Row>> columns, std::string_view key,
                                std::string_view value) {
    for (const MasterColumn<Row>& column : columns) {
        if (column.name != key) continue;
        try {
            if (auto field = std::get_if<int Row::*>(&column.field)) {
                row.*(*field) = ParseInt(value);
            } else if (auto field = std::get_if<float Row::*>(&column.field)) {
                row.*(*field) = ParseFloat(value);
            } else if (auto field = std::get_if<std::string Row::*>(&column.field)) {
                row.*(*field) = std::string(value);
            }
        } catch (const std::invalid_argument& e) {
            throw MasterFieldError(std::string(key), e.what());
        }
        return;
    }
    throw MasterFieldError(std::string(key), "no such field");
}
