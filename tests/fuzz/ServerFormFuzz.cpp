// Any form body or query through the server's form reader as each endpoint reads it, any deck
// text, and any uploaded save record. What the reader lets through must be what the endpoint
// relies on: a form reads back the same once written out again, a deck the server keeps is one
// every game can draw, and the record handed to the new device is the one the game uploaded.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ApiFields.h"
#include "BadRequest.h"
#include "DeckText.h"
#include "FormParser.h"
#include "SaveRecordText.h"
#include "online/DeckDataConverter.h"

namespace server = fuwarin::server;

namespace {

[[noreturn]] void Fail(const char* what, std::string_view input) {
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(input.size()), input.data());
    std::abort();
}

std::string PercentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xf];
        }
    }
    return encoded;
}

// The fields the form kept, written out as the plainest client would.
std::string Reencoded(const server::Form& form, std::span<const server::FieldRule> rules) {
    std::string body;
    for (const server::FieldRule& rule : rules) {
        if (!form.Has(rule.name)) continue;
        if (!body.empty()) body += '&';
        body += std::string(rule.name) + "=" + PercentEncoded(form.Text(rule.name));
    }
    return body;
}

std::string BackslashesDoubled(std::string_view record) {
    std::string doubled;
    for (const char c : record) {
        doubled += c;
        if (c == '\\') doubled += '\\';
    }
    return doubled;
}

void CheckDeck(std::string_view text) {
    if (!server::DeckText::IsValid(text)) return;
    const auto deck = DeckDataConverter::StringToServerDeckData(text);
    if (!deck || deck->size() != static_cast<size_t>(server::DeckText::kSlots)) {
        Fail("a deck the server keeps is one the game cannot draw", text);
    }
}

void CheckUpload(std::string_view posted) {
    const auto upload = server::SaveRecordText::FromUpload(posted);
    if (!upload) return;
    if (BackslashesDoubled(upload->record) != posted) Fail("the kept record is not the uploaded one", posted);
    if (!nlohmann::json::parse(upload->record, nullptr, false).is_object()) Fail("a kept record is no object", posted);
    if (!upload->key.empty() && !server::FormParser::IsKey(upload->key)) Fail("a record's key is no key", posted);
}

void CheckForm(std::string_view encoded, std::span<const server::FieldRule> rules) {
    server::Form form;
    try {
        form = server::FormParser::Parse(encoded, rules);
    } catch (const server::BadRequest&) {
        return;
    }
    const std::string again = Reencoded(form, rules);
    try {
        const server::Form reread = server::FormParser::Parse(again, rules);
        for (const server::FieldRule& rule : rules) {
            if (reread.Has(rule.name) != form.Has(rule.name) || reread.Text(rule.name) != form.Text(rule.name)) {
                Fail("a field reads otherwise once written out again", encoded);
            }
        }
    } catch (const server::BadRequest&) {
        Fail("a form refused once written out again", encoded);
    }
    if (form.Has("deckdata")) CheckDeck(form.Text("deckdata"));
    if (form.Has("savedata")) CheckUpload(form.Text("savedata"));
}

}  // namespace

// The first byte picks the endpoint or the reader ('0' to '6' in the seeds), the rest is its input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (static_cast<uint8_t>(data[0] - '0') % 7) {
        case 0:
            CheckForm(input, server::api::kProfileFields);
            break;
        case 1:
            CheckForm(input, server::api::kRankingFields);
            break;
        case 2:
            CheckForm(input, server::api::kUploadFields);
            break;
        case 3:
            CheckForm(input, server::api::kDownloadFields);
            break;
        case 4:
            CheckForm(input, server::api::kCompletionFields);
            break;
        case 5:
            CheckDeck(input);
            break;
        default:
            CheckUpload(input);
            break;
    }
    return 0;
}
