#pragma once

#include "engine/Node.h"
#include "engine/Routine.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class BattleCreateButtonParent;

// The summon button of one deck place: the character's picture and cost, pressable when the
// mana suffices and no cool-down runs.
class BattleCreateButton : public eng::Node {
public:
    BattleCreateButton(eng::Ref<BattleCreateButtonParent> bar, int index, eng::Vec2 buttonSize);

    eng::Ref<eng::Image> characterImage;
    eng::Ref<eng::Image> coolImage;
    eng::Ref<eng::Text> costText;
    eng::Ref<eng::Button> myButton;
    int saveNumber = -1;

    eng::Ref<BattleCreateButtonParent> battleCreateButtonParent;
    int index;

    void ContentInit(int saveNum);
    void CheckMana();
    eng::Routine CoolDownCor();
    void SetCoolTime() { StartRoutine(CoolDownCor()); }
};
