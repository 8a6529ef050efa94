#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

class AttributeMarkImage;

namespace eng {
class Animator;
class Button;
class Image;
class Text;
}  // namespace eng
class CharacterMaster;
class PartyCharacterPlusAmount;
class SelfCloseObject;
class ZokuseiDiscPanel;

// The detail screen of one character: picture, rarity, name, stats, duplicate badge and skill,
// and the level-up paid with the player's pooled experience material, once per tap or
// repeatedly while the button is held. Opened from the party editor it steps through the
// owned characters of the grid or the deck, which the opener hands in.
class CharacterDiscPanel : public eng::Node {
public:
    static inline const std::array<std::string, 5> ATKRANGE_STRING_LIST{"超短距離", "短距離", "中距離", "長距離",
                                                                        "超長距離"};
    static inline const std::array<std::string, 5> ATKRANGE_STRING_LIST_en{"1", "2", "3", "4", "5"};
    static inline const std::array<std::string, 5> ATTRIBUTE_STRING_LIST{"火属性", "水属性", "木属性", "光属性",
                                                                         "闇属性"};
    static inline const std::array<std::string, 5> ATTRIBUTE_STRING_LIST_en{"Fire", "Waterr", "Tree", "Light",
                                                                            "Darkness"};
    // Holding the level-up button: the first repeat after this long, then one per kRepeatTime.
    static constexpr float kHoldDelay = 1.0f;
    static constexpr float kRepeatTime = 0.1f;

    CharacterDiscPanel();

    eng::Ref<eng::Button> nextCharaButton;
    eng::Ref<eng::Button> backCharaButton;
    std::vector<eng::Ref<eng::Image>> starImageList;
    eng::Ref<eng::Image> characterImage;
    eng::Ref<AttributeMarkImage> attributeMark;
    eng::Ref<eng::Animator> characterImageAnim;
    eng::Ref<SelfCloseObject> levelUpImage;
    eng::Ref<PartyCharacterPlusAmount> partyCharacterPlusAmount;
    eng::Ref<eng::Text> characterNameText;
    eng::Ref<eng::Text> attributeText;
    eng::Ref<eng::Text> levelText;
    eng::Ref<eng::Text> atkText;
    eng::Ref<eng::Text> speedText;
    eng::Ref<eng::Text> atkRangeText;
    eng::Ref<eng::Text> costText;
    eng::Ref<eng::Text> actionDiscPanel;
    eng::Ref<eng::Text> nextNeedAmountText;
    eng::Ref<eng::Text> expMeetText;
    eng::Ref<eng::Button> levelUpButton;
    eng::Ref<ZokuseiDiscPanel> zokuseiDiscPanelObject;

    std::shared_ptr<CharacterMaster> characterMaster;
    int sortNumber = -1;
    // What the arrows step through, in order: the characters of a grid's or a deck's cards,
    // null where a card is empty or its character not owned. sortNumber is the position in it.
    std::vector<std::shared_ptr<CharacterMaster>> browseList;
    bool downBool = false;
    // Runs after every level-up, so the screens that show levels follow; the scene's builder
    // gives it.
    std::function<void()> onLevelUp;

    void PanelInit(std::shared_ptr<CharacterMaster> cm, bool showChangeButton, int sortNum,
                   std::vector<std::shared_ptr<CharacterMaster>> browse);
    void PanelUpdate();
    void PressLevelUpButton();
    void LongDown();
    void LongUp();
    eng::Routine AutoLevelUp();
    void ChangeCharacter(int amount);
    void OpenZokuseiPanel();
    void CloseZokuseiPanel();
    void SelfClose();

    // The speed in general decimal form, up to seven significant digits ("1.43", "12").
    static std::string FormatSpeed(float speed);
    static const std::string& AttributeName(int attribute, bool japanese);
    static const std::string& AtkRangeName(int atkRange, bool japanese);

private:
    // Writes the level-ups not saved yet: after a tap, at the end of a held run, on closing.
    void SaveLevelUps();
    void BuildPicture(eng::Node* box);
    void BuildStats(eng::Node* box);
    void BuildLevelUp(eng::Node* box);
    eng::RoutineHandle autoLevelUp_;
    bool levelUpUnsaved_ = false;
    eng::Ref<eng::Image> portraitBack_;
    eng::Ref<SelfCloseObject> levelUpRays_;
    eng::Ref<eng::Image> attributeIcon_;
    std::vector<eng::Ref<eng::Image>> expIcons_;
};
