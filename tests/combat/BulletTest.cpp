#include <gtest/gtest.h>

#include "battle/BattleFixture.h"

namespace {

class BulletTest : public BattleFixture {
protected:
    // A bullet launched from slot 0's unit at an enemy `distance` layout units to its right.
    struct Shot {
        Bullet* bullet;
        BattleEnemy* enemy;
    };
    Shot Launch(float distance) {
        BattleCharacter& shooter = PlaceUnit(0, 0);
        BattleEnemy& enemy = PlaceEnemy(shooter.position + eng::Vec2{distance, 0}, 100, 200);
        Bullet* bullet = panel->battleActiveAction->CreateBullet();
        bullet->position = shooter.position;
        bullet->ContentInit(shooter, enemy, Hit(&BattleActiveAction::NormalAtkCallback));
        return {bullet, &enemy};
    }
    // The update on which the bullet hit, counting frames from the launch; 0 if it did not.
    int UpdatesUntilHit(const Shot& shot, int limit = 200) {
        const int hp = shot.enemy->bcs.nowHp;
        for (int update = 1; update <= limit; ++update) {
            app_.Frames(1);
            if (shot.enemy->bcs.nowHp != hp) return update;
        }
        return 0;
    }
};

struct FlightCase {
    float distance;
    int speed;
    int hitUpdate;
};

TEST_F(BulletTest, HitsOnTheUpdateItsFlightTimeGives) {
    // 600 units a second at 36 frames a second; the distance test comes before the move.
    const FlightCase cases[] = {{20, 1, 1}, {610, 1, 36}, {610, 2, 19}, {610, 4, 10}};
    for (const auto& c : cases) {
        Save().gameTimeScale = c.speed;
        OpenQuietBattle();
        EXPECT_EQ(UpdatesUntilHit(Launch(c.distance)), c.hitUpdate) << c.distance << " at x" << c.speed;
        panel->BattleClose();
    }
}

TEST_F(BulletTest, InFlightCountsTheBulletsNotYetBack) {
    OpenQuietBattle();
    Launch(20);
    Launch(610);
    BulletPool& pool = *Field().bulletPool;
    EXPECT_EQ(pool.InFlight(), 2u);
    app_.Frames(1);  // the near one hits
    EXPECT_EQ(pool.InFlight(), 1u);
    Bullets()[0]->SetActive(false);
    EXPECT_EQ(pool.InFlight(), 0u);
    panel->battleActiveAction->CreateBullet();
    EXPECT_EQ(pool.InFlight(), 1u);
}

TEST_F(BulletTest, AFlightKeepsGoingWhenIdleBulletsBeforeItAreTrimmed) {
    OpenQuietBattle();
    Launch(20);
    Shot far = Launch(610);
    app_.Frames(1);  // the near one hits and goes idle
    Field().bulletPool->RemoveObject(0);
    EXPECT_EQ(Field().bulletPool->pooledObjectList.size(), 1u);
    EXPECT_EQ(Field().bulletPool->Target(*far.bullet), far.enemy);
    EXPECT_EQ(UpdatesUntilHit(far), 35);
}

TEST_F(BulletTest, StandsStillWhilePaused) {
    OpenQuietBattle();
    Shot shot = Launch(610);
    Clock().timeScale = 0;
    panel->isBattleNow = false;
    const eng::Vec2 start = shot.bullet->Place();
    app_.Frames(50);
    EXPECT_EQ(shot.bullet->Place(), start);
    EXPECT_TRUE(shot.bullet->ActiveSelf());
}

TEST_F(BulletTest, TakesTheShootersAttributeColour) {
    OpenQuietBattle();
    for (int attribute = 0; attribute < 5; ++attribute) {
        Row(0).Attribute = attribute;
        Shot shot = Launch(300);
        EXPECT_EQ(shot.bullet->color, BattleActiveAction::ATTRIBUTE_COLOR_LIST[attribute]);
        Slot(0).CharacterEmptyInit();
    }
}

TEST_F(BulletTest, AGoneTargetLeavesNoDamage) {
    OpenQuietBattle();
    // Seen in flight, then gone: the bullet ends at the last point it saw.
    Shot seen = Launch(400);
    app_.Frames(5);
    const eng::Vec2 lastSeen = seen.enemy->position;
    seen.enemy->Destroy();
    app_.Frames(60);
    EXPECT_FALSE(seen.bullet->ActiveSelf());
    EXPECT_LE(eng::Vec2::Distance(seen.bullet->position, lastSeen), Bullet::kHitRadius);
    EXPECT_EQ(ActiveNumbers(*Enemies().damageTextPool) + ActiveNumbers(*Enemies().damageTextPool_Critical), 0);

    // Gone before the bullet's first update: removed at once, where it stood.
    Slot(0).CharacterEmptyInit();
    Shot unseen = Launch(400);
    const eng::Vec2 start = unseen.bullet->position;
    unseen.enemy->SetActive(false);
    app_.Frames(1);
    EXPECT_FALSE(unseen.bullet->ActiveSelf());
    EXPECT_EQ(unseen.bullet->position, start);
}

TEST_F(BulletTest, AnEmptiedShooterSlotDealsNothing) {
    OpenQuietBattle();
    Shot shot = Launch(200);
    Slot(0).CharacterEmptyInit();
    EXPECT_EQ(UpdatesUntilHit(shot, 40), 0);
    EXPECT_FALSE(shot.bullet->ActiveSelf());
    EXPECT_EQ(ActiveNumbers(*Enemies().damageTextPool) + ActiveNumbers(*Enemies().damageTextPool_Critical), 0);
}

TEST_F(BulletTest, FollowsATargetPushedBackToTheStart) {
    OpenQuietBattle();
    Shot shot = Launch(500);
    app_.Frames(3);
    shot.enemy->ReturnPosition();
    EXPECT_GT(UpdatesUntilHit(shot), 0);
}

TEST_F(BulletTest, HitsWithTheFusedUnitOnItsSlot) {
    OpenQuietBattle();
    Shot shot = Launch(600);
    Modifiers().ADD_CRITICAL_RATE = 0;  // no criticals: the damage is attack-bound
    shot.enemy->bcs.def = 0;
    Row(0).Attribute = 1;  // water on the tree-attribute enemy: 0.5, below the enemy's hit points
    Slot(0).battleCharacterStatus->atk = 1000;
    const int hp = shot.enemy->bcs.nowHp = shot.enemy->bcs.maxHp = 100000;
    ASSERT_GT(UpdatesUntilHit(shot), 0);
    EXPECT_GE(hp - shot.enemy->bcs.nowHp, 460);
}

}  // namespace
