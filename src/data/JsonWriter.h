#pragma once

#include <optional>
#include <string>
#include <string_view>

// Compact JSON in pure ASCII. Strings escape '"' and '\' with a backslash, backspace, tab,
// line feed, form feed and carriage return as \b \t \n \f \r, and every other character
// below 32 or above 126 as \u with four uppercase hex digits of its UTF-16 code units
// (a surrogate pair beyond the BMP). A byte that is not valid UTF-8 is written as U+FFFD.
class JsonWriter {
public:
    explicit JsonWriter(size_t capacity = 0) { out_.reserve(capacity); }

    void StartObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void StartArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(std::string_view name);
    void Bool(bool value);
    void Int(int value);
    void Null();
    void String(std::string_view value);
    // A missing text is written as null.
    void OptionalString(const std::optional<std::string>& value);

    const std::string& Text() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    void Separate();
    void Open(char bracket);
    void Close(char bracket);
    void Escaped(std::string_view text);
    void CodeUnit(unsigned unit);

    std::string out_;
    bool needComma_ = false;
};
