#pragma once

#include <string>

#include "data/CrystalShopSet.h"
#include "engine/Node.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

// The shop's confirmation: what an offer gives and costs, refused while the crystals fall
// short. A purchase is saved at once.
class BuyConfirmPanel : public eng::Node {
public:
    BuyConfirmPanel();

    eng::Ref<eng::Button> buyButton;
    eng::Ref<eng::Text> valueText;
    eng::Ref<eng::Text> discText;
    eng::Ref<eng::Text> enableText;
    eng::Ref<eng::Image> buyImage;
    CrystalShopSet css;
    bool isGold = false;

    void BuyGoldInit(const CrystalShopSet& offer);
    void BuyExpmeetInit(const CrystalShopSet& offer);
    void CommonInit();
    void PressBuyButton();
    void SelfClose();

    static std::string GoldDisc(int amount);
    static std::string ExpmeetDisc(int amount);

private:
    void Fill(const CrystalShopSet& offer, bool gold);
    void ShowCurrency(int currencyNum, const std::string& fallback);
};
