#pragma once

#include <optional>

// A stage of the world map: the map's index and the stage's index on it.
struct MapStage {
    int mapNumber = 0;
    int stageNumber = 0;

    bool operator==(const MapStage&) const = default;

    // The stage after this one on a map of stagesOnMap stages: the next of the map, or the
    // first of the next map; none after the last stage of the last of totalMaps maps.
    std::optional<MapStage> Next(int stagesOnMap, int totalMaps) const {
        if (stageNumber + 1 < stagesOnMap) return MapStage{mapNumber, stageNumber + 1};
        if (mapNumber + 1 < totalMaps) return MapStage{mapNumber + 1, 0};
        return std::nullopt;
    }
};
