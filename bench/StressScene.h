#pragma once
// The crowded battle the benchmarks play and draw: 20 units, 300 walking enemies, 500 bullets
// in flight and the damage numbers they raise.

#include <memory>
#include <random>
#include <vector>

#include "battle/BattleCharacter.h"
#include "battle/BattleCharacterField.h"
#include "battle/BattleEnemy.h"
#include "battle/BattleEnemyField.h"
#include "battle/BattleHeaderPanel.h"
#include "battle/BattleLayout.h"
#include "battle/BattlePanel.h"
#include "battle/StandaloneBattleContext.h"
#include "combat/BattleActiveAction.h"
#include "combat/Bullet.h"
#include "combat/BulletPool.h"
#include "combat/DamageTextPool.h"
#include "data/MapMaster.h"
#include "engine/App.h"

namespace {

constexpr int kUnits = 20;
constexpr int kEnemies = 300;
constexpr int kBullets = 500;
constexpr float kDt = 1.0f / 36;

// A point `along` layout units down the road.
eng::Vec2 RoadPoint(const std::vector<eng::Vec2>& road, float along) {
    for (int leg = 0; leg < 3; ++leg) {
        const float length = eng::Vec2::Distance(road[leg], road[leg + 1]);
        if (along <= length) return road[leg] + (road[leg + 1] - road[leg]) * (along / length);
        along -= length;
    }
    return road[3];
}

// The game's road with a field of twenty slots, four columns between its legs.
BattleLayout TwentySlots() {
    BattleLayout layout = BattleLayout::Load();
    layout.battleCharacters.clear();
    for (float y : {-690.0f, -480.0f, -270.0f, -60.0f, 150.0f}) {
        for (float x : {-318.0f, -106.0f, 106.0f, 318.0f}) layout.battleCharacters.push_back({x, y});
    }
    layout.bulletPool.maxCount = kBullets + 100;
    return layout;
}

// The crowded battle, kept crowded: enemies that near the goal walk again from the start,
// and the bullets are topped up to 500 after every frame.
class StressScene {
public:
    explicit StressScene(eng::App& app) : app_(app) {
        auto context = std::make_unique<StandaloneBattleContext>();
        context->SelectStage(0, 0);
        context->mapTable.masters = {std::make_shared<MapMaster>()};
        context->mapTable.masters[0]->StartTime = 1e9f;
        holder_ = app_.Root().Add<eng::Node>("stress");
        panel_ = StandaloneBattleContext::CreateBattle(*holder_, std::move(context), TwentySlots());
        app_.RunFrames(1);
        panel_->PanelInit(0);
        panel_->battleHeaderPanel->nowLife = 1 << 30;
        BattleCharacterField& field = *panel_->battleCharacterField;
        for (int i = 0; i < kUnits; ++i) field.CreateCharacter(i % 10, i);
        BattleEnemyField& enemies = *panel_->battleEnemyField;
        for (const auto& p : enemies.enemyPositionList) road_.push_back(p->position);
        std::mt19937 rng(5);
        for (int i = 0; i < kEnemies; ++i) {
            auto* enemy = static_cast<BattleEnemy*>(enemies.enemyTemplate->Clone(enemies.enemyParent.get()));
            enemy->MugenInit(100 + i % 40, 10, false);
            enemy->bcs.nowHp = enemy->bcs.maxHp = 1 << 30;
            PlaceAlong(*enemy, std::uniform_real_distribution<float>(0, 2400)(rng));
            enemies.battleEnemieList.emplace_back(enemy);
        }
        field.bulletPool->maxCount = kBullets + 100;
        TopUp();
        app_.RunFrames(2);
    }
    ~StressScene() {
        holder_->Destroy();
        app_.RunFrames(1);
    }

    void Frame() { app_.Frame(); }

    // As many numbers as the plain pool can show at once.
    size_t NumberCap() const { return static_cast<size_t>(panel_->battleEnemyField->damageTextPool->maxCount); }

    int NumbersShown() const {
        int shown = 0;
        const BattleEnemyField& enemies = *panel_->battleEnemyField;
        for (const auto* pool : {enemies.damageTextPool.get(), enemies.damageTextPool_Critical.get()}) {
            for (const auto& number : pool->Children()) shown += number->ActiveSelf();
        }
        return shown;
    }

    void TopUp() {
        auto& enemies = panel_->battleEnemyField->battleEnemieList;
        for (auto& ref : enemies) {
            if (ref->moveCount == 2 && ref->position.y > road_[3].y - 150) ref->ReturnPosition();
        }
        BattleActiveAction& table = *panel_->battleActiveAction;
        auto& slots = panel_->battleCharacterField->battleCharacters;
        // Every bullet here is taken from the pool and goes back by hiding, so the pool's
        // count of flights is the count of its active children.
        const int inFlight = static_cast<int>(panel_->battleCharacterField->bulletPool->InFlight());
        for (int i = inFlight; i < kBullets; ++i) {
            Bullet* bullet = table.CreateBullet();
            if (!bullet) break;
            BattleCharacter& shooter = *slots[i % kUnits];
            bullet->position = shooter.position;
            bullet->ContentInit(shooter, *enemies[(i * 7) % enemies.size()],
                                {&table, &BattleActiveAction::NormalAtkCallback});
        }
    }

private:
    void PlaceAlong(BattleEnemy& enemy, float along) {
        enemy.position = RoadPoint(road_, along);
        const float leg0 = eng::Vec2::Distance(road_[0], road_[1]);
        const float leg1 = eng::Vec2::Distance(road_[1], road_[2]);
        enemy.moveCount = along < leg0 ? 0 : along < leg0 + leg1 ? 1 : 2;
    }

    eng::App& app_;
    eng::Node* holder_ = nullptr;
    BattlePanel* panel_ = nullptr;
    std::vector<eng::Vec2> road_;
};

}  // namespace
