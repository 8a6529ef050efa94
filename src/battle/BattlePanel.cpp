/*
 * Builds the battle screen once, opens each battle on it and passes events between its parts. The
 * constructor wires the children in order of need: field and pools, then skills and slots, then
 * item markers, header and summon bar. Children hold the addresses of setup, modifiers and
 * isBattleNow, so PanelInit refills those members in place for each battle. During a battle the
 * enemy field reports goals, kills and stages through the event methods, which hand them on to the
 * header, the summon bar and the result panel. BattleClose clears the field and hides the screen.
 */
#include "battle/BattlePanel.h"

#include <limits>

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "battle/BattleCharacterField.h"
#include "battle/BattleContext.h"
#include "battle/BattleCreateButtonParent.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEnemyField.h"
#include "battle/BattleHeaderPanel.h"
#include "battle/BattleResultPanel.h"
#include "battle/BattleRewards.h"
#include "battle/BattleStartEffect.h"
#include "battle/BattleStopPanel.h"
#include "battle/CharacterSearch.h"
#include "battle/DragImage.h"
#include "battle/EnemySearch.h"
#include "battle/ItemManager.h"
#include "battle/ItemMessagePanel.h"
#include "battle/MugenStageTextPanel.h"
#include "battle/ObjectShake.h"
#include "battle/WarningPanel.h"
#include "combat/BattleActiveAction.h"
#include "combat/BattleCharacterStatus.h"
#include "combat/BulletPool.h"
#include "combat/DamageTextPool.h"
#include "engine/App.h"
#include "engine/CanvasFill.h"
#include "engine/Image.h"

namespace {
constexpr float kRoadWidth = 100;
}  // namespace

BattlePanel::BattlePanel(std::unique_ptr<BattleContext> context)
    : BattlePanel(std::move(context), BattleLayout::Load()) {}

BattlePanel::BattlePanel(std::unique_ptr<BattleContext> context, BattleLayout layout)
    : eng::Node("BattlePanel"),
      context_(std::move(context)),
      layout_(std::move(layout)),
      battleClock_(std::make_shared<eng::TimeSource>(eng::App::Get().clock)) {
    size = ui::kScreen;
    const eng::Ref<BattlePanel> self = RefAs<BattlePanel>();

    itemManager = Add<ItemManager>(self);
    BuildField();
    BuildSkills();
    BuildItemMarkers();
    battleHeaderPanel = Add<BattleHeaderPanel>(self);
    // The services copy the references to the slots, the items and the markers, so all three must
    // be built by now. setup and modifiers go in as addresses and get their battle values later,
    // in PanelInit.
    BattleCreateButtonParent::Services barServices;
    barServices.setup = &setup;
    barServices.modifiers = &modifiers;
    barServices.context = context_.get();
    barServices.sounds = this;
    barServices.clock = battleClock_;
    barServices.slots = battleCharacterField;
    barServices.items = itemManager;
    barServices.itemEffectMarkers = itemEffectMarkers;
    battleCreateButtonParent = Add<BattleCreateButtonParent>(std::move(barServices));
    auto* drag = Add<DragImage>();
    battleCharacterField->dragImage = drag;

    auto flash = std::make_unique<BattleEffect>("lifeDamageObject", 0.4f, BattleEffect::End::Close);
    flash->fromScale = flash->toScale = 1;
    auto* red = ui::ScreenPicture(flash.get(), "flash", "Effect/damage_flash", ui::palette::kDanger.WithAlpha(0.45f));
    red->preserveAspect = false;
    flash->timeSource = battleClock_;
    flash->SetActive(false);
    lifeDamageObject = static_cast<BattleEffect*>(AdoptChild(std::move(flash)));
    startEffectObject = Add<BattleStartEffect>(battleClock_);
    warningPanel = Add<WarningPanel>(battleClock_);
    mugenStageTextPanel = Add<MugenStageTextPanel>(battleClock_);
    itemMessagePanel = Add<ItemMessagePanel>(battleClock_);
    battleStopPanel = Add<BattleStopPanel>(self);
    battleResultPanel = Add<BattleResultPanel>(self);
    SetActive(false);
}

BattlePanel::~BattlePanel() = default;

void BattlePanel::BuildField() {
    auto* field = Add<ObjectShake>();
    field->timeSource = battleClock_;
    objectShake = field;
    auto* bg = field->Add<eng::Image>("battleBG");
    bg->size = ui::kScreen;
    bg->color = eng::Color::White();
    bg->drawWhenEmpty = true;
    bg->Add<eng::CanvasFill>();
    battleBG = bg;
    auto* infinite = ui::ScreenPicture(field, "mugenBG", context_->MugenBackground(), ui::palette::kLavender);
    infinite->SetActive(false);
    mugenBG = infinite;
    BuildRoad(*field);

    BattleCharacterField::Services slotServices;
    slotServices.context = context_.get();
    slotServices.modifiers = &modifiers;
    slotServices.clock = battleClock_;
    // The header does not exist yet, as the constructor adds it after BuildField. The closure
    // looks the member up when it is called and does not check it, so it must not fire before the
    // header stands.
    slotServices.unitsChanged = [this] { battleHeaderPanel->CalcAddKouka(); };
    auto* slots = field->Add<BattleCharacterField>(std::move(slotServices));
    battleCharacterField = slots;
    BattleEnemyField::Services services;
    services.context = context_.get();
    services.sounds = this;
    services.events = this;
    services.clock = battleClock_;
    services.isBattleNow = &isBattleNow;
    // Until the header is built the ceiling is minus infinity, which sets no limit because y runs
    // down and no bar can be higher. A closure is passed rather than a value because the header
    // comes later.
    services.hpBarCeiling = [this] {
        return battleHeaderPanel ? battleHeaderPanel->BottomEdge() : -std::numeric_limits<float>::infinity();
    };
    auto* enemies = field->Add<BattleEnemyField>(std::move(services));
    enemies->Build(layout_);
    battleEnemyField = enemies;

    // Bullets and numbers live under the enemy field, so they draw above the enemies.
    auto* bullets = enemies->Add<BulletPool>("bulletPool");
    bullets->timeSource = battleClock_;
    bullets->maxCount = layout_.bulletPool.maxCount;
    bullets->prepareCount = layout_.bulletPool.prepareCount;
    bullets->SetInterval(layout_.bulletPool.interval);
    auto bullet = std::make_unique<Bullet>("bullet");
    ui::SetPicture(bullet.get(), "Effect/bullet", eng::Color::White());
    bullet->core = eng::App::Get().resources.LoadSprite("Effect/bullet_core");
    bullets->objectTemplate = std::move(bullet);
    // The number pools must exist before BuildSkills copies their references, and so must the
    // bullet pool set on the slots below.
    enemies->BuildNumberPools(layout_);
    slots->bulletPool = bullets;
}

// The skill table and the slots that use it, once the field, its pools and its searches stand.
void BattlePanel::BuildSkills() {
    characterSearch = Add<CharacterSearch>(battleCharacterField);
    auto* search = Add<EnemySearch>(battleEnemyField);
    enemySearch = search;
    BattleEnemyField& enemies = *battleEnemyField;
    BattleActiveAction::Services services;
    services.modifiers = &modifiers;
    services.isBattleNow = &isBattleNow;
    services.bulletPool = battleCharacterField->bulletPool;
    services.damageTextPool = enemies.damageTextPool;
    services.damageTextPool_Critical = enemies.damageTextPool_Critical;
    services.enemies = search;
    services.mana = this;
    services.effects = &enemies;
    auto* skills = Add<BattleActiveAction>(std::move(services));
    battleActiveAction = skills;

    BattleCharacter::Services slotServices;
    slotServices.skills = skills;
    slotServices.enemies = search;
    slotServices.modifiers = &modifiers;
    slotServices.setup = &setup;
    slotServices.isBattleNow = &isBattleNow;
    slotServices.sounds = this;
    // The slots come last because their services carry the skill table and the enemy search made
    // above.
    battleCharacterField->BuildSlots(layout_.battleCharacters, layout_.slotSize, slotServices);
}

void BattlePanel::BuildRoad(eng::Node& parent) {
    auto* road = parent.Add<eng::Node>("road");
    const auto& p = layout_.enemyPositionList;
    // Each leg is a rectangle around the line from a to b, reaching half the road width past both
    // ends so that corners close. From (0, 0) to (300, 0) it is centred at (150, 0) and measures
    // 400 by 100. Legs should run along an axis: a slanted one would fill its whole bounding box.
    auto leg = [&](const char* name, eng::Vec2 a, eng::Vec2 b) {
        const eng::Vec2 centre = (a + b) * 0.5f;
        const eng::Vec2 extent{std::abs(b.x - a.x) + kRoadWidth, std::abs(b.y - a.y) + kRoadWidth};
        auto* piece = ui::Picture(road, name, "UI/path", extent, centre, eng::Color::Rgb(0xf3dfb8));
        piece->preserveAspect = false;
        piece->sliceBorder = 56;
    };
    leg("leg0", p[0], p[1]);
    leg("leg1", p[1], p[2]);
    leg("leg2", p[2], p[3]);
    ui::Picture(road, "spawnMark", "UI/path_spawn", {190, 190}, p[0], ui::palette::kLavender);
    ui::Picture(road, "goalMark", "UI/path_goal", {210, 210}, p[3], ui::palette::kPink);
}

void BattlePanel::BuildItemMarkers() {
    auto marker = [this](const char* name, const std::string& text, eng::Color tint, float x) {
        auto* chip = ui::Panel(this, name, {300, 70}, {x, 505}, tint, ui::kChipRadius);
        chip->raycastTarget = false;
        ui::Label(chip, "text", text, {290, 64}, {}, 36, eng::Color::White());
        chip->SetActive(false);
        return eng::Ref<eng::Node>(chip);
    };
    // The position in the list is the item number: items 0 and 1 get a marker, 2 and 3 an empty
    // entry that users of the list must check for.
    itemEffectMarkers = {marker("attackItemMarker", ui::Tr("こうげき×1.5", "Attack ×1.5"), ui::palette::kDanger, -160),
                         marker("manaItemMarker", ui::Tr("マナ2倍", "Mana ×2"), ui::palette::kSky, 160), nullptr,
                         nullptr};
}

void BattlePanel::PanelInit(int stageNumber, BattleMode mode) {
    // The setup comes first because the attack level, the clock speed and RewardInit below read
    // it. The modifiers are replaced by assignment, so the addresses handed out in the constructor
    // stay good.
    setup = context_->Setup();
    modifiers = BattleModifiers();
    modifiers.IS_MUGEN_STAGE = mode == BattleMode::Mugen;
    BattleContext* ctx = context_.get();
    // The fresh modifiers above dropped this hook, so it is set again for each battle.
    modifiers.showCaution = [ctx](const std::string& text) { ctx->ShowCaution(text); };
    modifiers.AddKoukaInit(setup.kisoAtkLevel);
    SetTimeScale(static_cast<float>(setup.gameTimeScale));
    SetActive(true);
    battleCharacterField->PanelInit();
    battleCreateButtonParent->PanelInit();
    battleHeaderPanel->PanelInit();
    battleResultPanel->RewardInit();
    battleEnemyField->killCount = 0;
    startEffectObject->SetActive(true);
    // Raised before the first enemy is created. The skills, the slots and the enemy field watch
    // this flag by address, and the result panel's StopBattle lowers it.
    isBattleNow = true;
    if (modifiers.IS_MUGEN_STAGE) {
        mugenBG->SetActive(true);
        PlayBGM(1);
        // The infinite run creates its enemies from a routine of the enemy field, which StopBattle
        // ends through StopAllRoutines.
        battleEnemyField->StartRoutine(battleEnemyField->EnemyMugenCreate());
        context_->CloseMugenPanel();
        return;
    }
    mugenBG->SetActive(false);
    ui::SetPicture(battleBG.get(), context_->MapBackground(), ui::palette::kBackground);
    PlayBGM(1);
    battleEnemyField->CreateEnemy(stageNumber);
}

void BattlePanel::BattleClose() {
    battleEnemyField->FieldInit();
    SetActive(false);
}

// Only stores the request; Update applies it. A second call before that replaces the first and
// starts the wait for a new frame again.
void BattlePanel::SetTimeScale(float scale) {
    pendingTimeScale_ = scale;
    pendingFrame_ = eng::App::Get().clock.frameCount;
}

void BattlePanel::Update() {
    // A request made in frame 120 is left alone by an Update still in 120 and applied in 121.
    // Without the frame check, the result would depend on whether the caller ran before or after
    // this Update.
    if (!pendingTimeScale_ || eng::App::Get().clock.frameCount <= pendingFrame_) return;
    battleClock_->timeScale = *pendingTimeScale_;
    pendingTimeScale_.reset();
}

void BattlePanel::AddMana(float addAmount) { battleCreateButtonParent->AddMana(addAmount); }

void BattlePanel::EnemyAtGoal() {
    battleHeaderPanel->ChangeLife(-1);
    PlayLongSE(6);
    if (lifeDamageObject) lifeDamageObject->SetActive(true);
    objectShake->Shake(0.25f, 3.5f);
}

void BattlePanel::EnemyKilled(int level) {
    const BattleRewards::Collected pay = BattleRewards::Kill(level, eng::App::Get().random.Range(0.0f, 100.0f));
    // The rate is an extra share on a base of 2: a rate of 0 gives 2 mana, a rate of 1 gives 4.
    AddMana((modifiers.ENEMY_MANA_RATE + 1) * 2);
    battleResultPanel->Collect(pay);
}

// The result panel ignores this call if the battle has already ended, so a win reported after a
// loss changes nothing.
void BattlePanel::AllEnemiesDefeated() { battleResultPanel->PanelInit(true); }

void BattlePanel::BossWarning() { warningPanel->PanelInit(); }

// Kept for the result panel, which derives the infinite run's score and bonus from it; SelfClose
// there sets it back to 0.
void BattlePanel::MugenStageReached(int stage) { nowMugenStage = stage; }

void BattlePanel::MugenStageBegins(int stage) {
    mugenStageTextPanel->PanelInit(stage);
    battleHeaderPanel->SetMugenTitle();
}

void BattlePanel::MugenStageCleared(int stage) { battleResultPanel->MugenOneStageClear(stage); }

void BattlePanel::PlayBGM(int index) {
    if (SoundManager* sound = context_->Sound()) sound->PlayBGM(index);
}

void BattlePanel::StopBGM() {
    if (SoundManager* sound = context_->Sound()) sound->StopBGM();
}

void BattlePanel::PlaySystemSE(int index) {
    if (SoundManager* sound = context_->Sound()) sound->PlaySystemSE(index);
}

void BattlePanel::PlayBattleSE(int index) {
    if (SoundManager* sound = context_->Sound()) sound->PlayBattleSE(index);
}

void BattlePanel::PlayLongSE(int index) {
    if (SoundManager* sound = context_->Sound()) sound->PlayLongSE(index);
}
