#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuwarin::server {

// The values of one prepared statement, bound by position ($1, $2, ...) and never spliced into
// SQL. Text and bytes go as their exact bytes, numbers as decimals.
class PgParams {
public:
    PgParams& Bytes(std::string_view bytes);
    // Empty bytes bind as NULL: an absent key, public id or player id.
    PgParams& BytesOrNull(std::string_view bytes);
    PgParams& Integer(std::int64_t value);
    PgParams& Real(double value);

    int Count() const { return static_cast<int>(values_.size()); }
    // The arrays libpq takes; valid until the next change.
    std::vector<const char*> Values() const;
    const int* Lengths() const { return lengths_.data(); }
    const int* Formats() const { return formats_.data(); }

private:
    PgParams& Add(std::string value, bool null, int format);

    std::vector<std::string> values_;
    std::vector<bool> nulls_;
    std::vector<int> lengths_;
    std::vector<int> formats_;
};

}  // namespace fuwarin::server
