#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "data/BattleItem.h"
#include "data/CrystalShopSet.h"
#include "data/GatyaGroupSet.h"
#include "data/KisoContentSet.h"
#include "data/MapSet.h"

namespace eng {
class Resources;
}

// A layout file that cannot be read: its resource path, the line of the fault (0 when the
// whole file is at fault) and what is wrong.
class LayoutError : public std::runtime_error {
public:
    LayoutError(std::string resource, int line, const std::string& message)
        : std::runtime_error(resource + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message),
          resource(std::move(resource)),
          line(line),
          message(message) {}

    std::string resource;
    int line;
    std::string message;
};

// The designers' data that is not a table, from the JSON files under "Layout/": maps, gacha
// groups, shop offers, training prices, battle items and transition tips. Arrays keep the
// files' order: an entry's position is its number in the game.
class LayoutData {
public:
    static inline const std::string MAPS = "Layout/maps";
    static inline const std::string GATYA = "Layout/gacha";
    static inline const std::string SHOP = "Layout/shop";
    static inline const std::string TRAINING = "Layout/training";
    static inline const std::string ITEMS = "Layout/items";
    static inline const std::string TIPS = "Layout/tips";
    // The offer cards a shop row has room for.
    static constexpr int MAX_SHOP_OFFERS = 4;

    std::vector<MapSet> mapSetList;
    std::string mugenBG;
    std::vector<GatyaGroupSet> gatyaGroupList;
    std::vector<CrystalShopSet> buyGoldList;
    std::vector<CrystalShopSet> buyExpmeetList;
    std::vector<KisoContentSet> kisoContents;
    std::vector<BattleItem> battleItemList;
    std::vector<std::string> discList;
    std::vector<std::string> discList_en;

    int GetTotalMapAmount() const { return static_cast<int>(mapSetList.size()); }

    // The running game's layout data, read once. Throws LayoutError like Load.
    static const LayoutData& Get();
    // Reads every layout file; throws LayoutError for a missing file, a JSON syntax error,
    // a missing key or a value of the wrong type. Unknown keys are ignored.
    static LayoutData Load(const eng::Resources& resources);
    // The line where the value at a path ("gatyaGroupList/2") starts in a layout file; 0 when
    // the file or the path does not exist.
    static int LineOf(const eng::Resources& resources, const std::string& resource, const std::string& path);
};
