#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

class BattleCharacter;
class BattlePanel;

// A player for the simulator: it looks at the battle screen and acts only as a player can,
// through the pointer: it taps summon and item buttons, drags units onto their twins to fuse,
// onto better places to move, and onto the sale area to make room for a stronger character.
// The other tactics are the fixed habits the stages must not reward.
class BattleAutoPlayer {
public:
    enum class Tactic {
        Normal,
        SummonOnly,    // the dearest affordable summon, nothing else
        SingleSummon,  // one summon, then hands off
        SummonSpam,    // the cheapest ready summon whenever a slot is free
        SellLoop,      // a full field sells its weakest unit to summon again
    };
    // The tactic of a command-line name ("normal", "summon-only", ...); false for an unknown one.
    static bool TacticNamed(const std::string& name, Tactic& tactic);

    explicit BattleAutoPlayer(BattlePanel& panel, Tactic tactic = Tactic::Normal);

    // A player's reaction time: at most one action every this many frames.
    static constexpr int kFramesPerAction = 6;

    // Called before every frame; acts when it is time to.
    void BeforeFrame();
    // Ends the battle as a player would: pause, then retire.
    void Retire();

    int actions = 0;

private:
    bool Act();
    bool UseItem();
    bool Fuse();
    bool Summon(bool cheapest = false);
    bool Sell();
    bool SellWeakest();
    bool Move();

    void Tap(const eng::Node& node);
    void Drag(const eng::Node& from, const eng::Node& to);
    // How much of the road a unit of a range class reaches from a slot, in layout units.
    float Coverage(int slot, int rangeClass) const;
    float Coverage(const BattleCharacter& slot) const;

    const BattleCharacter* Weakest() const;

    eng::Ref<BattlePanel> panel_;
    Tactic tactic_;
    // Road length within reach, by slot and range class.
    std::vector<std::array<float, 5>> coverage_;
    int wait_ = 0;
    int frames_ = 0;
};
