#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuwarin::server {

// The checked fields of one form body or query, by name. Only fields the endpoint knows are kept,
// and an endpoint knows a handful, so a plain list is the quickest lookup.
class Form {
public:
    void Set(std::string_view name, std::string value);
    bool Has(std::string_view name) const;
    // The value of a field the parser has required, or the empty text for an absent optional one.
    const std::string& Text(std::string_view name) const;
    // The value of an integer field; the parser has already checked that it reads as one.
    std::int32_t Integer(std::string_view name) const;

private:
    std::vector<std::pair<std::string_view, std::string>> values_;
};

}  // namespace fuwarin::server
