/*
 * Finds the slots around a unit by comparing its current attack range with the distance to each
 * slot in the field.
 */
#include "battle/CharacterSearch.h"

#include "battle/BattleCharacter.h"
#include "battle/BattleCharacterField.h"
#include "combat/BattleCharacterStatus.h"

CharacterSearch::CharacterSearch(eng::Ref<BattleCharacterField> field)
    : eng::Node("CharacterSearch"), battleCharacterField(std::move(field)) {}

std::vector<eng::Ref<BattleCharacter>> CharacterSearch::GetHaniCharacterList(const BattleCharacter& myCharacter) const {
    std::vector<eng::Ref<BattleCharacter>> list;
    // Without a status there is no range to measure, so the list is empty.
    if (!myCharacter.battleCharacterStatus) return list;
    const float range = myCharacter.battleCharacterStatus->GetNowAtkRange();
    for (const auto& slot : battleCharacterField->battleCharacters) {
        if (!slot) continue;
        // Layout units, like the enemy range test.
        if (range >= 2 * eng::Vec2::Distance(myCharacter.position, slot->position)) list.push_back(slot);
    }
    return list;
}
