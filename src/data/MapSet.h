#pragma once

#include <array>
#include <string>

// One map of the world map. Pictures are resource paths ("Background/map0").
struct MapSet {
    std::string mapName;
    std::string mapName_en;
    std::array<float, 4> mapColor{1, 1, 1, 1};  // RGBA 0..1, carried with the map
    std::string mapBG;
    std::string stageFrame;
};
