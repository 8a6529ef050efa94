/*
 * Reads the six layout resources into one LayoutData. Each Read function opens a LayoutFile, which
 * parses the text, and pulls typed values from it while carrying the path of the entry being read.
 * The first fault throws a LayoutError; its line is found by parsing the text again with
 * ValueLocator, so a sound file pays nothing for line numbers. Get loads the running game's data
 * on first use and keeps it.
 */
#include "data/LayoutData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/App.h"
#include "engine/Resources.h"

namespace {

using JsonValue = rapidjson::Value;
// Shared by the real parse and the locating pass, so both accept the same text. The iterative
// parser keeps deep nesting off the call stack, and encoding validation makes invalid UTF-8 a
// parse error.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

int LineAt(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Finds where the value at a path ("gatyaGroupList/2/value") starts, by a second pass over
// the text; used only to report a fault.
class ValueLocator : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueLocator> {
public:
    // The stream is held by reference, because its position moves as the reader works; it must
    // outlive the locator.
    ValueLocator(const rapidjson::MemoryStream& stream, std::vector<std::string> target)
        : stream_(stream), target_(std::move(target)) {}

    // The stream's position when the target was met: at the value's first token or just behind it,
    // which is on the same line. Empty when the path was not reached.
    std::optional<size_t> found;

    // The base handler forwards every scalar event here: null, booleans, numbers and strings.
    bool Default() { return Value(false); }
    // A container is tested as a value before its level is pushed, so a path can name the object
    // or array itself. If it is the target, Push is skipped and the pass ends.
    bool StartObject() { return Value(true) && Push(false); }
    bool StartArray() { return Value(true) && Push(true); }
    bool Key(const char* name, rapidjson::SizeType length, bool) {
        levels_.back().key.assign(name, length);
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return Pop(); }
    bool EndArray(rapidjson::SizeType) { return Pop(); }

private:
    // One open container. Arrays use index, the position of the element expected next; objects use
    // key, the last name read.
    struct Level {
        bool isArray;
        size_t index = 0;
        std::string key;
    };

    bool Value(bool container) {
        if (AtTarget()) {
            found = stream_.Tell();
            return false;  // stops the pass
        }
        // A scalar is finished at once, but a container still has its contents to come, so Pop
        // moves the parent's index on when it closes.
        if (!container) Advance();
        return true;
    }
    bool Push(bool isArray) {
        levels_.push_back({isArray, 0, {}});
        return true;
    }
    bool Pop() {
        levels_.pop_back();
        Advance();
        return true;
    }
    // Only arrays count; inside an object the next Key event sets the position.
    void Advance() {
        if (!levels_.empty() && levels_.back().isArray) ++levels_.back().index;
    }
    // For "gatyaGroupList/2/value" three levels must be open: the root at key gatyaGroupList, the
    // array at index 2 and the entry at key value. An empty path matches the root value, as no
    // level is open yet.
    bool AtTarget() const {
        if (levels_.size() != target_.size()) return false;
        for (size_t i = 0; i < levels_.size(); ++i) {
            const Level& level = levels_[i];
            if ((level.isArray ? std::to_string(level.index) : level.key) != target_[i]) return false;
        }
        return true;
    }

    const rapidjson::MemoryStream& stream_;
    std::vector<std::string> target_;
    std::vector<Level> levels_;
};

// "a/2/b" gives "a", "2" and "b"; an empty path gives no parts, which stands for the root. A key
// that itself contains a slash cannot be addressed.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    for (size_t start = 0; !path.empty();) {
        const size_t slash = path.find('/', start);
        // For the last part slash is npos, and substr cuts the oversized length at the end of the
        // string.
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

std::optional<int> FindLine(const std::string& text, const std::string& path) {
    // Bounded by the text's size: a character cut off at its end is not read past it.
    rapidjson::MemoryStream stream(text.data(), text.size());
    ValueLocator locator(stream, SplitPath(path));
    rapidjson::Reader reader;
    // The parse result is not consulted: stopping at the target also counts as a parse error, so
    // found alone tells whether the pass succeeded.
    reader.Parse<kParseFlags>(stream, locator);
    if (!locator.found) return std::nullopt;
    return LineAt(text, *locator.found);
}

// One parsed layout file with typed reads that name the file, line and path of a fault.
class LayoutFile {
public:
    LayoutFile(const eng::Resources& resources, std::string resource) : resource_(std::move(resource)) {
        std::optional<std::string> text = resources.Text(resource_);
        if (!text) throw LayoutError(resource_, 0, "no such text resource");
        text_ = std::move(*text);
        // Parsing leaves text_ unchanged, so LineOf can search the same text later.
        document_.Parse<kParseFlags>(text_.data(), text_.size());
        if (document_.HasParseError()) {
            throw LayoutError(resource_, LineAt(text_, document_.GetErrorOffset()),
                              rapidjson::GetParseError_En(document_.GetParseError()));
        }
        if (!document_.IsObject()) throw LayoutError(resource_, 1, "the file must hold one JSON object");
    }

    const JsonValue& Root() const { return document_; }

    std::string String(const JsonValue& object, const char* key, const std::string& path) const {
        const JsonValue& value = Member(object, key, path);
        if (!value.IsString()) Fail(Join(path, key), std::string("\"") + key + "\" must be a string");
        // The length is passed on so that a string containing a null character is not cut short.
        return {value.GetString(), value.GetStringLength()};
    }
    int Int(const JsonValue& object, const char* key, const std::string& path) const {
        const JsonValue& value = Member(object, key, path);
        // IsInt rejects fractions, including 1.0, and whole numbers outside the 32-bit range.
        if (!value.IsInt()) Fail(Join(path, key), std::string("\"") + key + "\" must be an integer");
        return value.GetInt();
    }
    // Takes the value itself and its full path, since array elements have no key to look up.
    float Float(const JsonValue& value, const std::string& path) const {
        if (!value.IsNumber()) Fail(path, "must be a number");
        return value.GetFloat();
    }
    // The result refers into document_ and is valid only as long as this LayoutFile.
    const JsonValue& Array(const JsonValue& object, const char* key, const std::string& path) const {
        const JsonValue& value = Member(object, key, path);
        if (!value.IsArray()) Fail(Join(path, key), std::string("\"") + key + "\" must be an array");
        return value;
    }
    std::vector<std::string> Strings(const JsonValue& object, const char* key, const std::string& path) const {
        std::vector<std::string> list;
        const JsonValue& array = Array(object, key, path);
        for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
            const std::string at = Join(Join(path, key), std::to_string(i));
            if (!array[i].IsString()) Fail(at, "must be a string");
            list.emplace_back(array[i].GetString(), array[i].GetStringLength());
        }
        return list;
    }
    // Each entry of an array of objects, with its path.
    template <class Read>
    auto Objects(const JsonValue& object, const char* key, Read read) const {
        // The element type is whatever read returns; inside decltype the call is not executed.
        std::vector<decltype(read(object, std::string()))> list;
        const JsonValue& array = Array(object, key, "");
        for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
            const std::string at = Join(key, std::to_string(i));
            // Must come before read, whose member lookups work only on an object.
            if (!array[i].IsObject()) Fail(at, "must be an object");
            list.push_back(read(array[i], at));
        }
        return list;
    }

    // Never returns, which lets the callers use a value straight after their check. An empty path
    // means the root, and the message then has no path prefix.
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw LayoutError(resource_, LineOf(path), (path.empty() ? "" : path + ": ") + message);
    }

private:
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "/" + key;
    }

    const JsonValue& Member(const JsonValue& object, const char* key, const std::string& path) const {
        const auto member = object.FindMember(key);
        // A missing member has no position of its own, so the fault points at the object that
        // should hold it.
        if (member == object.MemberEnd()) Fail(path, std::string("\"") + key + "\" is missing");
        return member->value;
    }

    int LineOf(const std::string& path) const { return FindLine(text_, path).value_or(1); }

    std::string resource_;
    std::string text_;
    rapidjson::Document document_;
};

void ReadMaps(const eng::Resources& resources, LayoutData& data) {
    const LayoutFile file(resources, LayoutData::MAPS);
    data.mapSetList = file.Objects(file.Root(), "mapSetList", [&](const JsonValue& entry, const std::string& at) {
        MapSet map;
        map.mapName = file.String(entry, "mapName", at);
        map.mapName_en = file.String(entry, "mapName_en", at);
        const JsonValue& color = file.Array(entry, "mapColor", at);
        // Checked before the loop, which writes to mapColor by the file's own count and would run
        // past its end on a longer list.
        if (color.Size() != map.mapColor.size()) file.Fail(at + "/mapColor", "must hold four numbers (RGBA)");
        for (rapidjson::SizeType i = 0; i < color.Size(); ++i) {
            map.mapColor[i] = file.Float(color[i], at + "/mapColor/" + std::to_string(i));
        }
        map.mapBG = file.String(entry, "mapBG", at);
        map.stageFrame = file.String(entry, "stageFrame", at);
        return map;
    });
    data.mugenBG = file.String(file.Root(), "mugenBG", "");
}

void ReadGatya(const eng::Resources& resources, LayoutData& data) {
    const LayoutFile file(resources, LayoutData::GATYA);
    data.gatyaGroupList =
        file.Objects(file.Root(), "gatyaGroupList", [&](const JsonValue& entry, const std::string& at) {
            GatyaGroupSet group;
            group.groupName = file.String(entry, "groupName", at);
            group.groupName_en = file.String(entry, "groupName_en", at);
            group.groupSprite = file.String(entry, "groupSprite", at);
            group.groupNumber = file.Int(entry, "groupNumber", at);
            group.currencyNumber = file.Int(entry, "currencyNumber", at);
            group.value = file.Int(entry, "value", at);
            group.gatyaAmount = file.Int(entry, "gatyaAmount", at);
            return group;
        });
}

void ReadShop(const eng::Resources& resources, LayoutData& data) {
    const LayoutFile file(resources, LayoutData::SHOP);
    // Both shop lists have entries of the same form, so they share this reader.
    const auto offer = [&](const JsonValue& entry, const std::string& at) {
        return CrystalShopSet{file.Int(entry, "value", at), file.Int(entry, "amount", at)};
    };
    data.buyGoldList = file.Objects(file.Root(), "buyGoldList", offer);
    data.buyExpmeetList = file.Objects(file.Root(), "buyExpmeetList", offer);
}

void ReadTraining(const eng::Resources& resources, LayoutData& data) {
    const LayoutFile file(resources, LayoutData::TRAINING);
    data.kisoContents = file.Objects(file.Root(), "kisoContents", [&](const JsonValue& entry, const std::string& at) {
        // The values fill the fields by position, so their order must follow KisoContentSet's
        // declaration.
        return KisoContentSet{file.String(entry, "level", at), file.Int(entry, "defaultValue", at),
                              file.Int(entry, "upRate", at)};
    });
}

void ReadItems(const eng::Resources& resources, LayoutData& data) {
    const LayoutFile file(resources, LayoutData::ITEMS);
    data.battleItemList =
        file.Objects(file.Root(), "battleItemList", [&](const JsonValue& entry, const std::string& at) {
            BattleItem item;
            item.itemSprite = file.String(entry, "itemSprite", at);
            item.itemName = file.String(entry, "itemName", at);
            item.itemName_en = file.String(entry, "itemName_en", at);
            item.koukaTime = file.Int(entry, "koukaTime", at);
            item.disc = file.String(entry, "disc", at);
            item.disc_en = file.String(entry, "disc_en", at);
            return item;
        });
}

void ReadTips(const eng::Resources& resources, LayoutData& data) {
    const LayoutFile file(resources, LayoutData::TIPS);
    data.discList = file.Strings(file.Root(), "discList", "");
    data.discList_en = file.Strings(file.Root(), "discList_en", "");
}

}  // namespace

// The first file at fault ends the load by exception, so a caller gets a complete LayoutData or
// none.
LayoutData LayoutData::Load(const eng::Resources& resources) {
    LayoutData data;
    ReadMaps(resources, data);
    ReadGatya(resources, data);
    ReadShop(resources, data);
    ReadTraining(resources, data);
    ReadItems(resources, data);
    ReadTips(resources, data);
    return data;
}

// Serves checks made after loading, when no LayoutFile exists any more. It fetches and scans the
// text at each call, and gives 0 when the resource or the path is not found.
int LayoutData::LineOf(const eng::Resources& resources, const std::string& resource, const std::string& path) {
    const std::optional<std::string> text = resources.Text(resource);
    return text ? FindLine(*text, path).value_or(0) : 0;
}

const LayoutData& LayoutData::Get() {
    // Kept per assets folder, so a game started on other assets reads its own.
    static std::string loadedRoot;
    static std::unique_ptr<LayoutData> loaded;
    const eng::Resources& resources = eng::App::Get().resources;
    // A reload destroys the earlier object, so a reference from Get lasts only until it is called
    // with another assets folder.
    if (!loaded || loadedRoot != resources.Root()) {
        loaded = std::make_unique<LayoutData>(Load(resources));
        // Set only after Load has succeeded; if it throws, the earlier data and root stay paired
        // and the next call tries again.
        loadedRoot = resources.Root();
    }
    return *loaded;
}
