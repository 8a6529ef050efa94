#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct pg_result;

namespace fuwarin::server {

// The rows a statement returned, in binary form: text and bytes as their exact bytes.
class PgResult {
public:
    explicit PgResult(pg_result* result) : result_(result) {}
    ~PgResult();
    PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    PgResult& operator=(PgResult&&) = delete;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    int Rows() const;
    // A NULL reads as empty.
    std::string_view View(int row, int column) const;
    std::string Text(int row, int column) const { return std::string(View(row, column)); }
    // Of a smallint, integer or bigint column.
    std::int64_t Integer(int row, int column) const;
    const pg_result* Raw() const { return result_; }

private:
    pg_result* result_;
};

}  // namespace fuwarin::server
