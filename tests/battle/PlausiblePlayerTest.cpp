#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/PlausiblePlayer.h"
#include "battle/StandaloneBattleContext.h"
#include "data/SaveData.h"
#include "support/TestApp.h"

namespace {

struct Player {
    std::vector<int> copies;  // of each character
    long long experience = 0;
    std::vector<int> training;
};

Player Reaching(int map, int stage, float strength, uint64_t luck) {
    StandaloneBattleContext tables;
    SaveData& save = tables.record;
    PlausiblePlayer::Before(map, stage, tables, save, strength, luck);
    Player player;
    for (const auto& character : save.characterSaveDataList) {
        player.copies.push_back(character->plusAmount);
        player.experience += character->exp;
    }
    player.training = {save.kisoAtkLevel, save.kisoAtkPowerLevel, save.kisoSpeedPercent, save.kisoSpeedLevel};
    return player;
}

// A player who earned less made the first of the same draws and bought the first of the same
// levels: everything the weaker owns, the stronger of the same luck owns too.
TEST(PlausiblePlayer, AWeakerPlayerHasPartOfWhatAStrongerOneOfTheSameLuckHas) {
    TestApp app;
    for (const auto& [map, stage] : {std::pair{1, 0}, {3, 10}, {7, 19}}) {
        const Player weaker = Reaching(map, stage, 0.4f, 3);
        const Player stronger = Reaching(map, stage, 1.0f, 3);
        SCOPED_TRACE(std::to_string(map) + "/" + std::to_string(stage));
        for (size_t i = 0; i < weaker.copies.size(); ++i) EXPECT_LE(weaker.copies[i], stronger.copies[i]) << i;
        EXPECT_LT(weaker.experience, stronger.experience);
        for (size_t i = 0; i < weaker.training.size(); ++i) EXPECT_LE(weaker.training[i], stronger.training[i]) << i;
        EXPECT_NE(weaker.copies, stronger.copies);
    }
}

TEST(PlausiblePlayer, PlayersOfOtherLuckOwnOtherCharacters) {
    TestApp app;
    EXPECT_NE(Reaching(3, 10, 1.0f, 1).copies, Reaching(3, 10, 1.0f, 2).copies);
    EXPECT_EQ(Reaching(3, 10, 1.0f, 1).copies, Reaching(3, 10, 1.0f, 1).copies);
}

}  // namespace
