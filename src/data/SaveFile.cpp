/*
 * Packs a save record into a one-line JSON file with a checksum and takes it out again. Export
 * writes the text from Write to a temporary file and renames it over the target; Load passes a
 * file's bytes to Read. Read checks the game name, the format, the member types and the checksum
 * in that order, and the first failure decides the Problem reported. Only then is the record
 * itself interpreted.
 */
#include "data/SaveFile.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace {

// Files are compared by this text, so its form is part of the format: eight uppercase digits,
// zero-padded, as in "crc32:00001A2B" for 0x1A2B. The mask keeps to 32 bits where uLong is wider.
std::string Checksum(std::string_view text) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08lX", crc & 0xffffffffUL);
    return std::string("crc32:") + hex;
}

std::string Prefix() { return std::string(R"({"game":")") + SaveFile::kGame + R"(","format":)"; }

SaveFile::Reading Refused(SaveFile::Problem problem) { return {problem, std::nullopt, {}}; }

// Compact pure-ASCII JSON with the escapes of the game's own writer, so a record as the game
// wrote it comes out byte for byte.
std::string Compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::ASCII<>> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace

std::string SaveFile::Write(const SaveData& record) {
    const std::string text = record.ToJson();
    // The record goes in as a JSON object, not as a quoted string, and the checksum covers exactly
    // its bytes.
    return Prefix() + std::to_string(kFormat) + R"(,"checksum":")" + Checksum(text) + R"(","record":)" + text + "}\n";
}

SaveFile::Reading SaveFile::Read(std::string_view fileText) {
    rapidjson::Document doc;
    doc.Parse(fileText.data(), fileText.size());
    // A text that starts as ours but does not parse was cut short or changed on the way.
    const bool oursByItsStart = fileText.starts_with(Prefix());
    if (doc.HasParseError() || !doc.IsObject()) return Refused(oursByItsStart ? Problem::Damaged : Problem::NotASave);
    const auto game = doc.FindMember("game");
    if (game == doc.MemberEnd() || !game->value.IsString() || std::string_view(game->value.GetString()) != kGame) {
        return Refused(Problem::NotASave);
    }
    const auto format = doc.FindMember("format");
    if (format == doc.MemberEnd() || !format->value.IsInt() || format->value.GetInt() < 1) {
        return Refused(Problem::Damaged);
    }
    // Checked before the checksum and record, so a later format that lays those out differently is
    // reported as newer, not as damaged.
    if (format->value.GetInt() > kFormat) return Refused(Problem::NewerVersion);
    const auto checksum = doc.FindMember("checksum");
    const auto record = doc.FindMember("record");
    if (checksum == doc.MemberEnd() || !checksum->value.IsString() || record == doc.MemberEnd() ||
        !record->value.IsObject()) {
        return Refused(Problem::Damaged);
    }
    // Any change to the record, even a key the game would skip, shows in its checksum.
    const std::string written = Compact(record->value);
    if (Checksum(written) != checksum->value.GetString()) return Refused(Problem::Damaged);
    std::optional<SaveData> data = SaveData::FromJson(written);
    if (!data) return Refused(Problem::Damaged);
    // FromJson may have clamped numbers or added entries, so the text is made anew from data
    // instead of reusing written.
    return {Problem::None, data, data->ToJson()};
}

bool SaveFile::Export(const SaveData& record, const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    // Lies beside the target, so the rename stays within one folder and an existing file is
    // untouched until the new one is complete.
    const fs::path temporary = target.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Write(record);
        // Pushes out buffered bytes, so that a full disk shows in the check below. The stream
        // closes at the end of this block, before the rename.
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

SaveFile::Reading SaveFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refused(Problem::Unreadable);
    std::ostringstream text;
    // An empty file gives an empty text, which Read refuses as NotASave; in.bad() catches only
    // real read errors.
    text << in.rdbuf();
    if (in.bad()) return Refused(Problem::Unreadable);
    return Read(text.str());
}

SaveFile::Summary SaveFile::Summarize(const SaveData& record) {
    // A plusAmount of 0 counts as owned without duplicates and -1 as not owned, unlike
    // CalcMaxMana, which counts from 1.
    const auto owned = std::count_if(record.characterSaveDataList.begin(), record.characterSaveDataList.end(),
                                     [](const auto& character) { return character && character->plusAmount >= 0; });
    return {record.userName.value_or(""), record.GetUserRankAddMuben(), static_cast<int>(owned)};
}

const char* SaveFile::Describe(Problem problem) {
    switch (problem) {
        case Problem::None:
            return "a save file";
        case Problem::Unreadable:
            return "the file cannot be read";
        case Problem::NotASave:
            return "the file is not a Fuwarin Defense save file";
        case Problem::NewerVersion:
            return "the save file comes from a newer version of the game";
        case Problem::Damaged:
            return "the save file is damaged";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "";
}

std::string SaveFile::DefaultPath(const std::string& folder) {
    return (std::filesystem::path(folder) / "fuwarin-save.json").string();
}
