#pragma once

#include <string>
#include <vector>

#include "data/CrystalShopSet.h"
#include "engine/Node.h"

namespace eng {
class Text;
}
class BuyConfirmPanel;
class ShopContentText;

// The shop, a footer tab: crystals traded for gold or for experience material, two rows of
// offers from the layout data. The experience offers grow with the rank, priced anew at each
// opening. Crystals themselves are not sold here.
class ShopPanel : public eng::Node {
public:
    ShopPanel();

    eng::Ref<BuyConfirmPanel> buyConfirmPanel;
    std::vector<CrystalShopSet> buyGoldList;
    std::vector<CrystalShopSet> buyExpmeetList;
    std::vector<eng::Ref<ShopContentText>> goldContent;
    std::vector<eng::Ref<ShopContentText>> expMeetContent;
    // What one crystal gives in experience material at the player's rank.
    eng::Ref<eng::Text> expRateText;

    void PanelInit();
    void SelfClose();
    void BuyGold(int buyNum);
    void BuyExpmeet(int buyNum);
    // Offer num of a row; an offer that is not there is never on sale.
    CrystalShopSet GetGoldSet(int num) const;
    CrystalShopSet GetExpmeetSet(int num) const;

private:
    // A row of offer cards under a heading; returns the row's panel.
    eng::Node* BuildRow(const std::string& name, float y, const std::string& title, const std::string& icon,
                        bool isGold);
    void BuildCards(eng::Node* row, bool isGold);
};
