#pragma once

#include <vector>

#include "engine/Node.h"

class BattleCharacter;
class BattleCharacterField;

// Which slots lie within a unit's range (empty slots and its own included).
class CharacterSearch : public eng::Node {
public:
    explicit CharacterSearch(eng::Ref<BattleCharacterField> field);

    std::vector<eng::Ref<BattleCharacter>> GetHaniCharacterList(const BattleCharacter& myCharacter) const;

    eng::Ref<BattleCharacterField> battleCharacterField;
};
