/*
 * Draws a shot and hands its flight to the pool that is its parent. A launch passes shooter, enemy
 * and hit to the pool and takes the tint from the shooter's attribute. Drawing then asks the pool
 * for the place and heading, and the pool runs the stored hit on arrival through the call operator
 * defined here.
 */
#include "combat/Bullet.h"

#include "app/AttributeMark.h"
#include "combat/BattleActiveAction.h"
#include "combat/BulletPool.h"
#include "combat/CombatEnemy.h"
#include "combat/CombatUnit.h"
#include "data/CharacterMaster.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace {
constexpr int kTrailPuffs = 2;
constexpr float kTrailStep = 0.35f;  // bullet widths between puffs
constexpr float kCoreShare = 0.45f;  // of the bullet's width
constexpr float kMarkShare = 0.8f;
}  // namespace

HitOperation::operator bool() const { return operation != nullptr && static_cast<bool>(action); }

void HitOperation::operator()(CombatUnit& bc, CombatEnemy& be) const {
    // The table is fetched once and tested, so a hit whose table reference yields null does
    // nothing.
    if (BattleActiveAction* table = action.get()) (table->*operation)(bc, be);
}

Bullet::Bullet(std::string name) : eng::Image(std::move(name)) { size = {64, 64}; }

void Bullet::ContentInit(CombatUnit& bc, CombatEnemy& be, HitOperation act) {
    // The cast is unchecked and Launch indexes its arrays by the bullet's slot, so the bullet must
    // already have been taken from the pool.
    static_cast<BulletPool&>(*Parent()).Launch(*this, bc, be, act);
    // With no unit on the slot, the bullet keeps the attribute and colour it had before.
    if (bc.battleCharacterStatus) {
        attribute = bc.battleCharacterStatus->characterMaster->Attribute;
        color = BattleActiveAction::ATTRIBUTE_COLOR_LIST[attribute];
    }
}

const BulletPool& Bullet::Pool() const { return static_cast<const BulletPool&>(*Parent()); }

eng::Vec2 Bullet::Place() const { return Pool().Place(*this); }

void Bullet::Draw(eng::Renderer& renderer) const {
    const eng::Rect rect = WorldRectAt(Place());
    const eng::Vec2 centre = rect.Center();
    const float alpha = color.a * WorldAlpha();
    const eng::Vec2 heading = Pool().Heading(*this);
    auto puff = [&](const eng::Sprite& picture, eng::Vec2 at, float side, eng::Color tint) {
        renderer.DrawSprite(picture, {{at.x - side / 2, at.y - side / 2, side, side}, tint});
    };
    if (sprite && heading != eng::Vec2{}) {
        // The farthest puff goes first so that the nearer one covers it. For a bullet 64 wide,
        // puff 2 sits 44.8 behind, 35.84 wide at a quarter of the alpha; puff 1 sits 22.4 behind,
        // 49.92 wide at half.
        for (int i = kTrailPuffs; i >= 1; --i) {
            const eng::Vec2 at = centre - heading * (i * kTrailStep * rect.w);
            puff(*sprite, at, rect.w * (1 - 0.22f * i), color.WithAlpha(alpha * 0.5f / i));
        }
    }
    DrawTinted(renderer, color, rect);
    if (core) puff(*core, centre, rect.w * kCoreShare, eng::Color::White().WithAlpha(WorldAlpha()));
    const float mark = rect.w * kMarkShare;
    AttributeMark::Draw(renderer, attribute, {centre.x - mark / 2, centre.y - mark / 2, mark, mark}, WorldAlpha());
}
