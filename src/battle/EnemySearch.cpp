#include "battle/EnemySearch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "battle/BattleEnemy.h"
#include "battle/BattleEnemyField.h"

namespace {
float SquaredDistance(eng::Vec2 a, float x, float y) {
    const float dx = a.x - x;
    const float dy = a.y - y;
    return dx * dx + dy * dy;
}

// Four floats the compiler keeps in one vector register (SSE2 on x86-64, NEON on ARM).
using Float4 = float __attribute__((vector_size(16)));

Float4 Load4(const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The least squared distance from a point to the positions, eight at a time in two vectors.
// The same sums as one at a time, and the minimum of the same values, so the same answer.
float LeastSquaredDistance(eng::Vec2 from, const BattleEnemyField::Positions& positions) {
    constexpr float kFar = std::numeric_limits<float>::max();
    const float* xs = positions.x.data();
    const float* ys = positions.y.data();
    const size_t count = positions.x.size();
    const Float4 px = {from.x, from.x, from.x, from.x}, py = {from.y, from.y, from.y, from.y};
    Float4 least0 = {kFar, kFar, kFar, kFar}, least1 = least0;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const Float4 dx0 = px - Load4(xs + i), dy0 = py - Load4(ys + i);
        const Float4 dx1 = px - Load4(xs + i + 4), dy1 = py - Load4(ys + i + 4);
        const Float4 d0 = dx0 * dx0 + dy0 * dy0, d1 = dx1 * dx1 + dy1 * dy1;
        least0 = d0 < least0 ? d0 : least0;
        least1 = d1 < least1 ? d1 : least1;
    }
    least0 = least1 < least0 ? least1 : least0;
    float least = std::min({least0[0], least0[1], least0[2], least0[3]});
    for (; i < count; ++i) least = std::min(least, SquaredDistance(from, xs[i], ys[i]));
    return least;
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
    const BattleEnemyField::Positions& positions = battleEnemyField->EnemyPositions();
    if (positions.x.empty()) return 0;
    float m = LeastSquaredDistance(myPos, positions);
    if (m == 0) {
        // Rare: someone stands on the point. Take the least after the last such one.
        m = std::numeric_limits<float>::max();
        size_t i = positions.x.size();
        for (; i > 0; --i) {
            const float d = SquaredDistance(myPos, positions.x[i - 1], positions.y[i - 1]);
            if (d == 0) break;
            m = std::min(m, d);
        }
        if (i == positions.x.size()) m = 0;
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
