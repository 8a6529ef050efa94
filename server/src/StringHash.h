#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace fuwarin::server {

// Lets a map keyed by std::string be searched with a string_view, without building a string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
};

}  // namespace fuwarin::server
