#pragma once

#include "data/CrystalShopSet.h"

class SaveData;

// The shop's rules: what an experience offer gives at a rank, when an offer can be bought,
// and the purchase. The received currency stops at the int limit rather than wrapping.
class ShopPrice {
public:
    // Experience material per crystal at rank 0 and 1; every two ranks add one more.
    static constexpr int kExpmeetPerCrystal = 30;

    // value × (⌊userRank / 2⌋ + 30).
    static int ExpmeetAmount(int value, int userRank);
    // An offer that asks no price or gives nothing back is never sold.
    static bool IsOnSale(const CrystalShopSet& css);
    static bool CanBuy(int crystal, const CrystalShopSet& css);
    // Pays an offer: amount into gold (isGold) or experience material, value out of crystals.
    static void Buy(SaveData& save, const CrystalShopSet& css, bool isGold);
};
