/*
 * Turns the save record into JSON text and back by walking tables that pair each JSON name with a
 * pointer to a member. WriteRecord and ReadRecord visit a table, and the member's type picks the
 * WriteValue or ReadValue overload, which calls back into them for nested records and lists.
 * Writing follows the table order, while reading takes keys in any order. Numbers are read as they
 * stand; bringing them into range is left to SaveData::FromJson.
 */
#include "data/SaveDataJson.h"

#include <rapidjson/document.h>

#include <array>
#include <span>
#include <variant>

#include "data/JsonWriter.h"
#include "data/SaveData.h"

namespace {

using JsonValue = rapidjson::Value;

// Written with its value, ignored on reading.
struct WrittenConstant {
    int value;
};

// The kinds of member a table can name. std::visit compiles its visitor for every alternative,
// whichever record R is, so a new member type needs an alternative here and both a WriteValue and
// a ReadValue that accept it.
template <class R>
using Member =
    std::variant<bool R::*, int R::*, std::optional<std::string> R::*, std::vector<bool> R::*, std::vector<int> R::*,
                 std::vector<std::optional<PartySaveData>> R::*, std::vector<std::optional<MapSaveData>> R::*,
                 std::vector<std::optional<CharacterSaveData>> R::*, WrittenConstant>;

template <class R>
struct Field {
    std::string_view name;
    Member<R> member;
};

using S = SaveData;
// The row order is the stored key order. The array size must match the rows: a size too large
// compiles, but the spare rows would have an empty name and a null member pointer, which
// WriteRecord would then follow.
const std::array<Field<S>, 31> kSaveDataFields{{
    {"titleDouiBoolInt", &S::titleDouiBoolInt},
    {"firstDataInitBool", &S::firstDataInitBool},
    {"firstDataSendBool", &S::firstDataSendBool},
    {"isGetPresent10", &S::isGetPresent10},
    {"isReviewed", &S::isReviewed},
    {"bgmVolume", &S::bgmVolume},
    {"seVolume", &S::seVolume},
    {"gameTimeScale", &S::gameTimeScale},
    {"isUserDataNeedSend", &S::isUserDataNeedSend},
    {"userName", &S::userName},
    {"userId", &S::userId},
    {"userRank", &S::userRank},
    {"mugenRank", &S::mugenRank},
    {"gold", &S::gold},
    {"crystal", &S::crystal},
    {"expMeet", &S::expMeet},
    {"kisoAtkLevel", &S::kisoAtkLevel},
    {"kisoAtkPowerLevel", &S::kisoAtkPowerLevel},
    {"kisoSpeedPercent", &S::kisoSpeedPercent},
    {"kisoSpeedLevel", &S::kisoSpeedLevel},
    {"nowDeckNumber", &S::nowDeckNumber},
    {"partySaveDataList", &S::partySaveDataList},
    {"deckRockList", &S::deckRockList},
    {"characterSortNumber", &S::characterSortNumber},
    {"getItemList", &S::getItemList},
    {"mapSaveDataList", &S::mapSaveDataList},
    {"characterSaveDataList", &S::characterSaveDataList},
    {"isTakeOvered", &S::isTakeOvered},
    {"password", &S::password},
    {"isRestore", &S::isRestore},
    {"key", &S::key},
}};

// MAX_PLUSAMOUNT goes out with each character; on reading, its key is accepted with any value and
// changes nothing.
const std::array<Field<CharacterSaveData>, 4> kCharacterFields{{
    {"MAX_PLUSAMOUNT", WrittenConstant{CharacterSaveData::MAX_PLUSAMOUNT}},
    {"exp", &CharacterSaveData::exp},
    {"plusAmount", &CharacterSaveData::plusAmount},
    {"isShowedDiscPanel", &CharacterSaveData::isShowedDiscPanel},
}};

const std::array<Field<PartySaveData>, 3> kPartyFields{{
    {"deckName", &PartySaveData::deckName},
    {"deckList", &PartySaveData::deckList},
    {"itemList", &PartySaveData::itemList},
}};

const std::array<Field<MapSaveData>, 2> kMapFields{{
    {"isEnable", &MapSaveData::isEnable},
    {"clearStageNumber", &MapSaveData::clearStageNumber},
}};

// The argument only selects the table by its type, which lets the record templates work for all
// four records.
std::span<const Field<SaveData>> FieldsOf(const SaveData&) { return kSaveDataFields; }
std::span<const Field<CharacterSaveData>> FieldsOf(const CharacterSaveData&) { return kCharacterFields; }
std::span<const Field<PartySaveData>> FieldsOf(const PartySaveData&) { return kPartyFields; }
std::span<const Field<MapSaveData>> FieldsOf(const MapSaveData&) { return kMapFields; }

// --- writing ---

template <class R>
void WriteRecord(JsonWriter& out, const R& record);

void WriteValue(JsonWriter& out, bool value) { out.Bool(value); }
void WriteValue(JsonWriter& out, int value) { out.Int(value); }
void WriteValue(JsonWriter& out, const std::optional<std::string>& value) { out.OptionalString(value); }

// Handles the optional sub-records, an empty one becoming null. Optional strings don't come here,
// because the non-template overload above wins for them.
template <class R>
void WriteValue(JsonWriter& out, const std::optional<R>& record) {
    if (record) {
        WriteRecord(out, *record);
    } else {
        out.Null();
    }
}

template <class T>
void WriteValue(JsonWriter& out, const std::vector<T>& list) {
    out.StartArray();
    // Iterating a vector<bool> may yield proxy objects; the cast turns each into a real bool, so
    // the overload is chosen by T.
    for (const auto& element : list) WriteValue(out, static_cast<const T&>(element));
    out.EndArray();
}

template <class R>
void WriteRecord(JsonWriter& out, const R& record) {
    out.StartObject();
    for (const Field<R>& field : FieldsOf(record)) {
        out.Key(field.name);
        std::visit(
            [&](const auto& member) {
                // A WrittenConstant is not a member pointer, so record.*member must not even be
                // compiled for it.
                if constexpr (std::is_same_v<std::decay_t<decltype(member)>, WrittenConstant>) {
                    out.Int(member.value);
                } else {
                    WriteValue(out, record.*member);
                }
            },
            field.member);
    }
    out.EndObject();
}

// --- reading: false when a value has the wrong JSON type ---

template <class R>
bool ReadRecord(const JsonValue& value, R& record);

bool ReadValue(const JsonValue& value, bool& out) {
    if (!value.IsBool()) return false;
    out = value.GetBool();
    return true;
}

bool ReadValue(const JsonValue& value, int& out) {
    // IsInt holds only for whole numbers that fit 32 bits: 3000000000 or 1.5 fails here, and with
    // it the whole text.
    if (!value.IsInt()) return false;
    out = value.GetInt();
    return true;
}

bool ReadValue(const JsonValue& value, std::optional<std::string>& out) {
    if (value.IsNull()) {
        out.reset();
    } else if (value.IsString()) {
        // Passing the length keeps a string whole even if it contains a NUL character.
        out.emplace(value.GetString(), value.GetStringLength());
    } else {
        return false;
    }
    return true;
}

template <class R>
bool ReadValue(const JsonValue& value, std::optional<R>& out) {
    if (value.IsNull()) {
        out.reset();
        return true;
    }
    // Starts from the defaults, which keys missing in the nested object leave in place; out
    // changes only once the whole object has been read.
    R record;
    if (!ReadRecord(value, record)) return false;
    out = std::move(record);
    return true;
}

template <class T>
bool ReadValue(const JsonValue& value, std::vector<T>& out) {
    if (!value.IsArray()) return false;
    // Drops the default elements, so the list ends up as long as the array: two values for
    // deckRockList give two, not ten.
    out.clear();
    out.reserve(value.Size());
    for (const JsonValue& item : value.GetArray()) {
        T element{};
        if (!ReadValue(item, element)) return false;
        out.push_back(std::move(element));
    }
    return true;
}

template <class R>
bool ReadRecord(const JsonValue& value, R& record) {
    if (!value.IsObject()) return false;
    const auto fields = FieldsOf(record);
    // Goes through the text's keys rather than the table, so a missing key leaves its member
    // untouched and a repeated key ends with its last value. A failure midway leaves the record
    // partly filled; both callers then discard it.
    for (const auto& member : value.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == name; });
        if (field == fields.end()) continue;
        const bool read = std::visit(
            [&](const auto& target) {
                if constexpr (std::is_same_v<std::decay_t<decltype(target)>, WrittenConstant>) {
                    return true;
                } else {
                    return ReadValue(member.value, record.*target);
                }
            },
            field->member);
        if (!read) return false;
    }
    return true;
}

}  // namespace

std::string SaveDataJson::Write(const SaveData& record) {
    JsonWriter out(96 * 1024);
    WriteRecord(out, record);
    return out.Take();
}

std::optional<SaveData> SaveDataJson::Read(std::string_view text) {
    rapidjson::Document document;
    // Iterative, so deep nesting cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    if (document.HasParseError()) return std::nullopt;
    SaveData record;
    if (!ReadRecord(document, record)) return std::nullopt;
    return record;
}
