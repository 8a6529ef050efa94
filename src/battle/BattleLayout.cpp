/*
 * Reads the battle screen's layout from JSON text into a BattleLayout. Load fetches the text
 * resource and hands it to Parse, which fills the struct through the small readers and checks the
 * point counts. A std::exception inside Parse, from the JSON library or from the checks here,
 * leaves as a std::runtime_error that starts with the file path.
 */
#include "battle/BattleLayout.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/App.h"

namespace {
using nlohmann::json;

eng::Vec2 ReadPoint(const json& point) {
    if (!point.is_array() || point.size() != 2) throw std::runtime_error("a point is not [x, y]");
    return {point[0].get<float>(), point[1].get<float>()};
}

std::vector<eng::Vec2> ReadPoints(const json& root, const char* key) {
    std::vector<eng::Vec2> points;
    for (const json& point : root.at(key)) points.push_back(ReadPoint(point));
    return points;
}

// A pool missing from the file keeps the defaults of PoolSettings, and so does a single field left
// out: a pool that gives only a maxCount of 30 ends up with 30, 0 and 3.
BattleLayout::PoolSettings ReadPool(const json& root, const char* key) {
    BattleLayout::PoolSettings pool;
    if (!root.contains(key)) return pool;
    const json& p = root.at(key);
    pool.maxCount = p.value("maxCount", pool.maxCount);
    pool.prepareCount = p.value("prepareCount", pool.prepareCount);
    pool.interval = p.value("interval", pool.interval);
    return pool;
}
}  // namespace

BattleLayout BattleLayout::Load() {
    auto text = eng::App::Get().resources.Text(FilePath);
    if (!text) throw std::runtime_error(FilePath + ": no such text resource");
    return Parse(*text);
}

BattleLayout BattleLayout::Parse(const std::string& text) {
    try {
        json root = json::parse(text);
        BattleLayout layout;
        // slotSize may be left out and then stays 190; the two point lists are required, since
        // at() throws on a missing key.
        layout.slotSize = root.value("slotSize", layout.slotSize);
        layout.battleCharacters = ReadPoints(root, "battleCharacters");
        layout.enemyPositionList = ReadPoints(root, "enemyPositionList");
        // BattlePanel::BuildRoad indexes points 0 to 3 for its three legs without a check of its
        // own.
        if (layout.enemyPositionList.size() != 4) throw std::runtime_error("the road needs exactly four points");
        if (layout.battleCharacters.size() < 3) throw std::runtime_error("the field needs at least three slots");
        layout.bulletPool = ReadPool(root, "bulletPool");
        layout.damageTextPool = ReadPool(root, "damageTextPool");
        layout.damageTextPool_Critical = ReadPool(root, "damageTextPool_Critical");
        layout.enemyDeathEffectPool = ReadPool(root, "enemyDeathEffectPool");
        return layout;
    } catch (const std::exception& e) {
        throw std::runtime_error(FilePath + ": " + e.what());
    }
}
