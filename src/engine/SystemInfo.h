#pragma once

#include <string>
#include <utility>

#include "engine/Math.h"

namespace eng {

// Facts about the machine the game runs on.
class SystemInfo {
public:
    static constexpr int kJapanese = 22;
    static constexpr int kEnglish = 10;
    static constexpr int kUnknown = 42;

    // The system language number (22 Japanese, 10 English, ...; 42 not determined), read from
    // the locale unless an override was set.
    int Language() const;
    void SetLanguageOverride(int language) { languageOverride_ = language; }
    static int LanguageFromLocale(const std::string& locale);

    // The game's version, as the game gave it.
    const std::string& Version() const { return version_; }
    void SetVersion(std::string version) { version_ = std::move(version); }
    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    // Pixels along the bottom of the screen that something drawn over the game keeps for
    // itself (a banner); the canvases lay out in the screen above them.
    float ReservedBottom() const { return reservedBottom_; }
    void SetReservedBottom(float pixels) { reservedBottom_ = pixels > 0 ? pixels : 0; }
    // The size of the part of the screen the canvases use, from its top-left corner.
    Vec2 CanvasArea() const;

    // Opens a URL with the desktop's handler, without a shell; false if none could start.
    bool OpenUrl(const std::string& url) const;

private:
    int languageOverride_ = -1;
    std::string version_;
    Vec2 screenSize_;
    float reservedBottom_ = 0;
};

}  // namespace eng
