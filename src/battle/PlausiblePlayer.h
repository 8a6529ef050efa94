#pragma once

#include <cstdint>
#include <string>

class SaveData;
class StandaloneBattleContext;

// The record a player could plausibly have when first reaching a stage: every earlier stage
// cleared once, its gifts and rewards received, the gold and crystals spent on draws (ten at a
// time when the purse allows), crystals too few for a draw spent on experience in the shop,
// three quarters of the experience in the deck's levels and the rest in the four trainings,
// cheapest level first, one more deck slot per map reached. Deterministic: each pool's draws
// bring every rarity about as often as the gacha gives it, and the player's luck picks which
// character of a rarity comes. A strength below 1 gives a player who earned only that share:
// that share of the full player's draws, the first ones of each sequence, and of its
// experience, so a stronger player of the same luck owns everything a weaker one does.
class PlausiblePlayer {
public:
    // Fills a first-run record with that progress; the tables come from the context.
    static void Before(int mapNumber, int stageNumber, StandaloneBattleContext& tables, SaveData& save,
                       float strength = 1, uint64_t luck = 0);
};
