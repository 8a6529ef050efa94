#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ServerDeckData.h"

class CharacterMaster;
class SaveData;

// The deck text the server keeps: the ten slots of a deck, each as save number, level and
// plusAmount, every number followed by a comma; an empty slot is "-1,0,-1,".
class DeckDataConverter {
public:
    static constexpr int kSlots = 10;

    // The current deck of the save record, levels from the Home controller's character table.
    static std::string DeckDataToString();
    static std::string DeckDataToString(const SaveData& save,
                                        const std::vector<std::shared_ptr<CharacterMaster>>& rows);
    // The ten slots of a deck text; pieces after the thirtieth are ignored. None when the text
    // has fewer than thirty pieces or a piece that is not a decimal integer.
    static std::optional<std::vector<ServerDeckData>> StringToServerDeckData(std::string_view text);
};
