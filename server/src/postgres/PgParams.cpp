/*
 * Collects values in four parallel vectors, one entry per parameter in the order of the calls, and
 * lends them to libpq as arrays.
 */
#include "postgres/PgParams.h"

#include <charconv>

namespace fuwarin::server {

namespace {

constexpr int kText = 0;
constexpr int kBinary = 1;

}  // namespace

PgParams& PgParams::Add(std::string value, bool null, int format) {
    // Taken before the value is moved from. libpq heeds the length only for binary values.
    lengths_.push_back(static_cast<int>(value.size()));
    values_.push_back(std::move(value));
    nulls_.push_back(null);
    formats_.push_back(format);
    return *this;
}

PgParams& PgParams::Bytes(std::string_view bytes) { return Add(std::string(bytes), false, kBinary); }

PgParams& PgParams::BytesOrNull(std::string_view bytes) {
    return bytes.empty() ? Add({}, true, kBinary) : Bytes(bytes);
}

PgParams& PgParams::Integer(std::int64_t value) { return Add(std::to_string(value), false, kText); }

PgParams& PgParams::Real(double value) {
    char digits[32];
    // Writes the shortest digits that read back as the same double, whatever the locale, and no
    // terminator, hence the end pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return Add(std::string(digits, end), false, kText);
}

std::vector<const char*> PgParams::Values() const {
    std::vector<const char*> values;
    values.reserve(values_.size());
    // A null pointer is what marks NULL, so an empty string still binds as empty.
    for (std::size_t i = 0; i < values_.size(); ++i) values.push_back(nulls_[i] ? nullptr : values_[i].data());
    return values;
}

}  // namespace fuwarin::server
