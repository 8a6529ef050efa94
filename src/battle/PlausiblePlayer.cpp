#include "battle/PlausiblePlayer.h"

#include <algorithm>
#include <iterator>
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
constexpr int kGoldDrawPrice = 100;     // one draw of the first gold group
constexpr int kGoldTenPrice = 900;      // its ten-draw
constexpr int kCrystalDrawPrice = 50;   // one draw of the first crystal group
constexpr int kCrystalTenPrice = 450;   // its ten-draw
constexpr int kExpmeetPerCrystal = 30;  // the experience shop pays (rank / 2 + 30) per crystal
constexpr unsigned kDrawSeed = 20240601;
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

// Training levels bought cheapest first, so damage, attack and both speeds rise together.
void Train(SaveData& save, long long budget) {
    const auto& prices = LayoutData::Get().kisoContents;
    int* levels[] = {&save.kisoAtkLevel, &save.kisoAtkPowerLevel, &save.kisoSpeedPercent, &save.kisoSpeedLevel};
    const size_t count = std::min(prices.size(), std::size(levels));
    for (;;) {
        size_t cheapest = 0;
        long long cost = -1;
        for (size_t i = 0; i < count; ++i) {
            const long long price =
                static_cast<long long>(prices[i].defaultValue) + static_cast<long long>(*levels[i]) * prices[i].upRate;
            if (price > 0 && (cost < 0 || price < cost)) {
                cheapest = i;
                cost = price;
            }
        }
        if (cost < 0 || cost > budget) break;
        budget -= cost;
        *levels[cheapest] += 1;
    }
}

// Draws while the purse allows: ten at a time, then single ones.
template <typename Gain>
void DrawAll(long long& purse, int single, int ten, const Gain& gain) {
    for (; purse >= ten; purse -= ten) {
        for (int i = 0; i < 10; ++i) gain();
    }
    for (; purse >= single; purse -= single) gain();
}
}  // namespace

void PlausiblePlayer::Before(int mapNumber, int stageNumber, StandaloneBattleContext& tables, SaveData& save,
                             float strength) {
    save.FillFirstRun(false);
    const auto& rows = tables.characterTable.masters;
    const auto& gifts = tables.stageGiftTable.masters;
    std::mt19937 rng(kDrawSeed);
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
        // Between maps the player spends what was earned on draws, and the crystals too few for
        // a draw on experience in the shop.
        DrawAll(earned.gold, kGoldDrawPrice, kGoldTenPrice, [&] { gain(Draw(rows, 1, rng)); });
        DrawAll(earned.crystal, kCrystalDrawPrice, kCrystalTenPrice, [&] { gain(Draw(rows, 2, rng)); });
        earned.expMeet += earned.crystal * (save.userRank / 2 + kExpmeetPerCrystal);
        earned.crystal = 0;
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
