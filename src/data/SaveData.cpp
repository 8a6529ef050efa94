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
    firstDataInitBool = true;
    return true;
}

int SaveData::GetClearMapNumber() const { return GetClearMapNumber(LayoutData::Get().GetTotalMapAmount()); }

int SaveData::GetClearMapNumber(int totalMapAmount) const {
    const auto firstClosed = std::find_if(mapSaveDataList.begin(), mapSaveDataList.end(),
                                          [](const auto& map) { return !map || !map->isEnable; });
    const int open = static_cast<int>(firstClosed - mapSaveDataList.begin());
    return std::min(totalMapAmount - 1, open - 1);
}

bool SaveData::IsStageOpen(int mapNumber, int stageNumber, int totalMapAmount) const {
    if (mapNumber < 0 || stageNumber < 0 || mapNumber > GetClearMapNumber(totalMapAmount)) return false;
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
}  // namespace

void SaveData::CompleteEntries() {
    if (!firstDataInitBool) return;
    FillUpTo(partySaveDataList, DECK_AMOUNT);
    FillUpTo(mapSaveDataList, MAP_AMOUNT);
    FillUpTo(characterSaveDataList, CHARACTER_AMOUNT);
    for (auto& party : partySaveDataList) {
        PadInts(party->deckList, PartySaveData().deckList.size(), -1);
        PadInts(party->itemList, PartySaveData().itemList.size(), -1);
        for (int& member : party->deckList) {
            if (member < -1 || member >= CHARACTER_AMOUNT) member = -1;
        }
    }
    if (deckRockList.size() < SaveData().deckRockList.size())
        deckRockList.resize(SaveData().deckRockList.size(), false);
    PadInts(getItemList, ITEM_AMOUNT, 0);
    if (nowDeckNumber < 0 || nowDeckNumber >= DECK_AMOUNT) nowDeckNumber = 0;
    if (gameTimeScale != 1 && gameTimeScale != 2 && gameTimeScale != 4) gameTimeScale = 1;
}
