#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/BattleCharacter.h"
#include "battle/BattleCharacterField.h"
#include "battle/BattleCreateButtonParent.h"
#include "battle/BattleEnemy.h"
#include "battle/BattleEnemyField.h"
#include "battle/BattlePanel.h"
#include "battle/BattleResultPanel.h"
#include "battle/StandaloneBattleContext.h"
#include "combat/BattleActiveAction.h"
#include "combat/BattleCharacterStatus.h"
#include "combat/Bullet.h"
#include "combat/BulletPool.h"
#include "combat/DamageTextPool.h"
#include "combat/Pool.h"
#include "data/CharacterMaster.h"
#include "data/MapMaster.h"
#include "data/SaveData.h"
#include "engine/App.h"
#include "engine/Clock.h"
#include "support/TestApp.h"

// A battle screen on its own, with the shipped tables and a new player's record, and helpers to
// put units and enemies exactly where a case needs them.
class BattleFixture : public ::testing::Test {
protected:
    explicit BattleFixture(int language = 10) : app_(OptionsFor(language)) {}
    static TestApp::Options OptionsFor(int language) {
        TestApp::Options options;
        options.language = language;
        return options;
    }

    void SetUp() override {
        auto context = std::make_unique<StandaloneBattleContext>();
        context->SelectStage(0, 0);
        ctx = context.get();
        panel = StandaloneBattleContext::CreateBattle(app_.root(), std::move(context), FieldOfTwenty());
        app_.Frames(1);
    }

    // The game's road with a field the cases know: four columns of five slots, 213 and 210
    // layout units apart, the outer columns 110 units from the side legs.
    static BattleLayout FieldOfTwenty() {
        BattleLayout layout = BattleLayout::Load();
        layout.battleCharacters.clear();
        for (float y : {-690.0f, -480.0f, -270.0f, -60.0f, 150.0f}) {
            for (float x : {-318.0f, -106.0f, 106.0f, 318.0f}) layout.battleCharacters.push_back({x, y});
        }
        return layout;
    }

    eng::App& App() { return app_.app(); }
    // The record the battle plays with; the stored one is never touched.
    SaveData& Save() { return ctx->record; }
    BattleModifiers& Modifiers() { return panel->modifiers; }
    eng::TimeSource& Clock() { return *panel->BattleClock(); }
    BattleCharacterField& Field() { return *panel->battleCharacterField; }
    BattleEnemyField& Enemies() { return *panel->battleEnemyField; }
    BattleCreateButtonParent& Bar() { return *panel->battleCreateButtonParent; }
    BattleCharacter& Slot(int i) { return *Field().battleCharacters.at(i); }
    CharacterMaster& Row(int i) { return *ctx->characterTable.masters.at(i); }

    // Replaces the stage's rows; a row far in the future keeps the stage from being complete.
    void SetRows(std::vector<MapMaster> rows) {
        ctx->mapTable.masters.clear();
        for (auto& row : rows) ctx->mapTable.masters.push_back(std::make_shared<MapMaster>(row));
    }
    static MapMaster Row(int stage, int character, int level, int amount, float start, float interval, int boss = 0) {
        MapMaster row;
        row.StageNumber = stage;
        row.CharacterNumber = character;
        row.Level = level;
        row.Amount = amount;
        row.StartTime = start;
        row.Interval = interval;
        row.Boss = boss;
        return row;
    }
    // Opens a battle whose stage never completes by itself.
    void OpenQuietBattle() {
        SetRows({Row(0, 100, 1, 1, 100000, 1)});
        panel->PanelInit(0);
    }

    // A unit of character `saveNum` on a slot, as a summon would place it.
    BattleCharacter& PlaceUnit(int slot, int saveNum) {
        Field().CreateCharacter(saveNum, slot);
        return Slot(slot);
    }
    // An enemy standing still at a field position.
    BattleEnemy& PlaceEnemy(eng::Vec2 where, int character = 100, int level = 1, bool boss = false) {
        auto* enemy = static_cast<BattleEnemy*>(Enemies().enemyTemplate->Clone(Enemies().enemyParent.get()));
        enemy->MugenInit(character, level, boss);
        enemy->position = where;
        enemy->SetStopSpeed(1e9f);
        Enemies().battleEnemieList.emplace_back(enemy);
        return *enemy;
    }

    // The bullets now in flight.
    std::vector<Bullet*> Bullets() {
        std::vector<Bullet*> out;
        for (auto& ref : Field().bulletPool->pooledObjectList) {
            if (ref && ref->ActiveSelf()) out.push_back(ref.get());
        }
        return out;
    }
    void ClearBullets() {
        for (Bullet* b : Bullets()) b->SetActive(false);
    }
    int ActiveNumbers(DamageTextPool& pool) {
        int n = 0;
        for (auto& ref : pool.pooledObjectList) n += ref && ref->ActiveSelf() ? 1 : 0;
        return n;
    }
    HitOperation Hit(HitOperation::Operation op) { return {panel->battleActiveAction, op}; }

    TestApp app_;
    StandaloneBattleContext* ctx = nullptr;
    BattlePanel* panel = nullptr;
};
