#pragma once

#include <string>

#include "data/ActionDiscMaster.h"
#include "data/MasterTableBase.h"

// The skill descriptions; skill k is the row at position k.
class ActionDiscTable : public MasterTableBase<ActionDiscMaster> {
public:
    static inline const std::string FilePath = "Table/kalvento - actiondisc_table";

    using MasterTableBase::Load;
    void Load() { Load(FilePath); }
    void Load(const eng::Resources& resources) { Load(resources, FilePath); }
};
