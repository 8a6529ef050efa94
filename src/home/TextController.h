#pragma once

#include <string>

#include "engine/Ref.h"

namespace eng {
class Text;
}
class PienTalkPanel;

// Types the lines of a story letter by letter on the game clock. A tap completes the line
// being typed, starts the next complete one, or after the last line closes the story.
class TextController {
public:
    explicit TextController(PienTalkPanel& panel) : panel_(panel) {}

    eng::Ref<eng::Text> uiText;
    float intervalForCharDisplay = 0.05f;
    int currentSentenceNum = 0;
    std::string currentSentence;
    float timeUntilDisplay = 0;
    double timeBeganDisplay = 1;
    int lastUpdateCharCount = -1;
    bool isFin = false;

    void TextInit();
    void SetNextSentence();
    void TextUpdate(bool _IsPush);
    bool IsDisplayComplete() const;

    // Lengths and prefixes count 16-bit text units, as the typing does.
    static int Utf16Length(const std::string& utf8);
    // The leading characters that fit in `units` 16-bit units (a pair is never split).
    static std::string Utf16Prefix(const std::string& utf8, int units);

private:
    static double Now();
    PienTalkPanel& panel_;
};
