#include "battle/ItemManager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "battle/BattleCharacter.h"
#include "battle/BattleCharacterField.h"
#include "battle/BattleCreateButtonParent.h"
#include "battle/BattleHeaderPanel.h"
#include "battle/BattlePanel.h"
#include "battle/ItemMessagePanel.h"
#include "engine/App.h"

ItemManager::ItemManager(eng::Ref<BattlePanel> panel)
    : eng::Node("ItemManager"), battleItemList(LoadItems()), battlePanel(std::move(panel)) {
    battleItemActionList = {[this] { Action0(); }, [this] { Action1(); }, [this] { Action2(); }, [this] { Action3(); }};
}

std::vector<BattleItem> ItemManager::LoadItems() {
    eng::App& app = eng::App::Get();
    auto text = app.resources.Text(FilePath);
    if (!text) throw std::runtime_error(FilePath + ": no such text resource");
    std::vector<BattleItem> items;
    try {
        const nlohmann::json root = nlohmann::json::parse(*text);
        for (const auto& entry : root.at("battleItemList")) {
            BattleItem item;
            item.itemSpritePath = entry.at("itemSprite").get<std::string>();
            item.itemSprite = app.resources.LoadSprite(item.itemSpritePath);
            item.itemName = entry.at("itemName").get<std::string>();
            item.itemName_en = entry.at("itemName_en").get<std::string>();
            item.koukaTime = entry.at("koukaTime").get<int>();
            item.disc = entry.value("disc", "");
            item.disc_en = entry.value("disc_en", "");
            items.push_back(std::move(item));
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(FilePath + ": " + e.what());
    }
    if (items.size() != 4) throw std::runtime_error(FilePath + ": there must be exactly four battle items");
    return items;
}

void ItemManager::Announce(int itemNumber) { battlePanel->itemMessagePanel->ShowItemUseMessage(battleItemList[itemNumber]); }

void ItemManager::Action0() {
    Announce(0);
    battlePanel->battleCharacterField->SetAddItemAtkRate(0.5f, static_cast<float>(battleItemList[0].koukaTime));
}

void ItemManager::Action1() {
    Announce(1);
    battlePanel->battleCreateButtonParent->SetEnemyManaRate(1, static_cast<float>(battleItemList[1].koukaTime));
}

void ItemManager::Action2() {
    Announce(2);
    battlePanel->battleHeaderPanel->MaxHeelLife();
}

void ItemManager::Action3() {
    Announce(3);
    for (int i = 0; i < 3; ++i) battlePanel->battleCharacterField->battleCharacters.at(i)->FusionLevelUp();
}
