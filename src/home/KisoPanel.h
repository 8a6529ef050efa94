#pragma once

#include <array>
#include <functional>

#include "engine/Node.h"
#include "home/KisoPrice.h"

namespace eng {
class Text;
}
class KisoContent;
class SaveData;

// Basic training: experience material turned into four account-wide bonuses, each with a level
// of its own that costs more every time. Opened from the party screen.
class KisoPanel : public eng::Node {
public:
    static constexpr int kTrainingCount = KisoPrice::kTrainingCount;

    KisoPanel();

    // By training index: 0 damage %, 1 flat attack, 2 speed %, 3 flat speed.
    std::array<eng::Ref<KisoContent>, kTrainingCount> kisoContents;
    eng::Ref<eng::Text> atkAmountText;
    eng::Ref<eng::Text> atkPowerAmountText;
    eng::Ref<eng::Text> spdAddPercentText;
    eng::Ref<eng::Text> spdAddAmountText;
    // Runs on close: the party screen refreshes its deck slots, so the deck that goes into
    // battle carries the new stats. The scene's builder gives it.
    std::function<void()> onClose;

    void PanelInit();
    void CheckButton();
    void TextUpdate();
    void PressButtonKisoAtk();
    void PressButtonKisoAtkPower();
    void PressButtonKisoSpeedRate();
    void PressButtonKisoSpeed();
    void SelfClose();

    // The record's level of a training index.
    static int& LevelOf(SaveData& save, int index);

private:
    void BuildRow(eng::Node* box, int index, eng::Ref<eng::Text>& amountText);
    void Train(int index);
};
