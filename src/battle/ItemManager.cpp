/*
 * Ties each item number to an action that first announces that entry of the item list, then
 * applies its effect through the battle panel's parts.
 */
#include "battle/ItemManager.h"

#include "battle/BattleCharacterField.h"
#include "battle/BattleCreateButtonParent.h"
#include "battle/BattleHeaderPanel.h"
#include "battle/BattlePanel.h"
#include "battle/ItemMessagePanel.h"
#include "data/LayoutData.h"

ItemManager::ItemManager(eng::Ref<BattlePanel> panel)
    : eng::Node("ItemManager"), battleItemList(LayoutData::Get().battleItemList), battlePanel(std::move(panel)) {
    // The position in this list is the item number, so its order must match battleItemList. The
    // lambdas hold `this` and must not be called after the manager is gone.
    battleItemActionList = {[this] { Action0(); }, [this] { Action1(); }, [this] { Action2(); }, [this] { Action3(); }};
}

void ItemManager::Announce(int itemNumber) {
    battlePanel->itemMessagePanel->ShowItemUseMessage(battleItemList[itemNumber]);
}

void ItemManager::Action0() {
    Announce(0);
    // The strength is fixed here, as the part added to 1; the duration comes from the item's data.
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
    battlePanel->battleCharacterField->FusionLevelUpFirst(3);
}
