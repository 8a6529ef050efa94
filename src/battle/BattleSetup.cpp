/*
 * Copies the facts a battle needs out of the save record, so later changes to the record do not
 * reach a setup already made. The current deck number must name an existing deck, because at()
 * throws otherwise.
 */
#include "battle/BattleSetup.h"

#include "data/SaveData.h"

namespace {
bool Cleared(const SaveData& save, int mapNumber, int stageNumber) {
    // A map number outside the list counts as not cleared instead of failing.
    if (mapNumber < 0 || mapNumber >= static_cast<int>(save.mapSaveDataList.size())) return false;
    const auto& map = save.mapSaveDataList[mapNumber];
    return map && map->CheckStageCleared(stageNumber);
}
}  // namespace

BattleSetup BattleSetup::FromRecord(const SaveData& save, int mapNumber, int stageNumber) {
    BattleSetup setup;
    const PartySaveData& deck = *save.partySaveDataList.at(save.nowDeckNumber);
    setup.deckList = deck.deckList;
    setup.itemList = deck.itemList;
    setup.deckRockList = save.deckRockList;
    setup.maxMana = save.CalcMaxMana();
    setup.userRank = save.GetUserRankAddMuben();
    setup.kisoAtkLevel = save.kisoAtkLevel;
    setup.gameTimeScale = save.gameTimeScale;
    setup.stageCleared = Cleared(save, mapNumber, stageNumber);
    const auto& firstMap = save.mapSaveDataList.at(0);
    // A missing first map means no tutorial.
    setup.inTutorial = firstMap && !firstMap->CheckStageCleared(3);
    setup.mugenRank = save.mugenRank;
    setup.isUserDataNeedSend = save.isUserDataNeedSend;
    return setup;
}
