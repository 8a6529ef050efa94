/*
 * Turns the text of "Layout/settings" into a GameSettings. Load fetches the text from the running
 * app's resources and passes it to Parse, which copies out the known keys. Bad content is
 * tolerated: a missing resource or a root that is not an object logs a warning and yields the
 * defaults.
 */
#include "data/GameSettings.h"

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Log.h"

namespace {

// A value of another type counts as missing, so a number under a string key reads as empty.
std::string StringAt(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

GameSettings GameSettings::Parse(const std::string& json) {
    GameSettings settings;
    // With exceptions off, malformed text gives a discarded value, which fails the object check
    // below.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object()) {
        eng::Log::Warning("Layout/settings is not a JSON object");
        return settings;
    }
    settings.serverBaseAddress = StringAt(root, "serverBaseAddress");
    settings.bannerUnitId = StringAt(root, "bannerUnitId");
    settings.interstitialUnitId = StringAt(root, "interstitialUnitId");
    settings.appStoreAddress = StringAt(root, "appStoreAddress");
    settings.googlePlayAddress = StringAt(root, "googlePlayAddress");
    settings.reviewAddress = StringAt(root, "reviewAddress");
    settings.shareTitle = StringAt(root, "shareTitle");
    settings.shareHashtag = StringAt(root, "shareHashtag");
    if (auto it = root.find("otherGames"); it != root.end() && it->is_array()) {
        for (const auto& game : *it) {
            // Without this, an entry such as 5 would become a game with three empty strings.
            if (!game.is_object()) continue;
            settings.otherGames.push_back(
                {StringAt(game, "name"), StringAt(game, "name_en"), StringAt(game, "address")});
        }
    }
    return settings;
}

GameSettings GameSettings::Load() {
    auto text = eng::App::Get().resources.Text("Layout/settings");
    if (!text) {
        eng::Log::Warning("Layout/settings is missing");
        return {};
    }
    return Parse(*text);
}
