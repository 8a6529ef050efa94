#pragma once

#include <string>

#include "data/MasterTableBase.h"
#include "data/StoryMaster.h"

// The story lines; a scene is every row of one story number, in file order.
class StoryTable : public MasterTableBase<StoryMaster> {
public:
    static inline const std::string FilePath = "Table/kalvento - story_table";

    using MasterTableBase::Load;
    void Load() { Load(FilePath); }
    void Load(const eng::Resources& resources) { Load(resources, FilePath); }
};
