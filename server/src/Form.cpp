#include "Form.h"

#include <algorithm>

#include "Decimal.h"

namespace fuwarin::server {

// The name is one of the parser's rules, which live as long as the program.
void Form::Set(std::string_view name, std::string value) { values_.emplace_back(name, std::move(value)); }

bool Form::Has(std::string_view name) const {
    return std::any_of(values_.begin(), values_.end(), [&](const auto& field) { return field.first == name; });
}

const std::string& Form::Text(std::string_view name) const {
    static const std::string kEmpty;
    const auto found =
        std::find_if(values_.begin(), values_.end(), [&](const auto& field) { return field.first == name; });
    return found == values_.end() ? kEmpty : found->second;
}

std::int32_t Form::Integer(std::string_view name) const { return ParseDecimal(Text(name)).value_or(0); }

}  // namespace fuwarin::server
