/*
 * Places enemies by hand in a quiet battle and checks their walking, slowing, dying, payout and
 * hit point bar. Walking tests start from Walker and let app time pass, comparing positions with
 * the points of the road; the first leg runs towards smaller y, so distance is start minus
 * current. Damage is settled within its call, so the tests of death and payout need no frames. The
 * bar is checked by drawing into a renderer that merely collects rectangles.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/BattleHeaderPanel.h"
#include "engine/Renderer.h"

namespace {

// Keeps the rects of the pictures drawn.
class SpriteRects final : public eng::Renderer {
public:
    // Kept in drawing order, which is how a test tells the enemy's picture, drawn first, from the
    // bar parts after it.
    std::vector<eng::Rect> rects;
    void DrawSprite(const eng::Sprite&, const eng::SpriteDraw& draw) override { rects.push_back(draw.dst); }
    void DrawText(std::string_view, const eng::TextDraw&) override {}
    // Filled areas are kept along with sprites, so a part drawn as a plain colour is checked as
    // well.
    void FillRect(eng::Rect rect, eng::Color) override { rects.push_back(rect); }
    eng::Vec2 MeasureText(std::string_view, float, float) override { return {}; }
    void PushClip(eng::Rect) override {}
    void PopClip() override {}
};

class EnemyTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        OpenQuietBattle();
    }
    // A walking enemy of speed 10 at the spawn point.
    BattleEnemy& Walker() {
        BattleEnemy& enemy = PlaceEnemy(Point(0));
        // With no stop time left, the distance walked depends on elapsed time and speed alone.
        enemy.moveStopTimer = 0;
        enemy.bcs.speed = 10;
        return enemy;
    }
    eng::Vec2 Point(int i) { return Enemies().enemyPositionList[i]->position; }
};

TEST_F(EnemyTest, WalksFiveUnitsASecondPerPointOfSpeed) {
    BattleEnemy& enemy = Walker();
    app_.Seconds(2);
    // 10 speed times 5 units times 2 seconds gives 100 units on the road, while totalMoveDistance
    // leaves out the factor of 5 and comes to 20.
    EXPECT_NEAR(Point(0).y - enemy.position.y, 100, 0.01f);
    EXPECT_NEAR(enemy.totalMoveDistance, 20, 0.001f);
}

TEST_F(EnemyTest, SlowedAtThreeTenthsStoppedNotAtAll) {
    BattleEnemy& slowed = Walker();
    slowed.SetSlowSpeed(10);
    BattleEnemy& stopped = Walker();
    stopped.SetStopSpeed(10);
    // A stop and a slow at once: the stop wins, and the enemy does not creep on at the slowed
    // pace.
    stopped.SetSlowSpeed(10);
    app_.Seconds(2);
    // 100 units in two seconds at full speed, times 0.3.
    EXPECT_NEAR(Point(0).y - slowed.position.y, 30, 0.01f);
    EXPECT_EQ(stopped.position, Point(0));
    EXPECT_EQ(stopped.totalMoveDistance, 0);
    EXPECT_NEAR(stopped.slowTimer, 8, 0.001f);  // a stopped enemy uses up its slow too
}

TEST_F(EnemyTest, SlowsAddUp) {
    BattleEnemy& enemy = Walker();
    enemy.SetSlowSpeed(2.5f);
    app_.Seconds(1);
    enemy.SetSlowSpeed(2.5f);
    // 2.5 less the second that passed leaves 1.5, and the new 2.5 goes on top. Replacing the timer
    // would give 2.5.
    EXPECT_NEAR(enemy.slowTimer, 4, 0.001f);
}

TEST_F(EnemyTest, LegEndsSnapToTheCorners) {
    BattleEnemy& enemy = Walker();
    enemy.bcs.speed = 100;  // 500 units a second
    int corners = 0;
    // The frame limit makes an enemy that fails to turn end in a wrong corner count rather than an
    // endless loop.
    for (int frame = 0; frame < 400 && corners < 2; ++frame) {
        const int leg = enemy.moveCount;
        app_.Frames(1);
        if (enemy.moveCount != leg) {
            // moveCount is the index of the point last reached. In the frame it changes, the enemy
            // stands exactly on that point, with no overshoot carried into the next leg.
            EXPECT_EQ(enemy.position, Point(enemy.moveCount));
            ++corners;
        }
    }
    EXPECT_EQ(corners, 2);
}

TEST_F(EnemyTest, APushedBackEnemyStartsOverAndSortsLast) {
    BattleEnemy& enemy = Walker();
    app_.Seconds(3);
    // Set after the walk, so the full 2 seconds are still there when the enemy is pushed back; the
    // push must leave them alone.
    enemy.SetSlowSpeed(2);
    // Place, leg and distance go back together. The distance is the key that lead sorting uses, so
    // at 0 the enemy ranks behind those that have walked.
    enemy.ReturnPosition();
    EXPECT_EQ(enemy.position, Point(0));
    EXPECT_EQ(enemy.totalMoveDistance, 0);
    EXPECT_EQ(enemy.moveCount, 0);
    EXPECT_FLOAT_EQ(enemy.slowTimer, 2);
}

TEST_F(EnemyTest, AnEnemyDiesOnceHoweverManyHitsLand) {
    BattleEnemy& enemy = PlaceEnemy({0, 0}, 100, 60);
    BattleResultPanel& result = *panel->battleResultPanel;
    // 50 more than it has, so the bar has to stop at 0 instead of going negative.
    enemy.Damage(enemy.bcs.nowHp + 50);
    // Further hits on a dead enemy must not pay again: gold stays at 1 and experience at 60 / 30 +
    // 5 = 7.
    enemy.Damage(10);
    enemy.Damage(10);
    EXPECT_EQ(enemy.hpBarTransform.scale.x, 0);
    EXPECT_EQ(result.getGold, 1);
    EXPECT_EQ(result.getExpMeet, 60 / 30 + 5);
    EXPECT_TRUE(Enemies().battleEnemieList.empty());
}

TEST_F(EnemyTest, TheBarShowsTheRemainingRateInTheAttributesColour) {
    BattleEnemy& enemy = PlaceEnemy({0, 0}, 102, 1);  // a water enemy
    enemy.bcs.nowHp = enemy.bcs.maxHp = 200;
    enemy.Damage(50);
    EXPECT_FLOAT_EQ(enemy.hpBarTransform.scale.x, 0.75f);
    EXPECT_EQ(enemy.hpBarTransform.color, BattleActiveAction::ATTRIBUTE_COLOR_LIST[Row(102).Attribute]);
}

struct ExpCase {
    int level;
    int exp;
};

TEST_F(EnemyTest, AKillPaysExperienceByLevel) {
    // 5 plus the level divided by 30 in whole numbers: 29 still gives 5, 30 gives 6 and 300 gives
    // 15.
    const ExpCase cases[] = {{0, 5}, {29, 5}, {30, 6}, {300, 15}};
    for (const auto& c : cases) {
        // The panel adds up experience over kills, so it is cleared to read one kill at a time.
        panel->battleResultPanel->getExpMeet = 0;
        BattleEnemy& enemy = PlaceEnemy({0, 0}, 100, c.level);
        enemy.Damage(enemy.bcs.nowHp);
        EXPECT_EQ(panel->battleResultPanel->getExpMeet, c.exp) << c.level;
    }
}

TEST_F(EnemyTest, HitPointBarsNeverLieUnderTheHeader) {
    struct BarCase {
        int point;  // of the road: 0 the start, 1 and 2 the top leg's ends
        bool boss;
        bool above;  // the bar floats over the head rather than hanging under the feet
    };
    const BarCase kCases[] = {{0, false, true}, {0, true, true}, {1, false, false}, {2, true, false}};
    // Screen y grows downwards here, so a rectangle is clear of the header when its top is at this
    // value or more.
    const float header = panel->battleHeaderPanel->BottomEdge();
    for (const auto& c : kCases) {
        BattleEnemy& enemy = PlaceEnemy(Point(c.point), 100, 1, c.boss);
        SpriteRects drawn;
        enemy.Draw(drawn);
        ASSERT_GE(drawn.rects.size(), 3u);  // the picture, then the bar and its emblem
        const float picture = drawn.rects[0].Center().y;
        // Index 0 is the picture itself, which may reach under the header; the limit is checked
        // for what follows it.
        for (size_t i = 1; i < drawn.rects.size(); ++i) {
            EXPECT_GE(drawn.rects[i].y, header) << "point " << c.point << " boss " << c.boss;
            EXPECT_EQ(drawn.rects[i].Center().y < picture, c.above) << "point " << c.point << " boss " << c.boss;
        }
        enemy.Destroy();
    }
}

}  // namespace
