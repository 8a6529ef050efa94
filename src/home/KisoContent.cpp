/*
 * Shows the price of one training and reports presses through onPress, without spending anything
 * itself. ContentInit must run again whenever the level or the material changes, since the price
 * and the button state are stored, not followed.
 */
#include "home/KisoContent.h"

#include "app/Ui.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "home/KisoPrice.h"

KisoContent::KisoContent(std::string name) : eng::Node(std::move(name)) {
    size = kSize;
    myButton = ui::Button(
        this, "myButton", "", kSize, {},
        [this] {
            if (onPress) onPress();
        },
        ui::ButtonStyle::Accent);
    ui::Picture(myButton.get(), "expMeetIcon", "UI/icon_expmeet", {80, 80}, {-80, -4}, ui::palette::kMint);
    // The caption of the button is the price, beside the material.
    eng::Text* price = ui::ButtonLabel(myButton.get());
    price->SetName("valueText");
    price->size = {160, 100};
    price->position = {38, -4};
    price->shrinkToFit = true;
    valueText = price;
}

void KisoContent::ContentInit(int level) {
    value = KisoPrice::Price(defaultValue, upRate, level);
    const bool priced = value >= 1;
    // A price below 1 shows a dash, and CanTrain turns the button off for it as well.
    valueText->text = priced ? ui::GroupDigits(value) : "-";
    myButton->interactable = KisoPrice::CanTrain(SaveData::Instance().expMeet, value);
}
