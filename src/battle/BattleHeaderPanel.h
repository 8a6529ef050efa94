#pragma once

#include <array>
#include <vector>

#include "engine/Node.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class BattleAddKouka;
class BattlePanel;
class WaveSlider;

// The strip at the top of the battle: title, lives, wave progress, the battle-speed button
// and the four bonus badges. It owns the lives: the last one lost ends the battle as a
// defeat, a life lost with no enemy left as a victory.
class BattleHeaderPanel : public eng::Node {
public:
    explicit BattleHeaderPanel(eng::Ref<BattlePanel> panel);

    eng::Ref<eng::Text> battleTitleText;
    eng::Ref<eng::Text> baisokudoText;
    eng::Ref<WaveSlider> waveSlider;
    std::vector<eng::Ref<eng::Image>> lifeImageList;
    int maxLife = 3;
    int nowLife = 3;
    std::array<eng::Ref<BattleAddKouka>, 4> battleAddKoukaList;

    eng::Ref<BattlePanel> battlePanel;
    eng::Ref<eng::Button> baisokuButton;
    eng::Ref<eng::Button> stopButton;

    void PanelInit();
    void CalcAddKouka();
    void SetMugenTitle();
    void LifeInit();
    void ChangeLife(int amount);
    void MaxHeelLife();
    void SetLifeImage();
    void CheckLife();
    void PressBaisokuButton();
    // The speed keys: the button pressed until it shows that speed.
    void PressBaisokuButtonUntil(int speed);
    // The world height of the header's lower edge: what lies above it is covered.
    float BottomEdge() const;

private:
    void ShowSpeed();

    eng::Ref<eng::Image> rim_;
};
