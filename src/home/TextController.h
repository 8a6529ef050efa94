#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace eng {
class Text;
}

// Types the lines of a story letter by letter on the game clock. A tap completes the line
// being typed, starts the next complete one, or after the last line ends the story; the
// story screen learns which from what TextUpdate returns.
class TextController {
public:
    enum class Step {
        kTyping,        // nothing new for the screen
        kNextSentence,  // the line currentSentenceNum - 1 has started: its pictures go up
        kFinished,      // the closing tap after the last line
    };

    eng::Ref<eng::Text> uiText;
    std::vector<std::string> sentences;
    float intervalForCharDisplay = 0.05f;
    int currentSentenceNum = 0;
    std::string currentSentence;
    float timeUntilDisplay = 0;
    double timeBeganDisplay = 1;
    int lastUpdateCharCount = -1;
    bool isFin = false;

    // Starts the first of the sentences.
    void TextInit();
    void SetNextSentence();
    Step TextUpdate(bool _IsPush);
    bool IsDisplayComplete() const;

    // Lengths and prefixes count 16-bit text units, as the typing does.
    static int Utf16Length(const std::string& utf8);
    // The leading characters that fit in `units` 16-bit units (a pair is never split).
    static std::string Utf16Prefix(const std::string& utf8, int units);

private:
    static double Now();
};
