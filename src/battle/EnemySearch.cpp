#include "battle/EnemySearch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/BattleEnemy.h"
#include "battle/BattleEnemyField.h"

namespace {
float SquaredDistance(eng::Vec2 a, eng::Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Every enemy a unit targets is one of this field's.
int WalkKey(const CombatEnemy& e) { return static_cast<int>(static_cast<const BattleEnemy&>(e).totalMoveDistance); }
int HpKey(const CombatEnemy& e) { return e.bcs.nowHp; }
int DefKey(const CombatEnemy& e) { return static_cast<int>(e.bcs.def * 100); }

// Sorts by an integer key, descending or ascending; equal keys keep no particular order.
template <class Key>
void SortBy(EnemySearch::EnemyList& list, Key key, bool descending) {
    std::sort(list.begin(), list.end(), [&](const eng::Ref<CombatEnemy>& a, const eng::Ref<CombatEnemy>& b) {
        long long diff = static_cast<long long>(key(*b)) - key(*a);
        return descending ? diff < 0 : diff > 0;
    });
}
}  // namespace

EnemySearch::EnemySearch(eng::Ref<BattleEnemyField> field)
    : eng::Node("EnemySearch"), battleEnemyField(std::move(field)) {}

const std::vector<eng::Ref<BattleEnemy>>& EnemySearch::Enemies() const { return battleEnemyField->battleEnemieList; }

float EnemySearch::GetNearEnemyDistance(eng::Vec2 myPos) const {
    // The running value starts at 0, and a held 0 means "no candidate yet": an enemy standing
    // exactly on the point hands over to the next distance as it is. So the answer is the least
    // distance after the last enemy on the point (0 when that one is last). Squared distances
    // pick the same minimum as the distances; one root at the end.
    const std::vector<eng::Vec2>& positions = battleEnemyField->EnemyPositions();
    if (positions.empty()) return 0;
    float m = std::numeric_limits<float>::max();
    for (const eng::Vec2& p : positions) m = std::min(m, SquaredDistance(myPos, p));
    if (m == 0) {
        // Rare: someone stands on the point. Take the least after the last such one.
        m = std::numeric_limits<float>::max();
        size_t i = positions.size();
        for (; i > 0; --i) {
            const float d = SquaredDistance(myPos, positions[i - 1]);
            if (d == 0) break;
            m = std::min(m, d);
        }
        if (i == positions.size()) m = 0;
    }
    const float nearest = std::sqrt(m);
    return nearest + nearest;
}

CombatEnemy* EnemySearch::GetNearEnemy(eng::Vec2 myPos, const EnemyList& enemyList) const {
    CombatEnemy* nearest = nullptr;
    float m = 0;
    for (const auto& ref : enemyList) {
        CombatEnemy* enemy = ref.get();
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
