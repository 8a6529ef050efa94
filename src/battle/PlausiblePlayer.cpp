#include "battle/PlausiblePlayer.h"

#include <algorithm>
#include <random>
#include <vector>

#include "battle/StandaloneBattleContext.h"
#include "data/CharacterMaster.h"
#include "data/LayoutData.h"
#include "data/MapTable.h"
#include "data/SaveData.h"
#include "data/StageGiftMaster.h"
#include "engine/App.h"

namespace {
constexpr int kStagesPerMap = 20;
constexpr int kPlayerRows = 100;
constexpr int kGoldDrawPrice = 100;    // one draw of the first gold group
constexpr int kCrystalDrawPrice = 50;  // one draw of the first crystal group
constexpr int kRarityChances[5] = {50, 30, 15, 4, 1};

struct Progress {
    long long gold = 0;
    long long crystal = 0;
    long long expMeet = 0;
};

// What first clearing one stage pays: a gold and the experience per kill, the map bonus, the
// share of crystal drops, and the stage's gift.
void ClearStage(const MapTable& map, int mapNumber, int stage, float strength, Progress& earned) {
    Progress stagePay;
    for (const auto& row : map.masters) {
        if (row->StageNumber != stage) continue;
        stagePay.gold += row->Amount;
        stagePay.expMeet += static_cast<long long>(row->Amount) * (row->Level / 30 + 5);
        stagePay.crystal += row->Amount * 3 / 50;
    }
    stagePay.gold += mapNumber * 10;
    earned.gold += static_cast<long long>(static_cast<double>(stagePay.gold) * strength);
    earned.expMeet += static_cast<long long>(static_cast<double>(stagePay.expMeet) * strength);
    earned.crystal += static_cast<long long>(static_cast<double>(stagePay.crystal) * strength);
}

// A draw from a pool as the gacha screen rolls it: the rarity first, then a character of it.
int Draw(const std::vector<std::shared_ptr<CharacterMaster>>& rows, int group, std::mt19937& rng) {
    int roll = static_cast<int>(rng() % 100);
    int rarity = 0;
    while (rarity < 4 && roll >= kRarityChances[rarity]) roll -= kRarityChances[rarity++];
    std::vector<int> pool;
    for (int r = 0; r < kPlayerRows && r < static_cast<int>(rows.size()); ++r) {
        const auto& groups = rows[r]->gatyaGroupList;
        if (rows[r]->RareRate == rarity && std::find(groups.begin(), groups.end(), group) != groups.end())
            pool.push_back(r);
    }
    return pool.empty() ? 0 : pool[rng() % pool.size()];
}

// A deck member's strength at level 1 for ranking the owned characters: rarity first.
double Strength(const CharacterMaster& row) {
    return row.RareRate * 1e6 + (row.DefaultAtk + row.UpAtk * 10) * row.Speed / std::max(1, row.Cost);
}

void Train(SaveData& save, long long budget) {
    const auto& prices = LayoutData::Get().kisoContents;
    auto price = [&prices](int index, int level) {
        return static_cast<long long>(prices.at(index).defaultValue) +
               static_cast<long long>(level) * prices.at(index).upRate;
    };
    for (;;) {
        const long long damage = price(0, save.kisoAtkLevel);
        const long long power = price(1, save.kisoAtkPowerLevel);
        const bool powerFirst = power <= damage;
        const long long cost = powerFirst ? power : damage;
        if (cost > budget) break;
        budget -= cost;
        (powerFirst ? save.kisoAtkPowerLevel : save.kisoAtkLevel) += 1;
    }
}
}  // namespace

void PlausiblePlayer::Before(int mapNumber, int stageNumber, StandaloneBattleContext& tables, SaveData& save,
                             float strength) {
    save.FillFirstRun(false);
    const auto& rows = tables.characterTable.masters;
    const auto& gifts = tables.stageGiftTable.masters;
    std::mt19937 rng(20240601);
    Progress earned;
    std::vector<int> owned{0};
    std::vector<int> items;
    auto gain = [&](int character) {
        save.characterSaveDataList.at(character)->GetInit();
        if (std::find(owned.begin(), owned.end(), character) == owned.end()) owned.push_back(character);
    };
    for (int m = 0; m <= mapNumber; ++m) {
        MapTable map;
        map.LoadToMapNumber(eng::App::Get().resources, std::to_string(m));
        const int stages = m < mapNumber ? kStagesPerMap : stageNumber;
        for (int s = 0; s < stages; ++s) {
            ClearStage(map, m, s, strength, earned);
            const size_t row = static_cast<size_t>(m * kStagesPerMap + s);
            const StageGiftMaster& gift = *gifts.at(row < gifts.size() ? row : 0);
            if (gift.RewardSyurui == 1) earned.crystal += static_cast<long long>(100 * strength);
            if (gift.RewardSyurui == 2) gain(gift.RewardNumber);
            if (gift.RewardSyurui == 3 && std::find(items.begin(), items.end(), gift.RewardNumber) == items.end()) {
                items.push_back(gift.RewardNumber);
            }
            save.userRank += 1;
        }
        // Between maps the player spends what was earned on draws.
        for (; earned.gold >= kGoldDrawPrice; earned.gold -= kGoldDrawPrice) gain(Draw(rows, 1, rng));
        for (; earned.crystal >= kCrystalDrawPrice; earned.crystal -= kCrystalDrawPrice) gain(Draw(rows, 2, rng));
        save.mapSaveDataList.at(m)->isEnable = true;
        save.mapSaveDataList.at(m)->clearStageNumber = stages;
    }

    std::sort(owned.begin(), owned.end(), [&rows](int a, int b) { return Strength(*rows[a]) > Strength(*rows[b]); });
    const size_t deckSize = std::min<size_t>({10, 5 + static_cast<size_t>(mapNumber), owned.size()});
    PartySaveData& deck = *save.partySaveDataList.at(0);
    deck.deckList.assign(10, -1);
    for (size_t i = 0; i < deckSize; ++i) deck.deckList[i] = owned[i];
    for (size_t i = 0; i < 10; ++i) save.deckRockList.at(i) = i < std::max<size_t>(5, deckSize);
    deck.itemList.assign(4, -1);
    for (size_t i = 0; i < items.size() && i < 4; ++i) {
        deck.itemList[i] = items[i];
        save.getItemList.at(items[i]) = 1;
    }
    save.nowDeckNumber = 0;
    for (size_t i = 0; i < deckSize; ++i) {
        save.characterSaveDataList.at(owned[i])->exp =
            static_cast<int>(earned.expMeet * 3 / 4 / static_cast<long long>(deckSize));
    }
    Train(save, earned.expMeet / 4);
}
