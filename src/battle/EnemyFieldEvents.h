#pragma once

// What the enemy field tells the rest of the battle: enemies leaving the road, a boss on its
// way, the stages of an infinite run. The battle screen answers.
class EnemyFieldEvents {
public:
    virtual ~EnemyFieldEvents() = default;
    // An enemy reached the goal: a life lost, with its flash, shake and sound.
    virtual void EnemyAtGoal() = 0;
    // An enemy of this level was killed: its small rewards and its mana.
    virtual void EnemyKilled(int level) = 0;
    // The last enemy of a map stage is gone.
    virtual void AllEnemiesDefeated() = 0;
    virtual void BossWarning() = 0;
    // The infinite run is at stage `stage` (0 before the first).
    virtual void MugenStageReached(int stage) = 0;
    // Stage `stage` of the infinite run begins, or was cleared.
    virtual void MugenStageBegins(int stage) = 0;
    virtual void MugenStageCleared(int stage) = 0;
};
