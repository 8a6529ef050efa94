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

std::optional<SaveData> SaveData::FromJson(std::string_view text) { return SaveDataJson::Read(text); }
