/*
 * Reads the cells of a libpq result in binary form and frees it when the object goes.
 */
#include "postgres/PgResult.h"

#include <libpq-fe.h>

#include <cstring>

#include "StoreError.h"

namespace fuwarin::server {

PgResult::~PgResult() { PQclear(result_); }

int PgResult::Rows() const { return PQntuples(result_); }

std::string_view PgResult::View(int row, int column) const {
    if (PQgetisnull(result_, row, column)) return {};
    // Points into the result's own memory, so the view must not outlive this object.
    return {PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column))};
}

// Binary integers come in network order, as wide as their type.
std::int64_t PgResult::Integer(int row, int column) const {
    const std::string_view bytes = View(row, column);
    // A NULL has size 0 and is refused here too.
    if (bytes.size() != 2 && bytes.size() != 4 && bytes.size() != 8) throw StoreError("a column is not an integer");
    // Starting from all ones keeps the sign: bytes FF FE give -2.
    std::uint64_t value = static_cast<unsigned char>(bytes[0]) & 0x80 ? ~std::uint64_t{0} : 0;
    for (const char byte : bytes) value = (value << 8) | static_cast<unsigned char>(byte);
    return static_cast<std::int64_t>(value);
}

}  // namespace fuwarin::server
