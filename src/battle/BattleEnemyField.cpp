/*
 * Creates a battle's enemies over game time and keeps the list of those still on the road. Build
 * sets up the road, the templates and the effect pools; then either CreateEnemy starts one routine
 * per map row, or CreateMugenEnemy starts a single endless routine. Both clone enemies under
 * enemyParent and enter them in battleEnemieList, from which RemoveEnemy takes them when they die
 * or reach the goal. That list, together with createList and createdCount, answers whether a stage
 * is over. FieldInit stops the routines and empties the field for another start.
 */
#include "battle/BattleEnemyField.h"

#include <algorithm>

#include "app/Ui.h"
#include "battle/BattleContext.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEnemy.h"
#include "battle/BattleLayout.h"
#include "battle/BattleSounds.h"
#include "battle/EnemyFieldEvents.h"
#include "combat/DamageTextPool.h"
#include "combat/Pool.h"
#include "combat/TimedStepGroup.h"
#include "data/CharacterMaster.h"
#include "data/MapMaster.h"
#include "engine/App.h"
#include "engine/Log.h"

namespace {
// The index is the effectNum given to CreateBattleEffect; the tints below follow the same order.
const char* const kHitEffectPictures[4] = {"Effect/hit_defdown", "Effect/hit_slow", "Effect/hit_stop",
                                           "Effect/hit_pushback"};
const eng::Color kHitEffectTints[4] = {ui::palette::kLavender, ui::palette::kSky, ui::palette::kLemon,
                                       ui::palette::kMint};

// Adds the pool as a child of the parent and sets its clock and limits. It comes back without an
// objectTemplate, which the caller has to supply.
template <class P>
P* MakePool(eng::Node& parent, const char* name, const BattleLayout::PoolSettings& settings,
            std::shared_ptr<const eng::TimeSource> clock) {
    auto* pool = parent.Add<P>(name);
    pool->timeSource = std::move(clock);
    pool->maxCount = settings.maxCount;
    pool->prepareCount = settings.prepareCount;
    pool->SetInterval(settings.interval);
    return pool;
}

std::unique_ptr<DamageTextObject> NumberTemplate(bool critical) {
    auto number = std::make_unique<DamageTextObject>(critical ? "criticalNumber" : "damageNumber");
    number->spark = eng::App::Get().resources.LoadSprite(critical ? "Effect/hit_critical" : "Effect/hit");
    number->sparkSize = critical ? 260 : 120;
    eng::Text& label = *number;
    // Only critical numbers override the text style; plain ones keep the defaults of
    // DamageTextObject.
    if (critical) {
        label.fontSize = 84;
        label.color = eng::Color::Rgb(0xffd84a);
        label.outlineColor = eng::Color::Rgb(0xc23b3b);
        label.outline = 8;
    }
    return number;
}
}  // namespace

BattleEnemyField::BattleEnemyField(Services services) : eng::Node("BattleEnemyField"), services_(std::move(services)) {}

// Defined here because the header only forward-declares BattleEnemy and BattleEffect, and their
// unique_ptr members need the complete types to be destroyed.
BattleEnemyField::~BattleEnemyField() = default;

eng::WaitAwaiter BattleEnemyField::Wait(float seconds) const { return eng::Wait(seconds, services_.clock); }

std::shared_ptr<CharacterMaster> BattleEnemyField::CharacterRow(int charaNumber) const {
    return services_.context->Characters().at(charaNumber)->CopyCSVData();
}

void BattleEnemyField::Build(const BattleLayout& layout) {
    const auto& road = layout.enemyPositionList;
    for (int i = 0; i < 4; ++i) {
        auto* point = Add<eng::Node>("enemyPosition" + std::to_string(i));
        point->position = road[i];
        enemyPositionList[i] = point;
    }
    const auto& clock = services_.clock;
    // Order of creation matters for drawing: the enemies come first, then the death effects, then
    // the hit effects above them.
    auto* walkers = Add<TimedStepGroup<BattleEnemy>>("enemyParent");
    walkers->timeSource = clock;
    enemyParent = walkers;
    // Kept outside the node tree and never set up itself; SpawnEnemy clones it.
    enemyTemplate = std::make_unique<BattleEnemy>(RefAs<BattleEnemyField>());
    auto* deathPool = MakePool<Pool>(*this, "enemyDeathEffectPool", layout.enemyDeathEffectPool, clock);
    auto death = std::make_unique<BattleEffect>("deathEffect", 0.45f, BattleEffect::End::Close);
    death->timeSource = clock;
    death->fromScale = 0.5f;
    death->toScale = 1.5f;
    ui::Picture(death.get(), "burst", "Effect/death", {170, 170}, {}, eng::Color::White().WithAlpha(0.8f));
    deathPool->objectTemplate = std::move(death);
    enemyDeathEffectPool = deathPool;
    battleEffectParent = Add<eng::Node>("battleEffectParent");
    for (int i = 0; i < 4; ++i) {
        // These four are templates as well, owned by battleEffectList; what appears on the field
        // is a clone under battleEffectParent.
        auto effect = std::make_unique<BattleEffect>("battleEffect" + std::to_string(i), 0.6f);
        effect->timeSource = clock;
        ui::Picture(effect.get(), "picture", kHitEffectPictures[i], {150, 150}, {}, kHitEffectTints[i].WithAlpha(0.7f));
        battleEffectList[i] = std::move(effect);
    }
}

void BattleEnemyField::BuildNumberPools(const BattleLayout& layout) {
    const auto& clock = services_.clock;
    auto* plain = MakePool<DamageTextPool>(*this, "damageTextPool", layout.damageTextPool, clock);
    plain->objectTemplate = NumberTemplate(false);
    damageTextPool = plain;
    auto* critical = MakePool<DamageTextPool>(*this, "damageTextPool_Critical", layout.damageTextPool_Critical, clock);
    critical->objectTemplate = NumberTemplate(true);
    damageTextPool_Critical = critical;
}

void BattleEnemyField::FieldInit() {
    // Stopped first, so that no routine of the previous run can spawn into the emptied field or
    // raise createdCount.
    StopAllRoutines();
    // The enemies go without RemoveEnemy or Death, so clearing the field counts no kills and
    // raises no events.
    battleEnemieList = {};
    // Without a list CheckAllEnemyCreated is false, so an empty field between stages does not pass
    // for a cleared one.
    createList.reset();
    MarkPositionsChanged();
    for (eng::Node* holder : {enemyParent.get(), static_cast<eng::Node*>(damageTextPool.get()),
                              static_cast<eng::Node*>(damageTextPool_Critical.get())}) {
        // The number pools are made by BuildNumberPools, separately from Build, and may not exist
        // yet.
        if (!holder) continue;
        for (const auto& child : holder->Children()) child->Destroy();
    }
}

void BattleEnemyField::CreateEnemy(int stageNum) {
    // Engages an empty list even if no row matches. Such a stage counts as fully created at once,
    // with progress 1.
    createList.emplace();
    createdCount = 0;
    for (const auto& row : services_.context->MapRows()) {
        if (row->StageNumber == stageNum) createList->push_back(row);
    }
    // Has to precede the routines: ContentInit sizes the enemies by this average.
    CalcAverageLevel();
    // All rows start together and each waits for its own StartTime, so their enemies may overlap
    // on the road.
    for (size_t i = 0; i < createList->size(); ++i) StartRoutine(EnemyCreate(static_cast<int>(i)));
}

// Averages over rows, not enemies, leaving bosses out and rounding down: levels 10 and 15 beside a
// boss of 50 give 25 / 2 = 12. A stage with bosses alone takes its first row's level.
void BattleEnemyField::CalcAverageLevel() {
    if (!createList || createList->empty()) {
        stageEnemyAverageLevel = 0;
        return;
    }
    int sum = 0;
    int count = 0;
    for (const auto& row : *createList) {
        if (row->Boss != 0) continue;
        sum += row->Level;
        count += 1;
    }
    stageEnemyAverageLevel = count > 0 ? sum / count : createList->front()->Level;
}

// The clone belongs to enemyParent. The caller still has to initialise it and enter it in
// battleEnemieList.
BattleEnemy& BattleEnemyField::SpawnEnemy() {
    auto* enemy = static_cast<BattleEnemy*>(enemyTemplate->Clone(enemyParent.get()));
    return *enemy;
}

// Callers await this, so the boss is held back 4 seconds: 3 without music, then 1 with the new
// track.
eng::Routine BattleEnemyField::BossWarning() {
    BattleSounds& sounds = Sounds();
    sounds.StopBGM();
    sounds.PlayLongSE(4);
    Events().BossWarning();
    co_await Wait(3);
    sounds.PlayBGM(2);
    co_await Wait(1);
}

eng::Routine BattleEnemyField::EnemyCreate(int num) {
    // Holds its own share of the row, so the routine does not depend on createList after this
    // line.
    const std::shared_ptr<MapMaster> row = createList->at(num);
    co_await Wait(row->StartTime);
    if (row->Boss == 1) co_await BossWarning();
    for (int i = 0; i < row->Amount; ++i) {
        // The interval also precedes the first enemy: StartTime 10, Interval 2 and Amount 3 spawn
        // at 12, 14 and 16 seconds. A boss row adds the 4 seconds of the warning.
        co_await Wait(row->Interval);
        BattleEnemy& enemy = SpawnEnemy();
        enemy.ContentInit(*row);
        // No wait lies between initialising and listing the enemy. ContentInit has already marked
        // the positions, so the next read includes it.
        battleEnemieList.emplace_back(&enemy);
    }
    // Counts finished rows, not enemies, and only once the row's last enemy is listed; a stage can
    // therefore not look cleared with enemies still to come.
    createdCount += 1;
}

void BattleEnemyField::CreateMugenEnemy() { StartRoutine(EnemyMugenCreate()); }

// One infinite stage: twenty enemies 1.5 seconds apart, a boss 39 seconds after the first of them,
// and five more from 7 seconds after the boss.
eng::Routine BattleEnemyField::MugenStage(int s) {
    const int rows = static_cast<int>(services_.context->Characters().size());
    // Stage 1 gives level 14, stage 2 gives 36 and stage 10 gives 500.
    const int level = (4 * s + 10) * s;
    // Cycles through the rows from 100 on: with 130 rows, stage 1 uses 101, stage 29 uses 129 and
    // stage 30 uses 100 again. It needs more than 100 rows, which EnemyMugenCreate checks
    // beforehand.
    const int character = 100 + s % (rows - 100);
    auto spawn = [this, character](int enemyLevel, bool boss) {
        BattleEnemy& enemy = SpawnEnemy();
        enemy.MugenInit(character, enemyLevel, boss);
        battleEnemieList.emplace_back(&enemy);
        // Counts single enemies here, unlike the map stages, where it counts rows.
        createdCount += 1;
    };
    for (int i = 0; i < 20; ++i) {
        spawn(level, false);
        co_await Wait(1.5f);
    }
    co_await Wait(5);
    co_await BossWarning();
    spawn(30 * level, true);
    co_await Wait(7);
    for (int i = 0; i < 5; ++i) {
        spawn(level, false);
        co_await Wait(3);
    }
    auto cleared = [this] { return CheckMugenEnemyDestroyed(); };
    // The stage ends when the list is empty, whether the enemies were killed or reached the goal.
    co_await eng::Until(cleared);
}

eng::Routine BattleEnemyField::EnemyMugenCreate() {
    BattleContext& context = *services_.context;
    EnemyFieldEvents& events = Events();
    events.MugenStageReached(0);
    if (context.Characters().size() <= 100) {
        eng::Log::Error("the infinite mode needs enemy rows from position 100 of the character table");
        co_return;
    }
    co_await Wait(7);
    // Stages start at 1, as stage 0 would give enemies of level 0.
    int s = std::max(1, context.StartMugenStage());
    events.MugenStageReached(s);
    // Has no exit of its own; StopAllRoutines in FieldInit ends it.
    for (;;) {
        events.MugenStageBegins(s);
        co_await Wait(5);
        co_await MugenStage(s);
        Sounds().PlayBGM(4);
        events.MugenStageCleared(s);
        s += 1;
        // The new number is announced before the 10-second pause, while MugenStageBegins follows
        // after it. With the 5 seconds after that, the next enemy comes 15 seconds after the
        // clear.
        events.MugenStageReached(s);
        co_await Wait(10);
    }
}

bool BattleEnemyField::CheckAllEnemyCreated() const {
    return createList && createdCount >= static_cast<int>(createList->size());
}

bool BattleEnemyField::CheckAllEnemyDestroyed() const { return CheckAllEnemyCreated() && battleEnemieList.empty(); }

float BattleEnemyField::GetWaveProgress() const {
    // -1 means there are no stage rows to measure, as in an infinite run. Otherwise it is the
    // share of finished rows: 1 of 4 gives 0.25.
    if (!createList) return -1;
    if (createList->empty()) return 1;
    return static_cast<float>(createdCount) / static_cast<float>(createList->size());
}

void BattleEnemyField::CreateBattleEffect(int effectNum, eng::Vec2 pos) {
    StartRoutine(CreateBattleEffectCor(effectNum, pos));
}

eng::Routine BattleEnemyField::CreateBattleEffectCor(int effectNum, eng::Vec2 pos) {
    // A clone per hit lets several effects of one kind show at once. The number must be 0 to 3, as
    // at() throws beyond that.
    eng::Node* effect = battleEffectList.at(effectNum)->Clone(battleEffectParent.get());
    effect->position = pos;
    co_await eng::NextFrame();
}

void BattleEnemyField::RemoveEnemy(const BattleEnemy& enemy) {
    // Matches by address and keeps the order of the rest; an enemy that is not listed changes
    // nothing.
    std::erase_if(battleEnemieList, [&enemy](const eng::Ref<BattleEnemy>& e) { return e.get() == &enemy; });
    MarkPositionsChanged();
}

const BattleEnemyField::Positions& BattleEnemyField::EnemyPositions() {
    const uint64_t frame = eng::App::Get().clock.frameCount;
    // Rebuilt on the first call of a frame and again after any mark within it; other calls return
    // the stored arrays. The result is a reference to shared storage, so a later rebuild
    // overwrites what the caller holds.
    if (positionsChanged_ || frame != positionsFrame_) {
        positions_.x.clear();
        positions_.y.clear();
        for (const auto& ref : battleEnemieList) {
            // References that no longer lead to an enemy are skipped, so an index here need not
            // match the one in battleEnemieList.
            if (const BattleEnemy* enemy = ref.get()) {
                positions_.x.push_back(enemy->position.x);
                positions_.y.push_back(enemy->position.y);
            }
        }
        positionsFrame_ = frame;
        positionsChanged_ = false;
    }
    return positions_;
}
