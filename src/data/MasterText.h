#pragma once

#include <string>
#include <string_view>
#include <vector>

// The line rules of a table text, shared by the loader and the data checks: blanks at the very
// start and end of the whole text go, every carriage return goes, and the rest is split at
// each line feed (empty lines stay as empty entries). The first line is the header.
class MasterText {
public:
    explicit MasterText(std::string_view text);
    MasterText(const MasterText&) = delete;
    MasterText& operator=(const MasterText&) = delete;

    const std::vector<std::string_view>& Lines() const { return lines_; }
    // The line of the file that Lines()[i] is, counting blank lines trimmed off the start.
    int FileLine(size_t i) const { return firstLine_ + static_cast<int>(i); }

    // A line's fields: split at every comma, never trimmed or unquoted.
    static std::vector<std::string_view> Split(std::string_view line);

private:
    std::string body_;
    std::vector<std::string_view> lines_;
    int firstLine_ = 1;
};
