#pragma once

#include <string>
#include <vector>

// The application's settings from "Layout/settings": the web server, the advert units, the
// store pages and the share message. Missing keys keep their empty defaults.
struct GameSettings {
    struct OtherGame {
        std::string name;
        std::string name_en;
        std::string address;
    };

    std::string serverBaseAddress;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string appStoreAddress;
    std::string googlePlayAddress;
    std::string reviewAddress;
    std::string shareTitle;
    std::string shareHashtag;
    std::vector<OtherGame> otherGames;

    // Reads the settings of the running game's assets.
    static GameSettings Load();
    static GameSettings Parse(const std::string& json);
};
