#include "SaveRecordText.h"

#include <nlohmann/json.hpp>

namespace fuwarin::server {

namespace {

std::optional<std::string> UndoubleBackslashes(std::string_view posted) {
    std::string record;
    record.reserve(posted.size());
    for (std::size_t i = 0; i < posted.size(); ++i) {
        record.push_back(posted[i]);
        if (posted[i] != '\\') continue;
        if (i + 1 == posted.size() || posted[i + 1] != '\\') return std::nullopt;
        ++i;
    }
    return record;
}

bool IsJsonObject(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '{' && nlohmann::json::accept(text);
}

}  // namespace

std::optional<std::string> SaveRecordText::FromUpload(std::string_view posted) {
    std::optional<std::string> record = UndoubleBackslashes(posted);
    if (!record || !IsJsonObject(*record)) return std::nullopt;
    return record;
}

}  // namespace fuwarin::server
