/*
 * Types the story's lines by the clock. TextInit starts the first line, and TextUpdate is then
 * called again and again with the tap state. How much of a line shows is worked out from the time
 * since it began, not counted per call, so the typing speed does not depend on the frame rate.
 */
#include "home/TextController.h"

#include <algorithm>
#include <cmath>

#include "app/SoundManager.h"
#include "engine/App.h"
#include "engine/Text.h"
#include "engine/Utf8.h"

namespace {
// Code points from 0x10000 up take a surrogate pair in UTF-16, hence two units.
int UnitsOf(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }
}  // namespace

double TextController::Now() { return eng::App::Get().clock.time; }

int TextController::Utf16Length(const std::string& utf8) {
    int units = 0;
    for (size_t pos = 0; pos < utf8.size();) units += UnitsOf(eng::NextCodepoint(utf8, pos));
    return units;
}

std::string TextController::Utf16Prefix(const std::string& utf8, int units) {
    size_t pos = 0;
    int used = 0;
    while (pos < utf8.size()) {
        size_t next = pos;
        int width = UnitsOf(eng::NextCodepoint(utf8, next));
        // Stops before a character that would not fit whole: with widths 1, 2, 1 and a limit of 2,
        // only the first is kept.
        if (used + width > units) break;
        used += width;
        pos = next;
    }
    return utf8.substr(0, pos);
}

void TextController::TextInit() {
    currentSentenceNum = 0;
    isFin = false;
    // A new line does not clear the label itself: its count starts at 0, so the label is next
    // written when the first unit is due.
    if (uiText) uiText->text.clear();
    SetNextSentence();
}

void TextController::SetNextSentence() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayLongSE(0);
    // An index past the end gives an empty line, so an empty list is no error.
    currentSentence = currentSentenceNum < static_cast<int>(sentences.size()) ? sentences[currentSentenceNum] : "";
    timeUntilDisplay = intervalForCharDisplay * static_cast<float>(Utf16Length(currentSentence));
    timeBeganDisplay = Now();
    lastUpdateCharCount = 0;
    currentSentenceNum += 1;
}

bool TextController::IsDisplayComplete() const { return Now() > timeBeganDisplay + timeUntilDisplay; }

TextController::Step TextController::TextUpdate(bool _IsPush) {
    Step step = Step::kTyping;
    if (IsDisplayComplete()) {
        if (SoundManager* sound = SoundManager::Instance()) sound->StopLongSE();
        // Once the last line is complete the story only waits for the closing tap.
        const bool rowsRemain = !isFin && currentSentenceNum < static_cast<int>(sentences.size());
        if (rowsRemain && _IsPush) {
            SetNextSentence();
            step = Step::kNextSentence;
        } else if (!rowsRemain) {
            // With the number back at 0, lines would seem to remain again; isFin is what keeps
            // rowsRemain false from here on.
            currentSentenceNum = 0;
            isFin = true;
        }
        // isFin may have been set just above, so a tap in the same call that finds the last line
        // complete already ends the story.
        if (isFin && _IsPush) {
            if (SoundManager* sound = SoundManager::Instance()) sound->StopLongSE();
            return Step::kFinished;
        }
    } else if (_IsPush) {
        // A duration of zero makes the ratio below 1, so the whole line appears in this same call.
        timeUntilDisplay = 0;
    }
    const int length = Utf16Length(currentSentence);
    const double elapsed = Now() - timeBeganDisplay;
    // The test for zero also covers empty lines and avoids a division by zero. For 20 units at
    // 0.05 s each, the line takes 1 s; after 0.33 s the product is 6.6, so 6 units show.
    const double ratio = timeUntilDisplay <= 0 ? 1.0 : std::clamp(elapsed / timeUntilDisplay, 0.0, 1.0);
    const int shown = static_cast<int>(std::floor(ratio * length));
    if (shown != lastUpdateCharCount) {
        if (uiText) uiText->text = Utf16Prefix(currentSentence, shown);
        lastUpdateCharCount = shown;
    }
    return step;
}
