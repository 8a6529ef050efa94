/*
 * Plays a battle by reading the panel's state and sending pointer presses and drags to the app's
 * input, so its actions go through the same widgets a player touches. The constructor samples the
 * road once and stores how much of it each slot reaches per range class; fusing and moving compare
 * those lengths. Each frame BeforeFrame counts down a delay and then lets Act try the tactic's
 * moves in order until one reports that it acted. Tap and Drag also advance the shared action
 * counter, which the single-summon tactic reads.
 */
#include "battle/BattleAutoPlayer.h"

#include <algorithm>

#include "battle/BattleCharacter.h"
#include "battle/BattleCharacterField.h"
#include "battle/BattleContext.h"
#include "battle/BattleCreateButton.h"
#include "battle/BattleCreateButtonParent.h"
#include "battle/BattleEnemy.h"
#include "battle/BattleEnemyField.h"
#include "battle/BattleHeaderPanel.h"
#include "battle/BattleItemButton.h"
#include "battle/BattlePanel.h"
#include "battle/BattleStopPanel.h"
#include "battle/DropManaField.h"
#include "combat/BattleCharacterStatus.h"
#include "data/CharacterMaster.h"
#include "engine/App.h"
#include "engine/Button.h"

namespace {
constexpr float kRoadStep = 10;  // layout units between sampled road points
// Fusing waits until at most this many slots are empty.
constexpr long kFreeSlotsBeforeFusing = 2;

bool Pressable(const eng::Button& button) { return button.interactable && button.ActiveInHierarchy(); }

// The slot must be occupied, since an empty one has a null status.
const CharacterMaster& RowOf(const BattleCharacter& slot) { return *slot.battleCharacterStatus->characterMaster; }

struct TacticName {
    const char* name;
    BattleAutoPlayer::Tactic tactic;
};
constexpr TacticName kTacticNames[] = {
    {"normal", BattleAutoPlayer::Tactic::Normal},
    {"summon-only", BattleAutoPlayer::Tactic::SummonOnly},
    {"single-summon", BattleAutoPlayer::Tactic::SingleSummon},
    {"summon-spam", BattleAutoPlayer::Tactic::SummonSpam},
    {"sell-loop", BattleAutoPlayer::Tactic::SellLoop},
};
}  // namespace

// An unknown name leaves the caller's tactic untouched.
bool BattleAutoPlayer::TacticNamed(const std::string& name, Tactic& tactic) {
    for (const TacticName& entry : kTacticNames) {
        if (name == entry.name) {
            tactic = entry.tactic;
            return true;
        }
    }
    return false;
}

// Needs at least four road points, which bound three straight legs. The results are stored in the
// order of the slot list but looked up by slot index, so the two must agree.
BattleAutoPlayer::BattleAutoPlayer(BattlePanel& panel, Tactic tactic) : panel_(&panel), tactic_(tactic) {
    const auto& points = panel.battleEnemyField->enemyPositionList;
    std::vector<eng::Vec2> road;
    for (int leg = 0; leg < 3; ++leg) {
        const eng::Vec2 a = points[leg]->position;
        const eng::Vec2 b = points[leg + 1]->position;
        const int steps = static_cast<int>(eng::Vec2::Distance(a, b) / kRoadStep);
        // The end point of a leg is left out because the next leg starts there, which keeps
        // corners from counting twice. A leg shorter than one step gives zero steps, so the loop
        // body and its division never run.
        for (int i = 0; i < steps; ++i) road.push_back(a + (b - a) * (static_cast<float>(i) / steps));
    }
    for (const auto& slot : panel.battleCharacterField->battleCharacters) {
        std::array<float, 5> reach{};
        for (int r = 0; r < 5; ++r) {
            // The listed ranges are treated as diameters, hence the halving. Each road point
            // inside the circle adds one step of length, so 12 points in reach make 120 units.
            const float radius = BattleCharacterField::ATK_RANGE_LIST[r] / 2;
            for (eng::Vec2 p : road) reach[r] += eng::Vec2::Distance(p, slot->position) <= radius ? kRoadStep : 0;
        }
        coverage_.push_back(reach);
    }
}

float BattleAutoPlayer::Coverage(int slot, int rangeClass) const { return coverage_[slot][rangeClass]; }

float BattleAutoPlayer::Coverage(const BattleCharacter& slot) const {
    return Coverage(slot.index, RowOf(slot).AtkRange);
}

// The action is counted whether or not the node reacts to the press.
void BattleAutoPlayer::Tap(const eng::Node& node) {
    eng::Input& input = *eng::App::Get().input;
    const eng::Vec2 at = node.WorldRect().Center();
    input.PointerDown(at);
    input.PointerUp(at);
    ++actions;
}

void BattleAutoPlayer::Drag(const eng::Node& from, const eng::Node& to) {
    eng::Input& input = *eng::App::Get().input;
    const eng::Vec2 a = from.WorldRect().Center();
    const eng::Vec2 b = to.WorldRect().Center();
    input.PointerDown(a);
    input.PointerMove(a + (b - a) * 0.5f);
    input.PointerMove(b);
    input.PointerUp(b);
    ++actions;
}

void BattleAutoPlayer::BeforeFrame() {
    ++frames_;
    BattlePanel& panel = *panel_;
    // The countdown runs only during battle, because the first test short-circuits the decrement.
    // After an action the wait is 5, so the next five frames return here and the sixth may act.
    if (!panel.isBattleNow || wait_-- > 0) return;
    wait_ = kFramesPerAction - 1;
    if (Act()) return;
    // Nothing was done, so the delay is dropped and the next frame tries again.
    wait_ = 0;
}

bool BattleAutoPlayer::Act() {
    switch (tactic_) {
        case Tactic::SummonOnly:
            return Summon();
        case Tactic::SingleSummon:
            return actions == 0 && Summon();
        case Tactic::SummonSpam:
            return Summon(true);
        case Tactic::SellLoop:
            return Summon() || SellWeakest();
        case Tactic::Normal:
            break;
    }
    // Short-circuiting keeps this to one action per turn and makes the order a priority: selling
    // is tried only when no summon was possible, moving only when all else declined.
    return UseItem() || Fuse() || Summon() || Sell() || Move();
}

bool BattleAutoPlayer::UseItem() {
    BattlePanel& panel = *panel_;
    const auto& enemies = panel.battleEnemyField->battleEnemieList;
    const bool boss = std::any_of(enemies.begin(), enemies.end(), [](const auto& e) { return e->GetBossBool(); });
    const auto& slots = panel.battleCharacterField->battleCharacters;
    int fusible = 0;
    // Only the first three slots are examined, so item 3 below waits until all of them hold units
    // under the top fusion level.
    for (int i = 0; i < 3; ++i) {
        const auto* status = slots[i]->battleCharacterStatus.get();
        fusible += status && status->nowFusionLevel < BattleCharacterStatus::MAX_FUSIONLEVEL ? 1 : 0;
    }
    for (const auto& ref : panel.battleCreateButtonParent->battleItemButtons) {
        BattleItemButton& item = *ref;
        if (!item.ActiveSelf() || !Pressable(*item.myButton)) continue;
        bool use = false;
        switch (item.itemNumber) {
            case 0:
                use = boss || enemies.size() >= 8;
                break;
            case 1:
                // The counter also advances outside battle, so these 108 frames run from the first
                // BeforeFrame call, not from the battle's start.
                use = frames_ > 36 * 3;
                break;
            case 2:
                use = panel.battleHeaderPanel->nowLife <= 1;
                break;
            case 3:
                use = fusible >= 3;
                break;
            default:
                break;
        }
        if (use) {
            Tap(*item.myButton);
            return true;
        }
    }
    return false;
}

bool BattleAutoPlayer::Fuse() {
    const auto& slots = panel_->battleCharacterField->battleCharacters;
    // Spread units cover more of the road; fusing pays once the field runs out of room.
    const auto free = std::count_if(slots.begin(), slots.end(), [](const auto& slot) { return slot->EmptyCheck(); });
    if (free > kFreeSlotsBeforeFusing) return false;
    for (size_t a = 0; a < slots.size(); ++a) {
        const BattleCharacterStatus* first = slots[a]->battleCharacterStatus.get();
        if (!first || first->nowFusionLevel >= BattleCharacterStatus::MAX_FUSIONLEVEL) continue;
        for (size_t b = a + 1; b < slots.size(); ++b) {
            const BattleCharacterStatus* second = slots[b]->battleCharacterStatus.get();
            if (!second || second->characterMaster->SaveNumber != first->characterMaster->SaveNumber ||
                second->nowFusionLevel != first->nowFusionLevel) {
                continue;
            }
            // The fused unit keeps the place that reaches more of the road.
            const bool keepA = Coverage(*slots[a]) >= Coverage(*slots[b]);
            Drag(*(keepA ? slots[b] : slots[a]), *(keepA ? slots[a] : slots[b]));
            return true;
        }
    }
    return false;
}

bool BattleAutoPlayer::Summon(bool cheapest) {
    BattlePanel& panel = *panel_;
    // A negative number means that no slot is empty.
    if (panel.battleCharacterField->GetEmptyFieldNumber() < 0) return false;
    // The dearest character the mana affords: the strongest a slot can hold.
    BattleCreateButton* best = nullptr;
    int bestCost = -1;
    for (const auto& ref : panel.battleCreateButtonParent->battleCreateButtons) {
        BattleCreateButton& button = *ref;
        if (button.saveNumber < 0 || !Pressable(*button.myButton)) continue;
        const int cost = panel.Context().Characters().at(button.saveNumber)->Cost;
        // Strict comparisons leave the earlier button chosen when costs are equal.
        if (!best || (cheapest ? cost < bestCost : cost > bestCost)) {
            best = &button;
            bestCost = cost;
        }
    }
    if (!best) return false;
    Tap(*best->myButton);
    return true;
}

bool BattleAutoPlayer::Sell() {
    BattlePanel& panel = *panel_;
    if (panel.battleCharacterField->GetEmptyFieldNumber() >= 0) return false;
    BattleCreateButtonParent& bar = *panel.battleCreateButtonParent;
    // Stays 0 when no summon button can be pressed, which makes the cost test below refuse the
    // sale for any unit of positive cost.
    int dearest = 0;
    for (const auto& ref : bar.battleCreateButtons) {
        if (ref->saveNumber >= 0 && Pressable(*ref->myButton)) {
            dearest = std::max(dearest, panel.Context().Characters().at(ref->saveNumber)->Cost);
        }
    }
    // Make room only for a clearly stronger character than the weakest unit on the field.
    const BattleCharacter* weakest = Weakest();
    // Whole-number form of "at least one and a half times the cost": against a weakest unit of
    // 100, a character of 150 passes (300 against 300) and one of 149 does not.
    if (!weakest || dearest * 2 < weakest->battleCharacterStatus->GetNowCharacterCost() * 3) return false;
    Drag(*weakest, *bar.dropManaField);
    return true;
}

bool BattleAutoPlayer::SellWeakest() {
    BattlePanel& panel = *panel_;
    const BattleCharacter* weakest = Weakest();
    // A sale needs a full field, so while a slot is free this tactic simply waits for a summon it
    // can afford.
    if (!weakest || panel.battleCharacterField->GetEmptyFieldNumber() >= 0) return false;
    Drag(*weakest, *panel.battleCreateButtonParent->dropManaField);
    return true;
}

// Returns null on an empty field; among equal costs the earliest slot wins.
const BattleCharacter* BattleAutoPlayer::Weakest() const {
    const BattleCharacter* weakest = nullptr;
    for (const auto& slot : panel_->battleCharacterField->battleCharacters) {
        if (!slot->battleCharacterStatus) continue;
        if (!weakest || slot->battleCharacterStatus->GetNowCharacterCost() <
                            weakest->battleCharacterStatus->GetNowCharacterCost()) {
            weakest = slot.get();
        }
    }
    return weakest;
}

bool BattleAutoPlayer::Move() {
    const auto& slots = panel_->battleCharacterField->battleCharacters;
    for (const auto& from : slots) {
        if (!from->battleCharacterStatus) continue;
        const int range = RowOf(*from).AtkRange;
        const BattleCharacter* better = nullptr;
        // The margin stops units from shuffling between nearly equal places: a reach of 200 needs
        // more than 260 to move. Raising the bar with each candidate leaves the best empty slot at
        // the end.
        float reach = Coverage(from->index, range) * 1.25f + kRoadStep;
        for (const auto& to : slots) {
            if (to->battleCharacterStatus || Coverage(to->index, range) <= reach) continue;
            better = to.get();
            reach = Coverage(to->index, range);
        }
        // The first unit with a worthwhile place moves, even if a later one would gain more.
        if (better) {
            Drag(*from, *better);
            return true;
        }
    }
    return false;
}

// Taps directly, ignoring the delay between actions. The pause button goes first, and if the
// retire button is not found the call ends after that tap.
void BattleAutoPlayer::Retire() {
    BattlePanel& panel = *panel_;
    if (!panel.isBattleNow) return;
    Tap(*panel.battleHeaderPanel->stopButton);
    if (eng::Node* retire = panel.battleStopPanel->Find("box/retireButton")) Tap(*retire);
}
