#include "battle/EnemySearch.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleEnemy.h"
#include "battle/BattleEnemyField.h"

namespace {
int WalkKey(const BattleEnemy& e) { return static_cast<int>(e.totalMoveDistance); }
int HpKey(const BattleEnemy& e) { return e.bcs.nowHp; }
int DefKey(const BattleEnemy& e) { return static_cast<int>(e.bcs.def * 100); }

// Sorts by an integer key, descending or ascending; equal keys keep no particular order.
template <class Key>
void SortBy(EnemySearch::EnemyList& list, Key key, bool descending) {
    std::sort(list.begin(), list.end(), [&](const eng::Ref<BattleEnemy>& a, const eng::Ref<BattleEnemy>& b) {
        long long diff = static_cast<long long>(key(*b)) - key(*a);
        return descending ? diff < 0 : diff > 0;
    });
}
}  // namespace

EnemySearch::EnemySearch(eng::Ref<BattleEnemyField> field)
    : eng::Node("EnemySearch"), battleEnemyField(std::move(field)) {}

float EnemySearch::GetNearEnemyDistance(eng::Vec2 myPos) const {
    // Squared distances pick the same minimum as the distances; one root at the end.
    float m = 0;
    for (eng::Vec2 p : battleEnemyField->EnemyPositions()) {
        const float dx = myPos.x - p.x;
        const float dy = myPos.y - p.y;
        const float d = dx * dx + dy * dy;
        if (m > d || m == 0) m = d;
    }
    const float nearest = std::sqrt(m);
    return nearest + nearest;
}

BattleEnemy* EnemySearch::GetNearEnemy(eng::Vec2 myPos, const EnemyList& enemyList) const {
    BattleEnemy* nearest = nullptr;
    float m = 0;
    for (const auto& ref : enemyList) {
        BattleEnemy* enemy = ref.get();
        if (!enemy) continue;
        const float d = eng::Vec2::Distance(myPos, enemy->position);
        if (m == 0 || m > d) {
            m = d;
            nearest = enemy;
        }
    }
    return nearest;
}

EnemySearch::EnemyList& EnemySearch::GetLeadEnemy(EnemyList& enemyList) const {
    SortBy(enemyList, WalkKey, true);
    return enemyList;
}

EnemySearch::EnemyList& EnemySearch::GetEndEnemy(EnemyList& enemyList) const {
    SortBy(enemyList, WalkKey, false);
    return enemyList;
}

EnemySearch::EnemyList& EnemySearch::GetMaxHpEnemy(EnemyList& enemyList) const {
    SortBy(enemyList, HpKey, true);
    return enemyList;
}

EnemySearch::EnemyList& EnemySearch::GetMinHpEnemy(EnemyList& enemyList) const {
    SortBy(enemyList, HpKey, false);
    return enemyList;
}

EnemySearch::EnemyList& EnemySearch::GetMaxDefEnemy(EnemyList& enemyList) const {
    SortBy(enemyList, DefKey, true);
    return enemyList;
}

EnemySearch::EnemyList& EnemySearch::GetMinDefEnemy(EnemyList& enemyList) const {
    SortBy(enemyList, DefKey, false);
    return enemyList;
}
