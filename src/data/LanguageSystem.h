#pragma once

// The device's language. The game shows Japanese when the system language number is 22 and
// English for every other; the number itself is what the server is told.
class LanguageSystem {
public:
    static constexpr int JAPANESE = 22;

    static int GetSystemRanguage();
    static int GetRanguageNumber() { return GetSystemRanguage(); }
    static bool IsJapanese() { return IsJapanese(GetSystemRanguage()); }
    static bool IsJapanese(int language) { return language == JAPANESE; }
};
