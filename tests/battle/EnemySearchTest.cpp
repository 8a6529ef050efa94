#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/CharacterSearch.h"
#include "battle/EnemySearch.h"

namespace {

class EnemySearchTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        OpenQuietBattle();
    }
    EnemySearch& Search() { return *panel->enemySearch; }
    // The reach that just covers the nearest enemy is `doubled`: that one and not the float below.
    void ExpectNearestAt(eng::Vec2 from, float doubled) {
        EXPECT_TRUE(Search().EnemyWithin(from, doubled));
        EXPECT_FALSE(Search().EnemyWithin(from, std::nextafter(doubled, -1.0f)));
    }
    EnemySearch::EnemyList ListOf(const std::vector<BattleEnemy*>& enemies) {
        EnemySearch::EnemyList list;
        for (auto* e : enemies) list.emplace_back(e);
        return list;
    }
};

TEST_F(EnemySearchTest, NoEnemiesMeansNoDistanceAndNoNearest) {
    EXPECT_TRUE(Search().EnemyWithin({0, 0}, 0));
    EXPECT_EQ(Search().GetNearEnemy({0, 0}, {}), nullptr);
}

TEST_F(EnemySearchTest, TheNearestDistanceIsDoubledAndTiesGoToTheEarlier) {
    BattleEnemy& a = PlaceEnemy({30, 40});
    BattleEnemy& b = PlaceEnemy({-50, 0});
    PlaceEnemy({100, 100});
    ExpectNearestAt({0, 0}, 100);
    EXPECT_EQ(Search().GetNearEnemy({0, 0}, ListOf({&a, &b})), &a);
    EXPECT_EQ(Search().GetNearEnemy({0, 0}, ListOf({&b, &a})), &b);
    // An enemy standing on the point does not hold the minimum.
    BattleEnemy& on = PlaceEnemy({0, 0});
    EXPECT_EQ(Search().GetNearEnemy({0, 0}, ListOf({&on, &b})), &b);
}

TEST_F(EnemySearchTest, AnEnemyOnThePointRestartsTheNearestDistance) {
    // A held 0 means "no candidate yet", so only the enemies after the last one standing on
    // the point count, and none after it gives 0.
    const struct {
        std::vector<eng::Vec2> enemies;
        float distance;
    } cases[] = {
        {{{0, 0}, {30, 40}}, 100},
        {{{30, 40}, {0, 0}}, 0},
        {{{3, 4}, {0, 0}, {30, 40}}, 100},
        {{{0, 0}, {0, 0}, {6, 8}, {30, 40}}, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.distance));
        for (auto& e : panel->battleEnemyField->battleEnemieList) e->Destroy();
        panel->battleEnemyField->battleEnemieList.clear();
        app_.Frames(1);
        for (eng::Vec2 p : c.enemies) PlaceEnemy(p);
        ExpectNearestAt({0, 0}, c.distance);
    }
}

TEST_F(EnemySearchTest, TheNearestIsFoundWhereverItStandsInALongList) {
    // The search runs over eight enemies at a time and the rest one by one: the nearest may
    // sit in either part, at either end.
    for (const int count : {8, 13, 21}) {
        for (const int nearest : {0, 3, 7, count - 1}) {
            SCOPED_TRACE(testing::Message() << count << " enemies, nearest at " << nearest);
            for (auto& e : panel->battleEnemyField->battleEnemieList) e->Destroy();
            panel->battleEnemyField->battleEnemieList.clear();
            app_.Frames(1);
            for (int i = 0; i < count; ++i) PlaceEnemy(i == nearest ? eng::Vec2{-30, 40} : eng::Vec2{400.0f + i, -90});
            ExpectNearestAt({0, 0}, 100);
        }
    }
}

TEST_F(EnemySearchTest, AStopEarlyScanAgreesWithTheWholeScan) {
    // The scan runs from the end and stops once the least so far is within reach: fields long
    // and short, with and without enemies on the point, at reaches around the true nearest.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> coordinate(-300, 300);
    for (const int count : {5, 40, 77}) {
        for (const bool onPoint : {false, true}) {
            for (auto& e : panel->battleEnemyField->battleEnemieList) e->Destroy();
            panel->battleEnemyField->battleEnemieList.clear();
            app_.Frames(1);
            std::vector<eng::Vec2> places;
            for (int i = 0; i < count; ++i) {
                places.push_back(onPoint && i % 9 == 4 ? eng::Vec2{} : eng::Vec2{coordinate(rng), coordinate(rng)});
                PlaceEnemy(places.back());
            }
            // The whole scan, one by one as the game once did it.
            float nearest = 0;
            for (eng::Vec2 p : places) {
                const float d = eng::Vec2::Distance({0, 0}, p);
                if (nearest == 0 || nearest > d) nearest = d;
            }
            const float doubled = 2 * nearest;
            SCOPED_TRACE(testing::Message() << count << " enemies, on the point " << onPoint);
            for (const float reach : {doubled, std::nextafter(doubled, -1.0f), doubled * 0.5f, doubled * 2, 0.0f})
                EXPECT_EQ(Search().EnemyWithin({0, 0}, reach), reach >= doubled) << reach;
        }
    }
}

TEST_F(EnemySearchTest, SortingKeysAreTruncated) {
    BattleEnemy& a = PlaceEnemy({0, 0});
    BattleEnemy& b = PlaceEnemy({0, 0});
    BattleEnemy& c = PlaceEnemy({0, 0});
    a.totalMoveDistance = 10.9f;
    b.totalMoveDistance = 10.2f;
    c.totalMoveDistance = 11.0f;
    auto list = ListOf({&a, &b, &c});
    Search().GetLeadEnemy(list);
    EXPECT_EQ(list[0].get(), &c);
    Search().GetEndEnemy(list);
    EXPECT_EQ(list[2].get(), &c);
    a.bcs.def = 0.123f;
    b.bcs.def = 0.129f;
    c.bcs.def = 0.2f;
    Search().GetMinDefEnemy(list);
    EXPECT_EQ(list[2].get(), &c);
    Search().GetMaxDefEnemy(list);
    EXPECT_EQ(list[0].get(), &c);
    a.bcs.nowHp = 5;
    b.bcs.nowHp = 7;
    c.bcs.nowHp = 6;
    Search().GetMaxHpEnemy(list);
    EXPECT_EQ(list[0].get(), &b);
    Search().GetMinHpEnemy(list);
    EXPECT_EQ(list[0].get(), &a);
}

TEST_F(EnemySearchTest, UnitsInRangeIncludeEmptySlotsAndItself) {
    Row(0).AtkRange = 2;  // 460 across: the neighbours 213 and 210 units away, not the diagonals
    PlaceUnit(5, 0);
    const auto slots = panel->characterSearch->GetHaniCharacterList(Slot(5));
    std::vector<int> indices;
    for (const auto& s : slots) indices.push_back(s->index);
    EXPECT_EQ(indices, (std::vector<int>{1, 4, 5, 6, 9}));
}

}  // namespace
