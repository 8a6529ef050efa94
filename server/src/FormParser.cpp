/*
 * Splits the encoded text at '&' and '=', decodes each name, finds its rule and only then decodes
 * and checks the value, so an unknown field's value is never decoded. Accepted values go into a
 * Form under the rule's name. A last pass over the rules finds required fields that did not come.
 */
#include "FormParser.h"

#include <algorithm>

#include "BadRequest.h"
#include "Decimal.h"
#include "DeckText.h"
#include "Limits.h"
#include "Utf8.h"

namespace fuwarin::server {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsId(std::string_view value) {
    return !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

bool HasKind(std::string_view value, FieldKind kind) {
    switch (kind) {
        case FieldKind::Id:
            return IsId(value);
        case FieldKind::Name:
            return IsPlainText(value);
        case FieldKind::Integer:
            return ParseDecimal(value).has_value();
        case FieldKind::Deck:
            return DeckText::IsValid(value);
        case FieldKind::Key:
            return FormParser::IsKey(value);
        case FieldKind::Raw:
            return true;
    }
    return false;
}

std::string Quoted(std::string_view name) { return "field \"" + std::string(name) + "\""; }

const FieldRule* FindRule(std::span<const FieldRule> rules, std::string_view name) {
    const auto found = std::find_if(rules.begin(), rules.end(), [&](const FieldRule& r) { return r.name == name; });
    return found == rules.end() ? nullptr : &*found;
}

}  // namespace

// Clears the output first, so a caller can reuse one string for many fields. After false it holds
// whatever was decoded before the broken escape.
bool FormParser::Decode(std::string_view encoded, std::string& decoded) {
    decoded.clear();
    decoded.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '+') {
            decoded.push_back(' ');
        } else if (c != '%') {
            decoded.push_back(c);
        } else {
            // An escape needs three characters, counting the '%'. In "a%4" only two are left at
            // index 1, so it is refused; "%41" gives 4 * 16 + 1 = 65, the letter A.
            if (encoded.size() - i < 3) return false;
            const int high = HexValue(encoded[i + 1]);
            const int low = HexValue(encoded[i + 2]);
            if (high < 0 || low < 0) return false;
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        }
    }
    return true;
}

bool FormParser::IsKey(std::string_view value) {
    return value.size() == limits::kKeyDigits && std::all_of(value.begin(), value.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

Form FormParser::Parse(std::string_view encoded, std::span<const FieldRule> rules) {
    Form form;
    std::size_t fields = 0;
    std::string name;
    std::string value;
    while (!encoded.empty()) {
        // Without another '&', find returns npos and min turns it into the size, so the last pair
        // takes the rest. For "a=1" end is 3, and the clamp below removes 3 characters, not 4,
        // which ends the loop.
        const std::size_t end = std::min(encoded.find('&'), encoded.size());
        const std::string_view pair = encoded.substr(0, end);
        encoded.remove_prefix(std::min(end + 1, encoded.size()));
        if (pair.empty()) continue;
        // Unknown fields count towards the limit too, while empty pairs, as in "a=1&&b=2", do not.
        if (++fields > limits::kFields) throw BadRequest("too many fields");

        // Only the first '=' splits, so "a=b=c" has the value "b=c"; a pair without one is a name
        // with an empty value.
        const std::size_t equals = std::min(pair.find('='), pair.size());
        const std::string_view encodedName = pair.substr(0, equals);
        const std::string_view encodedValue = pair.substr(std::min(equals + 1, pair.size()));
        // An escaped byte takes three characters, so a name of 32 bytes is at most 96 long when
        // encoded. Anything longer is refused before it is decoded.
        if (encodedName.size() > limits::kFieldNameBytes * 3 || !Decode(encodedName, name)) {
            throw BadRequest("a field name is not readable");
        }
        const FieldRule* rule = FindRule(rules, name);
        if (!rule) continue;
        if (form.Has(name)) throw BadRequest(Quoted(name) + " is given twice");
        if (!Decode(encodedValue, value)) throw BadRequest(Quoted(name) + " has a broken escape");
        if (value.size() > rule->maxBytes) throw BadRequest(Quoted(name) + " is too long");
        if (!HasKind(value, rule->kind)) throw BadRequest(Quoted(name) + " is not well-formed");
        // Form keeps only a view of the name, so it must get the rule's text; the local name is
        // overwritten on each round and gone after the return.
        form.Set(rule->name, value);
    }
    for (const FieldRule& rule : rules) {
        if (rule.required && !form.Has(rule.name)) throw BadRequest(Quoted(rule.name) + " is missing");
    }
    return form;
}

}  // namespace fuwarin::server
