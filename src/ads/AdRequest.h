#pragma once

#include <string>

// What an advert is asked for with, besides its unit and size: the language and the game's
// version. Nothing about the player or the machine, so nothing can follow a player.
struct AdRequest {
    std::string language;  // "ja" or "en"
    std::string appVersion;
};
