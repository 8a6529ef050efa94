#pragma once

// Where the mana a hit or a kill pays goes: the summon bar.
class ManaSink {
public:
    virtual ~ManaSink() = default;
    // Adds mana and shows the gain.
    virtual void AddMana(float addAmount) = 0;
};
