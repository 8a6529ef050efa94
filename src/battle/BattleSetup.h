#pragma once

#include <vector>

class SaveData;

// What a battle takes of the player's record when it opens: the deck, the training, the
// options and the few facts its result depends on. The battle never reads the record itself.
struct BattleSetup {
    // Save number of the character of each deck place, -1 for none.
    std::vector<int> deckList;
    // Item number of each item place, -1 for none.
    std::vector<int> itemList;
    // Which deck places are open.
    std::vector<bool> deckRockList;
    int maxMana = 0;
    // The rank the header shows; with maxMana, the result tells a rise of either.
    int userRank = 0;
    int kisoAtkLevel = 0;
    // The battle speed: 1, 2 or 4.
    int gameTimeScale = 1;
    // The stage was cleared before: a win pays half and gives no gift.
    bool stageCleared = false;
    // The first map's fourth stage is not cleared yet: a result of its first stages leads into
    // the story rather than back to the map.
    bool inTutorial = false;
    // The best infinite stage so far, and whether the profile waits to be uploaded.
    int mugenRank = 0;
    bool isUserDataNeedSend = false;

    // The setup of a battle on stage `stageNumber` of map `mapNumber` for this record.
    static BattleSetup FromRecord(const SaveData& save, int mapNumber, int stageNumber);
};
