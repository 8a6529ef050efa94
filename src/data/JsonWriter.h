#pragma once

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

// Compact JSON in pure ASCII. Strings escape '"' and '\' with a backslash, backspace, tab,
// line feed, form feed and carriage return as \b \t \n \f \r, and every other character
// below 32 or above 126 as \u with four uppercase hex digits of its UTF-16 code units
// (a surrogate pair beyond the BMP). A byte that is not valid UTF-8 is written as U+FFFD.
class JsonWriter {
public:
    explicit JsonWriter(size_t capacity = 256) { out_.resize(capacity); }

    // Inline: a record of a thousand small objects spends its time in these calls.
    void StartObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void StartArray() { Open('['); }
    void EndArray() { Close(']'); }
    // Names are written as given: plain ASCII without quotes or backslashes.
    void Key(std::string_view name) {
        Separate();
        char* out = Grow(name.size() + 3);
        out[0] = '"';
        name.copy(out + 1, name.size());
        out[name.size() + 1] = '"';
        out[name.size() + 2] = ':';
        needComma_ = false;
    }
    void Bool(bool value) {
        Separate();
        Append(value ? std::string_view("true") : std::string_view("false"));
    }
    void Int(int value) {
        Separate();
        constexpr size_t kMaxDigits = 11;  // "-2147483648"
        char* out = Grow(kMaxDigits);
        size_ -= kMaxDigits - static_cast<size_t>(std::to_chars(out, out + kMaxDigits, value).ptr - out);
    }
    void Null() {
        Separate();
        Append("null");
    }
    void String(std::string_view value);
    // A missing text is written as null.
    void OptionalString(const std::optional<std::string>& value);

    std::string Take() {
        out_.resize(size_);
        return std::move(out_);
    }

private:
    // Room for n more bytes at the end; the text only ever grows.
    char* Grow(size_t n) {
        if (size_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, size_ + n));
        char* end = out_.data() + size_;
        size_ += n;
        return end;
    }
    void Append(std::string_view text) { text.copy(Grow(text.size()), text.size()); }
    void Append(char c) { *Grow(1) = c; }
    void Separate() {
        if (needComma_) Append(',');
        needComma_ = true;
    }
    void Open(char bracket) {
        Separate();
        Append(bracket);
        needComma_ = false;
    }
    void Close(char bracket) {
        Append(bracket);
        needComma_ = true;
    }
    void Escaped(std::string_view text);
    void CodeUnit(unsigned unit);

    std::string out_;  // the text is its first size_ bytes
    size_t size_ = 0;
    bool needComma_ = false;
};
