#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Width of a piece of one line, in whatever unit the caller lays out in.
using MeasureLine = std::function<float(std::string_view)>;

// Splits UTF-8 text into lines: at every newline, and (when width > 0) wherever the line
// would grow wider than `width`. Latin text breaks after spaces; Japanese and Chinese break
// between any two characters, except that closing marks (。、」 …) never start a line and
// opening brackets (「『（ …) never end one. A word wider than the line is cut where it must.
// Spaces at a wrap point are dropped.
std::vector<std::string> WrapText(std::string_view utf8, float width, const MeasureLine& measure);

}  // namespace eng
