#pragma once

// One shop offer: the price in crystals and what it gives.
struct CrystalShopSet {
    int value = 0;
    int amount = 0;
};
