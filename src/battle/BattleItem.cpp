/*
 * Picks an item's Japanese or English text and wraps its name in the messages; the language is
 * asked on every call, so no chosen text is kept.
 */
#include "battle/BattleItem.h"

#include "app/Ui.h"

std::string BattleItem::GetLocalizeItemName() const { return ui::IsJapanese() ? itemName : itemName_en; }

std::string BattleItem::GetLocalizeItemNameAndUseMessage() const {
    return ui::IsJapanese() ? "「" + itemName + "」発動！！" : "Activate " + itemName_en + "!";
}

std::string BattleItem::GetLocalizeItemNameAndGetMessage() const {
    return ui::IsJapanese() ? "「" + itemName + "」が使えるようになりました。" : "Acquired [ " + itemName_en + " ]";
}

std::string BattleItem::GetLocaliseDisc() const { return ui::IsJapanese() ? disc : disc_en; }
