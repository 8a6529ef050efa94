/*
 * Turns a deck into one line of numbers for the server and reads such a line back. Writing
 * resolves each slot through the save record and the character rows, while reading splits at the
 * commas and groups the numbers by three. The two directions treat bad data differently: a slot
 * that cannot be resolved is written as empty, but one bad piece makes the whole text unreadable.
 */
#include "online/DeckDataConverter.h"

#include <charconv>

#include "data/CharacterMaster.h"
#include "data/CharacterTable.h"
#include "data/SaveData.h"
#include "home/HomeMaster.h"

namespace {

// Accepts the whole piece or nothing: "12" and "-1" are read, while "", "12x", " 12", "+5" and a
// number too large for int give none.
std::optional<int> ParseInt(std::string_view piece) {
    int value = 0;
    const char* end = piece.data() + piece.size();
    auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    if (piece.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::string DeckDataConverter::DeckDataToString() {
    // Static because rows is a reference that may bind to it. With no rows, each known character
    // is written with level 0.
    static const std::vector<std::shared_ptr<CharacterMaster>> kNoRows;
    HomeMaster* home = HomeMaster::s_HomeMaster.get();
    const auto& rows = home && home->characterTable ? home->characterTable->masters : kNoRows;
    return DeckDataToString(SaveData::Instance(), rows);
}

std::string DeckDataConverter::DeckDataToString(const SaveData& save,
                                                const std::vector<std::shared_ptr<CharacterMaster>>& rows) {
    std::string text;
    // The deck number is range-checked before it is used as an index. An invalid number or an
    // absent deck gives ten empty slots.
    const bool hasDeck = save.nowDeckNumber >= 0 &&
                         save.nowDeckNumber < static_cast<int>(save.partySaveDataList.size()) &&
                         save.partySaveDataList[save.nowDeckNumber].has_value();
    for (int i = 0; i < kSlots; ++i) {
        // A deck list shorter than ten is filled up with -1.
        int n = hasDeck && i < static_cast<int>(save.partySaveDataList[save.nowDeckNumber]->deckList.size())
                    ? save.partySaveDataList[save.nowDeckNumber]->deckList[i]
                    : -1;
        // Guards the dereference of the character entry below; a number without an entry is
        // written as an empty slot.
        const bool known = n >= 0 && n < static_cast<int>(save.characterSaveDataList.size()) &&
                           save.characterSaveDataList[n].has_value();
        if (n < 0 || !known) {
            text += "-1,0,-1,";
            continue;
        }
        // The save number n indexes the rows as well. Number 7 with level 3 and plusAmount 2
        // becomes "7,3,2,".
        const int level = n < static_cast<int>(rows.size()) && rows[n] ? rows[n]->level : 0;
        text += std::to_string(n) + "," + std::to_string(level) + "," +
                std::to_string(save.characterSaveDataList[n]->plusAmount) + ",";
    }
    return text;
}

std::optional<std::vector<ServerDeckData>> DeckDataConverter::StringToServerDeckData(std::string_view text) {
    std::vector<int> numbers;
    size_t start = 0;
    // Stopping at thirty numbers also keeps the final comma of a written text from producing an
    // empty piece, which ParseInt would refuse.
    while (static_cast<int>(numbers.size()) < kSlots * 3) {
        size_t comma = text.find(',', start);
        std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        std::optional<int> value = ParseInt(piece);
        if (!value) return std::nullopt;
        numbers.push_back(*value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (static_cast<int>(numbers.size()) < kSlots * 3) return std::nullopt;
    std::vector<ServerDeckData> deck;
    // Slot k takes numbers 3k to 3k+2, so slot 2 is built from numbers 6, 7 and 8.
    for (int k = 0; k < kSlots; ++k) deck.push_back({numbers[3 * k], numbers[3 * k + 1], numbers[3 * k + 2]});
    return deck;
}
