#pragma once

#include <memory>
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
class NamePanel;
class TakeOverPanel;
class DataLoadPanel;
class SettingPanel;

// The overlays of the Home scene and the overlay-like screens, drawn above every panel,
// with the root canvas whose horizontal scale is the layout scale of battle distances.
class HomeUIMaster : public eng::Node {
public:
    HomeUIMaster();

    eng::Ref<TextWindowPanel> textWindowPanel;
    eng::Ref<eng::Canvas> canvasRect;
    eng::Ref<LoadingPanel> loadingPanel;
    eng::Ref<TranditionPanel> tranditionPanel;
    eng::Ref<CotionPanel> cotionPanel;
    eng::Ref<CharacterDiscPanel> characterDiscPanel;
    eng::Ref<PienTalkPanel> pienTalkPanel;
    eng::Ref<NamePanel> namePanel;
    eng::Ref<TakeOverPanel> takeOverPanel;
    eng::Ref<DataLoadPanel> dataLoadPanel;
    eng::Ref<SettingPanel> settingPanel;
    eng::Ref<eng::Image> blackPanelImage;
    std::vector<std::shared_ptr<eng::Sprite>> currencyImageList;

    std::shared_ptr<eng::Sprite> GetCurrencySprite(int currencyNum) const;
    void LoadTitle();
    void TweetButton();
    // World pixels per layout unit: the horizontal scale of canvasRect.
    float LayoutScale() const;
};
