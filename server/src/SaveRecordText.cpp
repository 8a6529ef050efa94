/*
 * Restores a posted save record and checks it before it is accepted. FromUpload first halves the
 * backslashes, then lets a SAX parser run over the result, with RecordReader noting whether the
 * outermost value is an object and which profile key it carries.
 */
#include "SaveRecordText.h"

#include <nlohmann/json.hpp>

#include "FormParser.h"

namespace fuwarin::server {

namespace {

std::optional<std::string> UndoubleBackslashes(std::string_view posted) {
    std::string record;
    record.reserve(posted.size());
    for (std::size_t i = 0; i < posted.size(); ++i) {
        record.push_back(posted[i]);
        if (posted[i] != '\\') continue;
        // Four backslashes in a row become two; of three, the last has no partner and the whole
        // text is refused.
        if (i + 1 == posted.size() || posted[i + 1] != '\\') return std::nullopt;
        ++i;
    }
    return record;
}

// Checks the whole text and picks the top-level "key" out of it in one pass, without building
// the record's tree.
class RecordReader : public nlohmann::json_sax<nlohmann::json> {
public:
    bool IsObject() const { return isObject_; }
    const std::string& Key() const { return key_; }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t& value) override {
        // Text that IsKey does not accept is passed over without failing the record. If "key"
        // appears twice, the last accepted value stays.
        if (depth_ == 1 && atKey_ && FormParser::IsKey(value)) key_ = value;
        return Value();
    }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& name) override {
        // Depth 1 is inside the outermost object, so a "key" in a nested object does not count.
        atKey_ = depth_ == 1 && name == "key";
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Value() {
        atKey_ = false;
        // A plain value at depth 0 is the whole document; returning false stops the parse, since
        // it can be no record.
        return depth_ > 0;
    }
    bool Open(bool object) {
        if (depth_ == 0) isObject_ = object;
        // Without this, in {"key":["x"],...} the mark would outlive the array it belongs to.
        atKey_ = false;
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    bool isObject_ = false;
    bool atKey_ = false;
    std::string key_;
};

}  // namespace

std::optional<SaveRecordText::Upload> SaveRecordText::FromUpload(std::string_view posted) {
    std::optional<std::string> record = UndoubleBackslashes(posted);
    if (!record) return std::nullopt;
    RecordReader reader;
    // sax_parse also fails when text follows the object.
    if (!nlohmann::json::sax_parse(*record, &reader) || !reader.IsObject()) return std::nullopt;
    return Upload{std::move(*record), reader.Key()};
}

}  // namespace fuwarin::server
