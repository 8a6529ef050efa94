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
// mana suffices and no cool-down runs. A place without a character shows a dashed frame when
// it is open and a lock when it is still locked.
class BattleCreateButton : public eng::Node {
public:
    BattleCreateButton(eng::Ref<BattleCreateButtonParent> bar, int index, eng::Vec2 buttonSize);

    eng::Ref<eng::Image> characterImage;
    eng::Ref<eng::Image> coolImage;
    eng::Ref<eng::Text> costText;
    eng::Ref<eng::Button> myButton;
    eng::Ref<eng::Image> emptyImage;
    eng::Ref<eng::Image> lockImage;
    int saveNumber = -1;

    eng::Ref<BattleCreateButtonParent> battleCreateButtonParent;
    int index;

    void ContentInit(int saveNum);
    void CheckMana();
    eng::Routine CoolDownCor();
    void SetCoolTime() { StartRoutine(CoolDownCor()); }

private:
    void ShowPlace(bool hasCharacter);
    eng::Color buttonColor_;
};
