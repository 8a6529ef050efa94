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

// The least squared distance from a point to `count` positions, a multiple of eight, eight at
// a time in two vectors.
float LeastOfEights(const Float4& px, const Float4& py, const float* xs, const float* ys, size_t count) {
    constexpr float kFar = std::numeric_limits<float>::max();
    Float4 least0 = {kFar, kFar, kFar, kFar}, least1 = least0;
    for (size_t i = 0; i < count; i += 8) {
        const Float4 dx0 = px - Load4(xs + i), dy0 = py - Load4(ys + i);
        const Float4 dx1 = px - Load4(xs + i + 4), dy1 = py - Load4(ys + i + 4);
        const Float4 d0 = dx0 * dx0 + dy0 * dy0, d1 = dx1 * dx1 + dy1 * dy1;
        least0 = d0 < least0 ? d0 : least0;
        least1 = d1 < least1 ? d1 : least1;
    }
    least0 = least1 < least0 ? least1 : least0;
    return std::min({least0[0], least0[1], least0[2], least0[3]});
}

// Enemies scanned between looks at the least so far.
constexpr size_t kBlock = 32;

// Whether a reach covers twice the distance whose square is given.
bool Covers(float reach, float squared) {
    const float distance = std::sqrt(squared);
    return reach >= distance + distance;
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

bool EnemySearch::EnemyWithin(eng::Vec2 myPos, float reach) const {
    // The nearest distance's running value starts at 0, and a held 0 means "no candidate yet":
    // an enemy standing exactly on the point hands over to the next distance as it is, so the
    // nearest is the least distance after the last enemy on the point (0 when that one is last).
    // Scanned from the end, the least so far can only fall to that value: once it is within
    // reach, the nearest is too. Squared distances order as the distances; sqrt and doubling
    // keep that order, so the answer is the one the whole scan would give.
    const BattleEnemyField::Positions& positions = battleEnemyField->EnemyPositions();
    const float* xs = positions.x.data();
    const float* ys = positions.y.data();
    const size_t count = positions.x.size();
    const Float4 px = {myPos.x, myPos.x, myPos.x, myPos.x}, py = {myPos.y, myPos.y, myPos.y, myPos.y};
    float least = std::numeric_limits<float>::max();
    size_t end = count;
    while (end > 0) {
        const size_t begin = end >= kBlock ? end - kBlock : end % 8 == 0 ? 0 : end - end % 8;
        float block = std::numeric_limits<float>::max();
        if ((end - begin) % 8 == 0) {
            block = LeastOfEights(px, py, xs + begin, ys + begin, end - begin);
        } else {
            for (size_t i = begin; i < end; ++i) block = std::min(block, SquaredDistance(myPos, xs[i], ys[i]));
        }
        if (block == 0) {
            // Rare: someone stands on the point. The least after the last such one decides.
            for (size_t i = end; i > begin; --i) {
                const float d = SquaredDistance(myPos, xs[i - 1], ys[i - 1]);
                if (d == 0) return Covers(reach, i == count ? 0 : least);
                least = std::min(least, d);
            }
        }
        least = std::min(least, block);
        if (Covers(reach, least)) return true;
        end = begin;
    }
    return count == 0 ? reach >= 0 : Covers(reach, least);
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
