#pragma once

#include <string>

#include "data/CharacterMaster.h"
#include "data/MasterTableBase.h"

// The characters; the row at position n is the character whose save number is n.
class CharacterTable : public MasterTableBase<CharacterMaster> {
public:
    static inline const std::string FilePath = "Table/kalvento - character_table";

    using MasterTableBase::Load;
    void Load() { Load(FilePath); }
    void Load(const eng::Resources& resources) { Load(resources, FilePath); }
};
