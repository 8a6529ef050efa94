#pragma once

#include <string>

#include "engine/Math.h"

namespace eng {

// What the engine is told of the game that runs on it, so that no engine file names the game.
struct GameInfo {
    std::string title;         // the window's title
    std::string folderName;    // the game's folder under the user's data home
    std::string fontVariable;  // the environment variable that may name the font file
    Vec2 referenceSize;        // the layout a Canvas fits to the screen's width
    std::string version;       // what SystemInfo::Version reports
};

}  // namespace eng
