#pragma once

#include <array>
#include <memory>
#include <vector>

#include "battle/BattleRewards.h"
#include "engine/Node.h"
#include "engine/Routine.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class BattlePanel;
class CharacterMaster;
struct BattleItem;

// The rewards of a battle: collected while it runs, shown when it ends and handed to the
// context as the battle's outcome (the rules are BattleRewards'), with the first-clear gift of
// a stage and the way back to the world map. In an infinite run each cleared stage is paid as
// it is cleared, and the result shows the run's score.
class BattleResultPanel : public eng::Node {
public:
    explicit BattleResultPanel(eng::Ref<BattlePanel> panel);

    static constexpr int GET_CRYSTAL_AMOUNT = BattleRewards::GET_CRYSTAL_AMOUNT;

    eng::Ref<eng::Text> resultText;
    eng::Ref<eng::Text> mapNameText;
    std::array<eng::Ref<eng::Node>, 6> showObjectList;
    eng::Ref<eng::Text> goldText;
    eng::Ref<eng::Text> expMeetText;
    eng::Ref<eng::Text> crystalText;
    eng::Ref<eng::Text> characterText;
    eng::Ref<eng::Text> itemText;
    eng::Ref<eng::Image> characterImage;
    eng::Ref<eng::Image> itemImage;
    // A rise of the rank and of the mana cap, each on a line of its own after the gifts.
    eng::Ref<eng::Node> rankUpLine;
    eng::Ref<eng::Node> manaCapLine;
    eng::Ref<eng::Text> rankUpText;
    eng::Ref<eng::Text> manaCapText;
    int getGold = 0;
    int getExpMeet = 0;
    int getCrystal = 0;
    int mugenGetGold = 0;
    int mugenGetExpMeet = 0;
    int mugenGetCrystal = 0;
    std::shared_ptr<CharacterMaster> getCharacter;
    const BattleItem* getBattleItem = nullptr;
    bool isWonBool = false;

    eng::Ref<BattlePanel> battlePanel;

    void RewardInit();
    void AddGetGold(int amount) { getGold += amount; }
    void AddGetExpMeet(int amount) { getExpMeet += amount; }
    void AddGetCrystal(int amount) { getCrystal += amount; }
    void Collect(const BattleRewards::Collected& pay) {
        AddGetGold(pay.gold);
        AddGetExpMeet(pay.expMeet);
        AddGetCrystal(pay.crystal);
    }
    void PanelInit(bool isWon);
    void MugenResultInit();
    // Infinite stage `mugenStage` is cleared: what it collected is paid now.
    void MugenOneStageClear(int mugenStage);
    eng::Routine ShowResult();
    void SelfClose();
    void TranditionCallBack();

    // The run bonus of the infinite result: 10 gold per stage reached beyond the start stage.
    int MugenRunBonus() const;

private:
    // Lines 0..4 are rewards; the last entry of showObjectList is the close button.
    static constexpr int kRewardLines = 5;

    void StopBattle();
    void ShowGift(const BattleOutcome& outcome);
    // Fills the rank and mana lines from the record before the battle and after its outcome.
    void ShowRises(int rankBefore, int rankAfter, int manaBefore, int manaAfter);
    // The reward lines and then the rises, in the order they are revealed.
    std::vector<eng::Node*> RevealedLines() const;
    BattleRewards::Collected Collected() const { return {getGold, getExpMeet, getCrystal}; }
    // Whether a reward line is revealed in this result; lines that are not leave no gap.
    bool Shows(int line) const;
    void StackLines();
    void ShowAmounts(int gold, int expMeet, int crystal);

    // Opened at most once per battle: a late kill or goal after the end changes nothing.
    bool opened_ = false;
    eng::Ref<eng::Image> ribbon_;
    int shownCrystal_ = 0;
    // The best infinite stage so far, counting this run, and whether the profile waits to be sent.
    int mugenRecord_ = 0;
    bool needSend_ = false;
};
