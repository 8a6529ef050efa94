/*
 * Keeps a capped list of gacha draws and turns it into JSON text and back. Add and FromJson hold
 * the same limit, and both cut from the end, which is the oldest because the list runs newest
 * first. Reading is all or nothing: PullOf checks an entry through StringOf and IntOf, and one bad
 * entry rejects the text. Times are stored in UTC and turned into the device's zone only for
 * display.
 */
#include "home/GatyaHistory.h"

#include <rapidjson/document.h>

#include <cstdio>

#include "data/JsonWriter.h"

namespace {
using JsonValue = rapidjson::Value;

std::optional<std::string> StringOf(const JsonValue& entry, const char* key) {
    const auto member = entry.FindMember(key);
    if (member == entry.MemberEnd() || !member->value.IsString()) return std::nullopt;
    // Passing the length keeps a string with an embedded null character whole.
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

std::optional<int> IntOf(const JsonValue& entry, const char* key) {
    const auto member = entry.FindMember(key);
    // IsInt also refuses fractions and numbers beyond the int range, so GetInt is valid below.
    if (member == entry.MemberEnd() || !member->value.IsInt()) return std::nullopt;
    return member->value.GetInt();
}

std::optional<GatyaHistory::Pull> PullOf(const JsonValue& entry) {
    if (!entry.IsObject()) return std::nullopt;
    auto time = StringOf(entry, "time");
    auto groupName = StringOf(entry, "groupName");
    auto groupName_en = StringOf(entry, "groupName_en");
    const auto character = IntOf(entry, "character");
    const auto rareRate = IntOf(entry, "rareRate");
    // These test whether a value was found, not the value itself, so a character or rareRate of 0
    // is accepted.
    if (!time || !groupName || !groupName_en || !character || !rareRate) return std::nullopt;
    return GatyaHistory::Pull{std::move(*time), std::move(*groupName), std::move(*groupName_en), *character, *rareRate};
}
}  // namespace

void GatyaHistory::Add(Pull pull) {
    pulls.insert(pulls.begin(), std::move(pull));
    if (pulls.size() > MAX_PULLS) pulls.resize(MAX_PULLS);
}

std::string GatyaHistory::ToJson() const {
    JsonWriter out;
    out.StartObject();
    out.Key("pulls");
    out.StartArray();
    for (const Pull& pull : pulls) {
        out.StartObject();
        out.Key("time");
        out.String(pull.time);
        out.Key("groupName");
        out.String(pull.groupName);
        out.Key("groupName_en");
        out.String(pull.groupName_en);
        out.Key("character");
        out.Int(pull.character);
        out.Key("rareRate");
        out.Int(pull.rareRate);
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    return out.Take();
}

std::optional<GatyaHistory> GatyaHistory::FromJson(std::string_view text) {
    // The length is passed because a string_view need not end in a null character.
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    // The object check has to come before FindMember, which may only be called on an object.
    if (document.HasParseError() || !document.IsObject()) return std::nullopt;
    const auto list = document.FindMember("pulls");
    if (list == document.MemberEnd() || !list->value.IsArray()) return std::nullopt;
    GatyaHistory history;
    // An entry of the wrong form makes the whole text unreadable, so the store keeps it aside
    // rather than the next draw overwriting it.
    for (const JsonValue& entry : list->value.GetArray()) {
        std::optional<Pull> pull = PullOf(entry);
        if (!pull) return std::nullopt;
        history.pulls.push_back(std::move(*pull));
    }
    if (history.pulls.size() > MAX_PULLS) history.pulls.resize(MAX_PULLS);
    return history;
}

std::string GatyaHistory::StoredTime(std::time_t moment) {
    std::tm utc{};
    gmtime_r(&moment, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string GatyaHistory::LocalTime(const std::string& stored) {
    std::tm utc{};
    char zone = 0;
    const int read = std::sscanf(stored.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                                 &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &zone);
    // All seven fields must be read and the last must be Z; otherwise the text is returned
    // unchanged.
    if (read != 7 || zone != 'Z') return stored;
    // The tm structure counts years from 1900 and months from 0, so 2025-01 becomes 125 and 0.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    // timegm reads the fields as UTC; mktime would take them as local time and shift the result by
    // the zone's offset.
    const std::time_t moment = timegm(&utc);
    std::tm local{};
    localtime_r(&moment, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &local);
    return text;
}
