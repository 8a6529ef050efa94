#pragma once

#include <string>

class SaveData;
class StandaloneBattleContext;

// The record a player could plausibly have when first reaching a stage: every earlier stage
// cleared once, its gifts and rewards received, the gold and crystals spent on draws (ten at a
// time when the purse allows), crystals too few for a draw spent on experience in the shop,
// three quarters of the experience in the deck's levels and the rest in the four trainings,
// cheapest level first, one more deck slot per map reached. Deterministic: the draws come from a fixed seed. A strength
// below 1 gives a player who earned only that share of the experience, gold and crystals.
class PlausiblePlayer {
public:
    // Fills a first-run record with that progress; the tables come from the context.
    static void Before(int mapNumber, int stageNumber, StandaloneBattleContext& tables, SaveData& save,
                       float strength = 1);
};
