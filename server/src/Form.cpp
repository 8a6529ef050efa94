#include "Form.h"

#include "Decimal.h"

namespace fuwarin::server {

void Form::Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }

bool Form::Has(std::string_view name) const { return values_.find(name) != values_.end(); }

const std::string& Form::Text(std::string_view name) const {
    static const std::string kEmpty;
    const auto found = values_.find(name);
    return found == values_.end() ? kEmpty : found->second;
}

std::int32_t Form::Integer(std::string_view name) const { return ParseDecimal(Text(name)).value_or(0); }

}  // namespace fuwarin::server
