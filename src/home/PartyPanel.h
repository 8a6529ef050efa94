#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {
class Button;
class GridLayout;
class ScrollView;
class Text;
class TextInput;
}  // namespace eng
class CharacterMaster;
class DeckCharacter;
class DeckNumberObject;
class OpenRockPanel;
class PartyCharacter;
class PartyDragImage;

// The party editor: every owned character in a sortable grid, and the ten slots of the deck
// on show. Characters are dragged from the grid onto slots and between slots; the three decks
// are switched, renamed and cleared here, and locked slot positions bought with gold. Its
// cards, slots and dialogs report to it through the callbacks it gives them.
class PartyPanel : public eng::Node {
public:
    static constexpr int kDeckCount = 3;
    static constexpr int kSlotCount = 10;
    static constexpr int kSortKeyCount = 7;
    static constexpr float kDeckChangeLoadingTime = 0.66f;
    static constexpr int kDeckNameLimit = 10;

    PartyPanel();

    std::vector<eng::Ref<DeckCharacter>> deckCharacterList;
    // The grid entries, one per character row, in display order.
    std::vector<eng::Ref<PartyCharacter>> createCharacterList;
    eng::Ref<eng::GridLayout> contentParent;
    eng::Ref<eng::ScrollView> characterScrollView;
    eng::Ref<eng::TextInput> deckNameField;
    eng::Ref<eng::Node> sortPanelObject;
    std::vector<eng::Ref<eng::Button>> sortButtonList;
    eng::Ref<eng::Text> sortNameText;
    std::vector<eng::Ref<DeckNumberObject>> deckNumberObjects;
    eng::Ref<PartyDragImage> partyDragImage;
    eng::Ref<OpenRockPanel> openRockPanel;

    // The toolbar's item box button, and what it opens; the scene's builder hands that in.
    eng::Ref<eng::Button> itemBoxButton;
    std::function<void()> openItemBox;
    // Basic training opens from here; the scene's builder gives the opening.
    eng::Ref<eng::Button> kisoButton;
    std::function<void()> openKisoPanel;

    void PanelInit();
    void SelfClose();
    void DeckUpDate();
    void ChangeDeck(int amount);
    void ChangeDeckName();
    void DeckReset();
    void OpenPartySortPanel();
    void ClosePartySortPanel();
    void PressSortButton(int sortNum);
    void PartyCharacterListUpdate();
    void ChangeDeckInCharactersColor();
    // The drop of a card's character on a slot position: it takes the slot, and the character
    // it replaces leaves the deck or goes to the dropped one's old slot.
    void DropCharacter(int slot, const PartyCharacter& dropped);
    // The slot position of a character in the current deck, or -1.
    int GetPartyNumberOfCharacter(int charaNum) const;
    // The position of a grid entry in the current order, or -1.
    int GridPositionOf(const PartyCharacter* entry) const;

    // Whether entry a comes before entry b under sort key k (0..6).
    static bool SortsBefore(int sortNum, const PartyCharacter& a, const PartyCharacter& b);
    static std::string SortName(int sortNum);
    static int WrapDeckNumber(int deckNumber);

private:
    void BuildDeck();
    void BuildToolbar();
    eng::Button* BuildToolbarButton(eng::Node* toolbar, const std::string& name, const std::string& label,
                                    const std::string& icon, float width, float x, std::function<void()> onPress);
    void BuildGrid();
    void BuildSortPanel();
    void CreateGrid();
    // Gives a card the picture its drags move.
    void LetDrag(PartyCharacter& card);
    // A character row by number; null for -1, an empty slot.
    static std::shared_ptr<CharacterMaster> CharacterRow(int charaNum);
    void OpenCharacterDisc(std::shared_ptr<CharacterMaster> cm, int sortNum,
                           std::vector<std::shared_ptr<CharacterMaster>> browse);
    void OpenGridEntry(const PartyCharacter& entry);
    void OpenDeckSlot(int slot);
    void RockBought();
    // Asks the present and review dialogs while they exist; each shows itself when due.
    void OpenPresentAndReviewDialogs();
};
