#pragma once

#include <string>

#include "data/MasterTableBase.h"
#include "data/TextMaster.h"

// UI texts in four languages; the game itself loads none of them.
class TextTable : public MasterTableBase<TextMaster> {
public:
    static inline const std::string FilePath = "Table/kalvento - text_table";

    using MasterTableBase::Load;
    void Load() { Load(FilePath); }
    void Load(const eng::Resources& resources) { Load(resources, FilePath); }
};
