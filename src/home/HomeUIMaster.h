#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {
class Canvas;
class Image;
class Sprite;
}  // namespace eng

class TextWindowPanel;
class LoadingPanel;
class TranditionPanel;
class CotionPanel;
class CharacterDiscPanel;
class PienTalkPanel;

// The overlays of the Home scene and the overlay-like screens, drawn above every panel,
// with the root canvas whose horizontal scale is the layout scale of battle distances.
// The Home scene's builder creates the overlays as its children, the web side's screens among
// them, and fills the references to those Home itself opens.
class HomeUIMaster : public eng::Node {
public:
    // Currency numbers, also the index of the icons.
    static constexpr int kGold = 0;
    static constexpr int kCrystal = 1;
    static constexpr int kExpMeet = 2;
    static constexpr float kTitleTransitionTime = 2.5f;

    HomeUIMaster();

    eng::Ref<TextWindowPanel> textWindowPanel;
    eng::Ref<eng::Canvas> canvasRect;
    eng::Ref<LoadingPanel> loadingPanel;
    eng::Ref<TranditionPanel> tranditionPanel;
    eng::Ref<CotionPanel> cotionPanel;
    eng::Ref<CharacterDiscPanel> characterDiscPanel;
    eng::Ref<PienTalkPanel> pienTalkPanel;
    eng::Ref<eng::Image> blackPanelImage;
    std::vector<std::shared_ptr<eng::Sprite>> currencyImageList;

    // The icon of a currency number; null for a number without an icon.
    std::shared_ptr<eng::Sprite> GetCurrencySprite(int currencyNum) const;
    // Leaves the Home scene for the Title through the transition screen.
    void LoadTitle();
    static constexpr const char* kShareAppLink = "twitter://post?message=";
    // Opens the share post in its app, or on the web share page where no app takes the link.
    void TweetButton();
    // The share post's address: the message after the app link (or another address),
    // Japanese characters percent-encoded as UTF-8.
    static std::string ShareUrl(const std::string& shareTitle, const std::string& shareHashtag,
                                const std::string& appStoreAddress, const std::string& googlePlayAddress,
                                const std::string& address = kShareAppLink);
    // World pixels per layout unit: the horizontal scale of canvasRect.
    float LayoutScale() const;
    // Adds the full-screen black cover that swallows input while it is switched on.
    void AddBlackPanel();

private:
    void LoadCurrencyImages();
    static void TitleCallBack();
};
