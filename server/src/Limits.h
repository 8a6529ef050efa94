#pragma once

#include <cstddef>

namespace fuwarin::server {

// Sizes a request may have. A take-over record is about 80 KB of JSON; doubled backslashes and
// percent-encoding grow it to roughly 100-250 KB on the wire, so the body allows twice that.
namespace limits {
inline constexpr std::size_t kBodyBytes = 512 * 1024;
inline constexpr std::size_t kHeaderBytes = 8 * 1024;
inline constexpr std::size_t kFields = 32;
inline constexpr std::size_t kFieldNameBytes = 32;
inline constexpr std::size_t kIdBytes = 32;
inline constexpr std::size_t kNameBytes = 256;
inline constexpr std::size_t kNumberBytes = 11;
inline constexpr std::size_t kDeckBytes = 400;
inline constexpr std::size_t kSaveRecordBytes = 384 * 1024;
inline constexpr std::size_t kKeyDigits = 32;
inline constexpr int kRankingEntries = 100;
}  // namespace limits

}  // namespace fuwarin::server
