#pragma once

// What a battle hands back to the Home side, which applies it to the record and saves: the
// rewards, a gift, a first clear, an infinite record.
struct BattleOutcome {
    enum class Kind {
        // A map stage ended, won or lost.
        StageEnd,
        // One stage of an infinite run was cleared; the run goes on.
        MugenStageClear,
        // An infinite run ended.
        MugenEnd,
    };
    Kind kind = Kind::StageEnd;
    int gold = 0;
    int expMeet = 0;
    int crystal = 0;
    // Save number of the character that joins the team, -1 for none.
    int giftCharacter = -1;
    // Number of the item given, -1 for none.
    int giftItem = -1;
    // A won map stage: the world map records the clear and may open the next map.
    bool stageClear = false;
    // The infinite stage just cleared; a record when above the stored best.
    int mugenStage = 0;

    // The record changes and is saved at once, rather than with the run's end.
    bool SavesNow(bool newRecord) const { return kind != Kind::MugenStageClear || newRecord; }
};
