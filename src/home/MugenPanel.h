#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/ServerRankingData.h"
#include "engine/Node.h"

namespace eng {
class Button;
class GridLayout;
class ScrollView;
class Slider;
class Text;
}  // namespace eng
class RankingContent;

// The infinite mode's screen, footer tab 3: the start stage (up to one below the best stage
// reached), the start of a run with the current deck, and the online ranking of every
// player's best. Covered until the second map is open. The ranking on show is reused for the
// whole Home scene until a new best record outdates it. The battle and the web client sit
// apart from Home, so the scene's builder hands in how to reach them.
class MugenPanel : public eng::Node {
public:
    static constexpr int kMusicTrack = 4;
    static constexpr float kTransitionTime = 5;
    static constexpr int kUnlockingMap = 1;

    // Answers a ranking request: the web status (2 done) and the rows in the server's order.
    using RankingHandler = std::function<void(int n, std::vector<ServerRankingData> rankingList)>;

    MugenPanel();
    ~MugenPanel() override;

    eng::Ref<eng::GridLayout> contentParent;
    eng::Ref<eng::Node> mugenCheckObject;
    bool isRankingGot = false;
    eng::Ref<eng::Slider> levelSlider;
    eng::Ref<eng::Text> levelText;
    int startMugenStage = 0;
    eng::Ref<eng::Text> bestText;
    eng::Ref<eng::Button> startButton;

    // Opens the battle as an infinite run, once the transition has covered the screen.
    std::function<void()> startBattle;
    // Asks the web client for the ranking; the handler runs when the answer arrives.
    std::function<void(RankingHandler)> getRankingData;

    void PanelInit();
    void ChangeSlider();
    void MugenBattleStart();
    void TranditionCallBack();
    void RankingGetCallBack(int n, std::vector<ServerRankingData> rankingList);
    void SelfClose();

    // The highest start stage a best record of mugenRank allows.
    static int MaxStartStage(int mugenRank);

private:
    void BuildTitle();
    void BuildStartCard();
    void BuildRanking();
    void BuildLockCover();
    void InitSlider();
    void AddOwnRowIfMissing(const std::vector<ServerRankingData>& rankingList);
    RankingContent* AddRow(int index);

    eng::Ref<eng::ScrollView> rankingScrollView_;
    bool requesting_ = false;
};
