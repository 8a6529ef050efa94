#pragma once

#include <stdexcept>
#include <string>

#include "data/MapMaster.h"
#include "data/MasterTableBase.h"

// The enemy streams of one map, sorted by stage. Each map has its own resource: FilePath
// followed by the map number.
class MapTable : public MasterTableBase<MapMaster> {
public:
    static inline const std::string FilePath = "Table/kalvento - map_table";

    void LoadToMapNumber(const std::string& stageNumberString) { Load(FilePath + stageNumberString); }
    void LoadToMapNumber(const eng::Resources& resources, const std::string& stageNumberString) {
        Load(resources, FilePath + stageNumberString);
    }

    // The last row's stage + 1; throws std::out_of_range on a table without rows.
    int GetTotalStageLength() const {
        if (masters.empty()) throw std::out_of_range("the map table has no rows");
        return masters.back()->StageNumber + 1;
    }
};
