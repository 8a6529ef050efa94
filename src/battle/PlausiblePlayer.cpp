#include "battle/PlausiblePlayer.h"

#include <algorithm>
#include <array>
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
constexpr unsigned kGoldDrawSeed = 20240601;
constexpr unsigned kCrystalDrawSeed = 20240602;
constexpr int kRarityChances[5] = {50, 30, 15, 4, 1};

struct Progress {
    long long gold = 0;
    long long crystal = 0;
    long long expMeet = 0;
};

// The draws the full-earnings player has made by the stage.
struct Spending {
    long long goldDraws = 0;
    long long crystalDraws = 0;
};

// What first clearing one stage pays: a gold and the experience per kill, the map bonus and the
// share of crystal drops.
void ClearStage(const MapTable& map, int mapNumber, int stage, Progress& earned) {
    for (const auto& row : map.masters) {
        if (row->StageNumber != stage) continue;
        earned.gold += row->Amount;
        earned.expMeet += static_cast<long long>(row->Amount) * (row->Level / 30 + 5);
        earned.crystal += row->Amount * 3 / 50;
    }
    earned.gold += mapNumber * 10;
}

// The draws of one pool, in order. Each takes the rarity furthest behind its share of the draws
// so far, so every run of draws holds each rarity about as often as the gacha gives it: a player
// of average luck, whose luck only picks which character of that rarity comes.
struct DrawSequence {
    DrawSequence(int group, unsigned seed, uint64_t luck)
        : group(group), seeds{seed, static_cast<unsigned>(luck), static_cast<unsigned>(luck >> 32)}, rng(seeds) {}

    int Next(const std::vector<std::shared_ptr<CharacterMaster>>& rows) {
        int rarity = 0;
        for (int r = 1; r < 5; ++r) {
            if (Behind(r) > Behind(rarity)) rarity = r;
        }
        ++drawn;
        ++counts[rarity];
        std::vector<int> pool;
        for (int r = 0; r < kPlayerRows && r < static_cast<int>(rows.size()); ++r) {
            const auto& groups = rows[r]->gatyaGroupList;
            if (rows[r]->RareRate == rarity && std::find(groups.begin(), groups.end(), group) != groups.end())
                pool.push_back(r);
        }
        return pool.empty() ? 0 : pool[rng() % pool.size()];
    }

    // How far a rarity's count lags its share after the next draw, in hundredths of a draw.
    long long Behind(int rarity) const { return (drawn + 1) * kRarityChances[rarity] - 100LL * counts[rarity]; }

    int group;
    std::seed_seq seeds;
    std::mt19937 rng;
    long long drawn = 0;
    std::array<long long, 5> counts{};
};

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

// The draws the purse pays for, ten at a time, then single ones; the purse keeps the rest.
long long SpendOnDraws(long long& purse, int single, int ten) {
    long long draws = purse / ten * 10;
    purse %= ten;
    draws += purse / single;
    purse %= single;
    return draws;
}

// A share of a full-earnings count, bounded far above what any strength of a real purse reaches.
long long Share(long long full, float strength) {
    constexpr double kMost = 1e6;
    return static_cast<long long>(std::min(static_cast<double>(full) * strength, kMost));
}
}  // namespace

void PlausiblePlayer::Before(int mapNumber, int stageNumber, StandaloneBattleContext& tables, SaveData& save,
                             float strength, uint64_t luck) {
    save.FillFirstRun(false);
    const auto& rows = tables.characterTable.masters;
    const auto& gifts = tables.stageGiftTable.masters;
    Progress purse;
    Spending full;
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
            ClearStage(map, m, s, purse);
            const size_t row = static_cast<size_t>(m * kStagesPerMap + s);
            const StageGiftMaster& gift = *gifts.at(row < gifts.size() ? row : 0);
            if (gift.RewardSyurui == 1) purse.crystal += 100;
            if (gift.RewardSyurui == 2) gain(gift.RewardNumber);
            if (gift.RewardSyurui == 3 && std::find(items.begin(), items.end(), gift.RewardNumber) == items.end()) {
                items.push_back(gift.RewardNumber);
            }
            save.userRank += 1;
        }
        // Between maps the player spends what was earned on draws, and the crystals too few for
        // a draw on experience in the shop.
        full.goldDraws += SpendOnDraws(purse.gold, kGoldDrawPrice, kGoldTenPrice);
        full.crystalDraws += SpendOnDraws(purse.crystal, kCrystalDrawPrice, kCrystalTenPrice);
        purse.expMeet += purse.crystal * (save.userRank / 2 + kExpmeetPerCrystal);
        purse.crystal = 0;
        save.mapSaveDataList.at(m)->isEnable = true;
        save.mapSaveDataList.at(m)->clearStageNumber = stages;
    }

    // A player who earned a share of that made that share of the draws, the first ones of each
    // pool's sequence, so a stronger player owns everything a weaker one does.
    DrawSequence goldDraws(1, kGoldDrawSeed, luck);
    DrawSequence crystalDraws(2, kCrystalDrawSeed, luck);
    for (long long i = Share(full.goldDraws, strength); i > 0; --i) gain(goldDraws.Next(rows));
    for (long long i = Share(full.crystalDraws, strength); i > 0; --i) gain(crystalDraws.Next(rows));
    const long long expMeet = Share(purse.expMeet, strength);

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
            static_cast<int>(expMeet * 3 / 4 / static_cast<long long>(deckSize));
    }
    Train(save, expMeet / 4);
}
