/*
 * Fills, repairs and queries the player's progress record. Text comes in through FromJson, which
 * parses it and then runs CompleteEntries: numbers are forced into range first, and missing
 * entries are added only if the record says it was filled. A new record gets its entries from
 * FillFirstRun instead. The map, rank and mana queries read the fields as they stand and change
 * nothing.
 */
#include "data/SaveData.h"

#include <algorithm>
#include <cstdint>

#include "data/LayoutData.h"
#include "data/SaveDataJson.h"

bool SaveData::FillFirstRun(bool japanese) {
    if (firstDataInitBool) return false;
    for (auto& party : partySaveDataList) party.emplace();
    for (auto& character : characterSaveDataList) character.emplace();
    characterSaveDataList.at(0)->GetInit();
    for (size_t j = 1; j <= partySaveDataList.size(); ++j) {
        partySaveDataList[j - 1]->deckName = (japanese ? "チーム " : "Team ") + std::to_string(j);
    }
    for (auto& map : mapSaveDataList) map.emplace();
    mapSaveDataList.at(0)->isEnable = true;
    // Set last: at(0) throws on an empty list, and a fill broken off there must not count as done.
    firstDataInitBool = true;
    return true;
}

int SaveData::GetClearMapNumber() const { return GetClearMapNumber(LayoutData::Get().GetTotalMapAmount()); }

// Counts the enabled maps before the first empty or closed one, so an open map after a gap is
// ignored. With maps 0, 1, 2 and 4 open the count is 3 and the result 2; a totalMapAmount of 2
// lowers it to 1.
int SaveData::GetClearMapNumber(int totalMapAmount) const {
    const auto firstClosed = std::find_if(mapSaveDataList.begin(), mapSaveDataList.end(),
                                          [](const auto& map) { return !map || !map->isEnable; });
    const int open = static_cast<int>(firstClosed - mapSaveDataList.begin());
    return std::min(totalMapAmount - 1, open - 1);
}

bool SaveData::IsStageOpen(int mapNumber, int stageNumber, int totalMapAmount) const {
    if (mapNumber < 0 || stageNumber < 0 || mapNumber > GetClearMapNumber(totalMapAmount)) return false;
    // The check above also guards this index and dereference: a map up to GetClearMapNumber has an
    // entry and is enabled. Stage numbers start at 0, so a clearStageNumber of 3 opens stages 0 to
    // 3.
    return stageNumber <= mapSaveDataList[mapNumber]->clearStageNumber;
}

// Ranks come from the stored text, which a take-over may bring from anywhere: the sums are
// kept within int instead of overflowing.
int SaveData::GetUserRankAddMuben() const {
    return static_cast<int>(std::clamp<int64_t>(int64_t{userRank} + mugenRank, INT32_MIN, MAX_RANK));
}

int SaveData::CalcMaxMana() const {
    const auto duplicated = std::count_if(characterSaveDataList.begin(), characterSaveDataList.end(),
                                          [](const auto& character) { return character && character->plusAmount > 0; });
    // With userRank 10, mugenRank 5 and 3 duplicated characters this gives 100 + 3 + 30 = 133. The
    // doubling is done in 64 bits because twice a rank sum near INT32_MIN would leave int.
    return static_cast<int>(std::max<int64_t>(INT32_MIN, 100 + duplicated + int64_t{2} * GetUserRankAddMuben()));
}

std::string SaveData::ToJson() const { return SaveDataJson::Write(*this); }

std::optional<SaveData> SaveData::FromJson(std::string_view text) {
    std::optional<SaveData> record = SaveDataJson::Read(text);
    if (record) record->CompleteEntries();
    return record;
}

namespace {
template <class List>
void FillUpTo(List& list, size_t length) {
    if (list.size() < length) list.resize(length);
    for (auto& entry : list) {
        if (!entry) entry.emplace();
    }
}

void PadInts(std::vector<int>& list, size_t length, int value) {
    if (list.size() < length) list.resize(length, value);
}

void Clamp(int& value, int first, int last) { value = std::clamp(value, first, last); }

// An index outside [first, last) names nothing: it becomes `none`.
void IndexOrNone(int& value, int first, int last, int none) {
    if (value < first || value >= last) value = none;
}

void ClampParty(PartySaveData& party) {
    for (int& member : party.deckList) IndexOrNone(member, 0, SaveData::CHARACTER_AMOUNT, -1);
    for (int& item : party.itemList) IndexOrNone(item, 0, SaveData::BATTLE_ITEM_AMOUNT, -1);
}

void ClampCharacter(CharacterSaveData& character) {
    Clamp(character.exp, 0, SaveData::MAX_EXP);
    Clamp(character.plusAmount, -1, CharacterSaveData::MAX_PLUSAMOUNT);
}
}  // namespace

void SaveData::CompleteEntries() {
    // Comes before the early return, so a record not yet filled gets its numbers clamped too.
    ClampNumbers();
    if (!firstDataInitBool) return;
    FillUpTo(partySaveDataList, DECK_AMOUNT);
    FillUpTo(mapSaveDataList, MAP_AMOUNT);
    FillUpTo(characterSaveDataList, CHARACTER_AMOUNT);
    for (auto& party : partySaveDataList) {
        // FillUpTo left no entry empty, so party needs no check here. A default PartySaveData
        // gives the length; a longer list keeps its extra slots.
        PadInts(party->deckList, PartySaveData().deckList.size(), -1);
        PadInts(party->itemList, PartySaveData().itemList.size(), -1);
    }
    if (deckRockList.size() < SaveData().deckRockList.size())
        deckRockList.resize(SaveData().deckRockList.size(), false);
    PadInts(getItemList, ITEM_AMOUNT, 0);
}

void SaveData::ClampNumbers() {
    Clamp(bgmVolume, 0, MAX_VOLUME);
    Clamp(seVolume, 0, MAX_VOLUME);
    // The allowed speeds have a gap, so a clamp would let 3 pass; here it becomes 1.
    if (gameTimeScale != 1 && gameTimeScale != 2 && gameTimeScale != 4) gameTimeScale = 1;
    Clamp(userRank, 0, MAX_RANK);
    Clamp(mugenRank, 0, MAX_RANK);
    for (int* currency : {&gold, &crystal, &expMeet}) Clamp(*currency, 0, MAX_CURRENCY);
    for (int* level : {&kisoAtkLevel, &kisoAtkPowerLevel, &kisoSpeedPercent, &kisoSpeedLevel}) {
        Clamp(*level, 0, MAX_TRAINING_LEVEL);
    }
    IndexOrNone(nowDeckNumber, 0, DECK_AMOUNT, 0);
    IndexOrNone(characterSortNumber, 0, SORT_KEY_AMOUNT, 0);
    for (int& item : getItemList) Clamp(item, 0, 1);
    for (auto& party : partySaveDataList) {
        if (party) ClampParty(*party);
    }
    for (auto& map : mapSaveDataList) {
        if (map) Clamp(map->clearStageNumber, 0, STAGE_AMOUNT);
    }
    for (auto& character : characterSaveDataList) {
        if (character) ClampCharacter(*character);
    }
}
