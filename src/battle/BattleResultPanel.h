#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/Node.h"
#include "engine/Routine.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class BattlePanel;
class CharacterMaster;
struct BattleItem;

// The rewards of a battle: collected while it runs, shown and paid when it ends, with the
// first-clear gift of a stage and the way back to the world map. In an infinite run each
// cleared stage is paid as it is cleared, and the result shows the run's score.
class BattleResultPanel : public eng::Node {
public:
    explicit BattleResultPanel(eng::Ref<BattlePanel> panel);

    // Returns from a result since the app started; every sixth, from the first, shows an advert.
    static inline int Ads_COUNT = 0;
    static constexpr int GET_CRYSTAL_AMOUNT = 100;
    // Where the advert manager shows its interstitial; nothing until one is installed.
    static inline std::function<void()> showInterstitial;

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
    void PanelInit(bool isWon);
    void MugenResultInit();
    void MugenOneStageClear();
    eng::Routine ShowResult();
    void SendData(int code);
    void SelfClose();
    void TranditionCallBack();

    // The run bonus of the infinite result: 10 gold per stage reached beyond the start stage.
    int MugenRunBonus() const;

private:
    // Lines 0..4 are rewards; the last entry of showObjectList is the close button.
    static constexpr int kRewardLines = 5;

    void StopBattle();
    void GiveGift();
    // Whether a reward line is revealed in this result; lines that are not leave no gap.
    bool Shows(int line) const;
    void StackLines();
    void ShowAmounts(int gold, int expMeet, int crystal);
    static void Pay(int gold, int expMeet, int crystal);

    // Opened at most once per battle: a late kill or goal after the end changes nothing.
    bool opened_ = false;
    eng::Ref<eng::Image> ribbon_;
    int shownCrystal_ = 0;
};
