#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CharacterSaveData.h"
#include "data/MapSaveData.h"
#include "data/PartySaveData.h"
#include "data/SavableSingleton.h"

// All of the player's progress: one record, stored as one JSON text under "SaveData".
// Every screen changes the fields directly and calls Save() after changes it wants kept.
// The sub-record entries are empty until FillFirstRun has run once.
class SaveData : public SavableSingleton<SaveData> {
public:
    static constexpr const char* SAVE_KEY = "SaveData";
    static constexpr int MAX_RANK = 9999999;
    static constexpr int DECK_AMOUNT = 3;
    static constexpr int ITEM_AMOUNT = 100;
    static constexpr int MAP_AMOUNT = 100;
    static constexpr int CHARACTER_AMOUNT = 1000;
    static constexpr int STAGE_AMOUNT = 20;       // stages of one map
    static constexpr int BATTLE_ITEM_AMOUNT = 4;  // item numbers a deck can carry
    static constexpr int SORT_KEY_AMOUNT = 7;     // party editor sort keys
    static constexpr int MAX_VOLUME = 10;
    // Reached by no player, yet low enough that no formula built on it leaves int.
    static constexpr int MAX_CURRENCY = 999999999;
    static constexpr int MAX_TRAINING_LEVEL = 9999;
    static constexpr int MAX_EXP = 999999999;

    // Stored in this order, under these names.
    bool titleDouiBoolInt = false;
    bool firstDataInitBool = false;
    bool firstDataSendBool = false;
    bool isGetPresent10 = false;
    bool isReviewed = false;
    int bgmVolume = 5;
    int seVolume = 5;
    int gameTimeScale = 1;
    bool isUserDataNeedSend = false;
    std::optional<std::string> userName;
    std::optional<std::string> userId;
    int userRank = 0;
    int mugenRank = 0;
    int gold = 0;
    int crystal = 0;
    int expMeet = 0;
    int kisoAtkLevel = 0;
    int kisoAtkPowerLevel = 0;
    int kisoSpeedPercent = 0;
    int kisoSpeedLevel = 0;
    int nowDeckNumber = 0;
    std::vector<std::optional<PartySaveData>> partySaveDataList =
        std::vector<std::optional<PartySaveData>>(DECK_AMOUNT);
    std::vector<bool> deckRockList{true, true, true, true, true, false, false, false, false, false};
    int characterSortNumber = 0;
    std::vector<int> getItemList = std::vector<int>(ITEM_AMOUNT, 0);
    std::vector<std::optional<MapSaveData>> mapSaveDataList = std::vector<std::optional<MapSaveData>>(MAP_AMOUNT);
    std::vector<std::optional<CharacterSaveData>> characterSaveDataList =
        std::vector<std::optional<CharacterSaveData>>(CHARACTER_AMOUNT);
    bool isTakeOvered = false;
    std::optional<std::string> password;
    bool isRestore = false;
    // The profile key: 32 random lowercase hex digits that prove to the server this record owns
    // its profile. It travels with the record, so a take-over carries it; a secret, never shown.
    std::optional<std::string> key;

    // Fills the empty entries of a first run: three named decks, every character (only
    // character 0 owned), every map (only map 0 open); sets firstDataInitBool. Deck j is
    // "チーム j" on a Japanese device, "Team j" on any other.
    // Does nothing and returns false once firstDataInitBool is set.
    bool FillFirstRun(bool japanese);

    // The highest open map of the unbroken run from map 0 (-1 if map 0 is closed), never
    // beyond the world map's last map.
    int GetClearMapNumber() const;
    int GetClearMapNumber(int totalMapAmount) const;
    int GetUserRankAddMuben() const;
    int CalcMaxMana() const;

    // A text from elsewhere (a take-over, an older version, a hand edit) may hold numbers the
    // game cannot compute with, and a record that says it was filled must hold every entry
    // the game indexes: numbers are brought into their ranges (an index outside its list
    // falls back to a safe one), missing entries come back as new ones. Nothing that the text
    // holds is dropped, and the next save keeps the text as read in the previous-copy key.
    void CompleteEntries();

    // The compact, pure-ASCII stored text, keys in the order above.
    std::string ToJson() const;
    // Any JSON object: keys in any order, unknown keys skipped, missing keys keep the
    // defaults, arrays as long as written. Nothing when the text is not such a record.
    static std::optional<SaveData> FromJson(std::string_view text);

private:
    void ClampNumbers();
};
