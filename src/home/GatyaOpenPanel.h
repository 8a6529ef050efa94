#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GatyaGroupSet.h"
#include "engine/Node.h"
#include "home/GatyaRules.h"

namespace eng {
class Button;
class GridLayout;
class Image;
class ScrollView;
class Sprite;
class Text;
}  // namespace eng
class GatyaHistoryPanel;
class GatyaPricePlate;
class GatyaResultContent;
class WarpEffectPanel;

// A gacha group's page and its draw. The page shows the group's picture, rates, pool (by
// rarity) and price; a draw is charged, added to the collection and saved, with the pull
// history, before anything is shown. Then the warp plays, the result boxes drop in one by one,
// and the player opens them by tap or all at once.
class GatyaOpenPanel : public eng::Node {
public:
    static constexpr float kFirstBoxWait = 1.5f;
    static constexpr float kBoxInterval = 0.25f;
    static constexpr float kEndButtonWait = 1.0f;
    static constexpr int kOpenSE = 7;

    GatyaOpenPanel();

    eng::Ref<WarpEffectPanel> warpEffectPanel;
    eng::Ref<eng::Text> gatyaNameText;
    eng::Ref<eng::Text> gatyaRateText;
    eng::Ref<eng::Image> gatyaImage;
    eng::Ref<eng::ScrollView> ichiranScrollView;
    eng::Ref<eng::GridLayout> contentParent;
    eng::Ref<eng::Button> gatyaButton;
    eng::Ref<GatyaPricePlate> pricePlate;
    eng::Ref<eng::Image> currencyImage;
    eng::Ref<eng::Text> valueText;
    eng::Ref<eng::Button> historyButton;
    eng::Ref<GatyaHistoryPanel> gatyaHistoryPanel;
    eng::Ref<eng::Node> resultParent;
    eng::Ref<eng::GridLayout> resultParentGrid;
    eng::Ref<eng::Button> endButton;
    eng::Ref<eng::Text> endButtonText;
    eng::Ref<eng::Image> resultGatyaImage;
    std::vector<eng::Ref<GatyaResultContent>> gatyaResultContentList;
    eng::Ref<eng::Node> safetyPanel;

    bool isfullOpened = false;
    GatyaGroupSet gatyaGroupSet;
    GatyaRules::Pool gatyaAllCharacterList;
    // Why the open group cannot draw, when it cannot.
    std::optional<std::string> refusal;
    // The chest picture of a drawn rarity; the gacha screen gives it.
    std::function<std::shared_ptr<eng::Sprite>(int rareRate)> chestBoxSprite;

    void PanelInit(const GatyaGroupSet& gatyaSet);
    void SetGatyaButton();
    void PressGatyaButton();
    void OpenResultParent();
    eng::Routine ShowGotBox();
    void CheckEndButton();
    void PressEndButton();
    eng::Routine ChangeEndButton();
    void OpenHistory();
    void SelfClose();

private:
    void BuildPage();
    void BuildPool(eng::Node* box);
    void BuildDrawRow(eng::Node* box);
    void BuildResult();
    void FillPool();
    void LayOutResultGrid();
    bool CanPay() const;
    void Pay() const;
    // The chest-opening sound, once a frame however many boxes open in it.
    void PlayOpenSE();
    uint64_t openSEFrame_ = 0;
};
