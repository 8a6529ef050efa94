#pragma once

#include <string>

#include "data/MasterTableBase.h"
#include "data/StageGiftMaster.h"

// The first-clear gifts; stage s of map m is the row at position m × 20 + s.
class StageGiftTable : public MasterTableBase<StageGiftMaster> {
public:
    static inline const std::string FilePath = "Table/kalvento - stagegift_table";

    using MasterTableBase::Load;
    void Load() { Load(FilePath); }
    void Load(const eng::Resources& resources) { Load(resources, FilePath); }
};
