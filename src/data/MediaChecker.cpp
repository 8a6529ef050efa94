/*
 * Gathers the media names that the tables and layout files use, then tries to open what they name.
 * Run clears the state, lets two collectors fill pictures_ and clips_ with names and the resources
 * that use them, and passes the entries to CheckPicture and CheckClip, which add to faults_
 * through Report. The checks must follow both collectors, or a fault would list only some of its
 * users.
 */
#include "data/MediaChecker.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "data/CharacterTable.h"
#include "data/StageGiftTable.h"
#include "data/StoryTable.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SilentAudio.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kNone = "none";
// Matches a whole string such as "Background/map0"; a blank, backtick or double quote after the
// folder rules it out, which keeps running text from passing as a path.
const std::regex kPictureName("^(CharacterImage|Background|UI|Effect|Icon|Gatya|Item|Portrait)/[^\\s`\"]+$");

bool IsClipName(const std::string& text) { return text.rfind("Sound/", 0) == 0; }

// The rows the game would load; a copy of the list, as the table goes.
template <class Table>
auto RowsOf(const eng::Resources& resources, const std::string& resource) {
    Table table;
    const std::optional<std::string> text = resources.Text(resource);
    if (!text) return table.All();
    // The table's own faults are the data checker's to report.
    const eng::Log::Sink previous = eng::Log::SetSink([](eng::Log::Level, std::string_view) {});
    try {
        // LoadText adds rows one by one, so when a later row throws, the rows before it stay in
        // the table and their media are still checked.
        table.LoadText(*text, resource);
    } catch (const std::exception&) {
    }
    eng::Log::SetSink(previous);
    auto rows = table.All();
    return rows;
}

// Every string in a JSON value, depth first.
void Strings(const rapidjson::Value& value, std::vector<std::string>& out) {
    if (value.IsString()) {
        out.emplace_back(value.GetString(), value.GetStringLength());
    } else if (value.IsArray()) {
        for (const auto& item : value.GetArray()) Strings(item, out);
    } else if (value.IsObject()) {
        // Only the members' values are searched; a key is not taken for a media name.
        for (const auto& member : value.GetObject()) Strings(member.value, out);
    }
}

// Loading reads only the header; a body that will not decode says so when its pixels are read.
bool Decodes(const eng::Sprite& sprite) {
    bool warned = false;
    const eng::Log::Sink previous = eng::Log::SetSink(
        [&warned](eng::Log::Level level, std::string_view) { warned |= level != eng::Log::Level::Info; });
    // Called for what it logs, not for its result: a message at a level other than Info counts as
    // a failed decode.
    sprite.Pixels();
    // The temporary sink refers to the local warned, so the previous one must be back before this
    // function returns.
    eng::Log::SetSink(previous);
    return !warned;
}

}  // namespace

std::vector<DataChecker::Fault> MediaChecker::Run() {
    faults_.clear();
    pictures_.clear();
    clips_.clear();
    CollectFromTables();
    CollectFromLayout();
    // The maps are sorted and hold a name once, so a picture used by three files is checked once
    // and the faults come in a steady order, pictures before clips.
    for (const auto& [name, namedBy] : pictures_) CheckPicture(name, namedBy);
    for (const auto& [name, namedBy] : clips_) CheckClip(name, namedBy);
    return faults_;
}

// Layout strings do not say what they are, so their form decides; one that fits neither form, such
// as a tip, is dropped.
void MediaChecker::Collect(const std::string& name, const std::string& namedBy) {
    if (IsClipName(name)) {
        clips_[name].insert(namedBy);
    } else if (std::regex_match(name, kPictureName)) {
        pictures_[name].insert(namedBy);
    }
}

void MediaChecker::CollectFromTables() {
    for (const auto& row : RowsOf<CharacterTable>(resources_, CharacterTable::FilePath)) {
        // This column holds a name below CharacterImage/, while the other two tables give the path
        // from the resource root. Table names skip the pattern in Collect, so one with an unlisted
        // folder is checked too.
        pictures_["CharacterImage/" + row->ImagePass].insert(CharacterTable::FilePath);
    }
    for (const auto& row : RowsOf<StageGiftTable>(resources_, StageGiftTable::FilePath)) {
        // A row without a picture says "none", which must not be looked up as a path.
        if (row->ImagePass != kNone) pictures_[row->ImagePass].insert(StageGiftTable::FilePath);
    }
    for (const auto& row : RowsOf<StoryTable>(resources_, StoryTable::FilePath)) {
        for (const std::string* image : {&row->EnemyImage0, &row->EnemyImage1, &row->MyImage0}) {
            if (*image != kNone) pictures_[*image].insert(StoryTable::FilePath);
        }
    }
}

void MediaChecker::CollectFromLayout() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(resources_.Root()) / "Layout";
    std::error_code ec;
    std::vector<fs::path> files;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and no layout names are collected.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // The extension goes, as resources are named without it: maps.json becomes "Layout/maps".
        const std::string resource = "Layout/" + file.stem().string();
        const std::optional<std::string> text = resources_.Text(resource);
        rapidjson::Document document;
        if (!text) continue;
        // A layout file that does not parse is the data checker's fault to report.
        if (document.Parse<rapidjson::kParseIterativeFlag>(text->data(), text->size()).HasParseError()) continue;
        std::vector<std::string> strings;
        Strings(document, strings);
        for (const std::string& name : strings) Collect(name, resource);
    }
}

void MediaChecker::CheckPicture(const std::string& name, const std::set<std::string>& namedBy) {
    const std::string file = resources_.Locate(name, {".png"});
    if (file.empty()) {
        Report(name, "the picture is missing", namedBy);
        return;
    }
    const std::shared_ptr<eng::Sprite> sprite = eng::Sprite::Load(file, name);
    // The order matters: the null test guards the calls on the sprite, and the pixels are read
    // only once the size is known not to be zero.
    if (!sprite || sprite->Width() == 0 || sprite->Height() == 0 || !Decodes(*sprite)) {
        Report(name, "the picture does not decode", namedBy);
    }
}

void MediaChecker::CheckClip(const std::string& name, const std::set<std::string>& namedBy) {
    const std::string file = resources_.Locate(name, {".ogg", ".wav"});
    if (file.empty()) {
        Report(name, "the sound clip is missing (.ogg or .wav)", namedBy);
        return;
    }
    const std::optional<double> length = eng::SilentAudio::MeasureLength(file);
    // No length and a length of zero count alike, so a file that opens but holds no sound is a
    // fault too.
    if (!length || *length <= 0) Report(name, "the sound clip does not decode", namedBy);
}

void MediaChecker::Report(const std::string& name, const std::string& problem, const std::set<std::string>& namedBy) {
    std::string by;
    // The set is sorted, so two users read as "Layout/gacha, Layout/maps" whatever the order they
    // were collected in.
    for (const std::string& resource : namedBy) by += (by.empty() ? "" : ", ") + resource;
    faults_.push_back({resources_.Root() + "/" + name, 0, problem + " (named by " + by + ")"});
}
