/*
 * Works out the shop's amounts and carries out a purchase on the save data it is given, using
 * PriceMath for the sums that could grow large.
 */
#include "home/ShopPrice.h"

#include "data/SaveData.h"
#include "data/PriceMath.h"

int ShopPrice::ExpmeetAmount(int value, int userRank) {
    // The halving is an integer division: rank 7 gives 3 + 30 = 33, so a price of 10 brings 330.
    return PriceMath::Multiply(value, PriceMath::Add(userRank / 2, kExpmeetPerCrystal));
}

bool ShopPrice::IsOnSale(const CrystalShopSet& css) { return css.value > 0 && css.amount > 0; }

bool ShopPrice::CanBuy(int crystal, const CrystalShopSet& css) { return IsOnSale(css) && crystal >= css.value; }

// Does not test CanBuy and does not write the save; both are left to the caller.
void ShopPrice::Buy(SaveData& save, const CrystalShopSet& css, bool isGold) {
    int& received = isGold ? save.gold : save.expMeet;
    received = PriceMath::Add(received, css.amount);
    save.crystal -= css.value;
}
