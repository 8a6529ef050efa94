#include "battle/BattleStartEffect.h"

#include "app/Ui.h"

BattleStartEffect::BattleStartEffect() : BattleEffect("startEffectObject", 1.6f, End::Close) {
    fromScale = 0.7f;
    toScale = 1.05f;
    auto* band = ui::Rect(this, "band", {1242, 230}, {0, -200}, ui::palette::kPink.WithAlpha(0.88f));
    auto* label = ui::Label(band, "startText", ui::Tr("バトルスタート！", "Battle start!"), {1200, 200}, {},
                            ui::kTitleText + 16, eng::Color::White());
    label->outline = 6;
    label->outlineColor = ui::palette::kInk;
    SetActive(false);
}
