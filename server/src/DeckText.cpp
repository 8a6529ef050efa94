/*
 * Validates a deck in two passes: the text is first split into exactly thirty numbers, then each
 * group of three is checked as a slot.
 */
#include "DeckText.h"

#include <array>
#include <optional>

#include "Decimal.h"

namespace fuwarin::server {

namespace {

struct Slot {
    int saveNumber;
    int level;
    int plusAmount;
};

bool IsPossible(const Slot& slot) {
    // An empty slot has one valid form, so -1,5,-1 is refused. A filled slot may also have
    // plusAmount -1: 12,120,-1 passes.
    if (slot.saveNumber == -1) return slot.level == 0 && slot.plusAmount == -1;
    return slot.saveNumber >= 0 && slot.saveNumber <= DeckText::kMaxSaveNumber && slot.level >= 0 &&
           slot.level <= DeckText::kMaxLevel && slot.plusAmount >= -1 && slot.plusAmount <= DeckText::kMaxPlusAmount;
}

}  // namespace

bool DeckText::IsValid(std::string_view text) {
    std::array<int, kSlots * 3> numbers{};
    std::size_t from = 0;
    for (int& number : numbers) {
        const std::size_t comma = text.find(',', from);
        if (comma == std::string_view::npos) return false;
        const std::optional<int> parsed = ParseDecimal(text.substr(from, comma - from));
        if (!parsed) return false;
        number = *parsed;
        from = comma + 1;
    }
    // Here from is just past the thirtieth comma, so any further text is refused.
    if (from != text.size()) return false;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!IsPossible({numbers[slot * 3], numbers[slot * 3 + 1], numbers[slot * 3 + 2]})) return false;
    }
    return true;
}

}  // namespace fuwarin::server
