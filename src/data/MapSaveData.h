#pragma once

// The player's progress on one map: open or not, and how many stages are cleared in order.
class MapSaveData {
public:
    bool isEnable = false;
    int clearStageNumber = 0;

    bool CheckStageCleared(int stageNum) const { return stageNum < clearStageNumber; }

    bool operator==(const MapSaveData&) const = default;
};
