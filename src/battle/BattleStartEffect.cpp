/*
 * Sets up the start banner with a picture chosen by language and scale limits of 0.7 and 1.05,
 * hidden until PanelInit activates it.
 */
#include "battle/BattleStartEffect.h"

#include "app/Ui.h"

BattleStartEffect::BattleStartEffect(std::shared_ptr<const eng::TimeSource> clock)
    : BattleEffect("startEffectObject", 1.6f, End::Close) {
    timeSource = std::move(clock);
    fromScale = 0.7f;
    toScale = 1.05f;
    ui::Picture(this, "startText", ui::Tr("Effect/battle_start", "Effect/battle_start_en"), {1200, 320}, {0, -200},
                ui::palette::kPink);
    SetActive(false);
}
