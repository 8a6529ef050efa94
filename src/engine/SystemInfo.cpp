/*
 * Turns the process's locale into a language number, works out the layout area and hands URLs to
 * the desktop. Language prefers the override and otherwise passes the first locale variable that
 * is set to LanguageFromLocale, which looks its code up in a table and refines Chinese by script
 * or region. OpenUrl checks the text, then starts a separate process without waiting for it.
 */
#include "engine/SystemInfo.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <thread>

// POSIX leaves this declaration to the program; OpenUrl passes it on so that the opener inherits
// the environment.
extern char** environ;

namespace eng {

namespace {

struct LanguageCode {
    std::string_view code;  // ISO 639-1, plus the retired codes some systems still use
    int number;
};

// Codes may share a number, as "nb" and "nn" do with "no". They must be lower case, because the
// lookup lowers only the locale's side.
constexpr std::array kLanguageCodes{
    LanguageCode{"af", 0},  LanguageCode{"ar", 1},  LanguageCode{"eu", 2},  LanguageCode{"be", 3},
    LanguageCode{"bg", 4},  LanguageCode{"ca", 5},  LanguageCode{"zh", 6},  LanguageCode{"cs", 7},
    LanguageCode{"da", 8},  LanguageCode{"nl", 9},  LanguageCode{"en", 10}, LanguageCode{"et", 11},
    LanguageCode{"fo", 12}, LanguageCode{"fi", 13}, LanguageCode{"fr", 14}, LanguageCode{"de", 15},
    LanguageCode{"el", 16}, LanguageCode{"he", 17}, LanguageCode{"iw", 17}, LanguageCode{"hu", 18},
    LanguageCode{"is", 19}, LanguageCode{"id", 20}, LanguageCode{"in", 20}, LanguageCode{"it", 21},
    LanguageCode{"ja", 22}, LanguageCode{"ko", 23}, LanguageCode{"lv", 24}, LanguageCode{"lt", 25},
    LanguageCode{"no", 26}, LanguageCode{"nb", 26}, LanguageCode{"nn", 26}, LanguageCode{"pl", 27},
    LanguageCode{"pt", 28}, LanguageCode{"ro", 29}, LanguageCode{"ru", 30}, LanguageCode{"sh", 31},
    LanguageCode{"sr", 31}, LanguageCode{"hr", 31}, LanguageCode{"bs", 31}, LanguageCode{"sk", 32},
    LanguageCode{"sl", 33}, LanguageCode{"es", 34}, LanguageCode{"sv", 35}, LanguageCode{"th", 36},
    LanguageCode{"tr", 37}, LanguageCode{"uk", 38}, LanguageCode{"vi", 39},
};

constexpr int kChinese = 6;
// This number and the next are not in the table; they come only from ChineseVariant.
constexpr int kChineseSimplified = 40;
constexpr int kChineseTraditional = 41;

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, so the bytes go in as unsigned.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Chinese is the one language whose number depends on the script, told by a script tag
// (zh-Hant) or else by the region (zh_TW).
int ChineseVariant(std::string_view rest) {
    const std::string lower = Lower(rest);
    // The script is tested before the region, so "Hans_HK" is simplified although HK alone means
    // traditional.
    if (lower.find("hant") != std::string::npos) return kChineseTraditional;
    if (lower.find("hans") != std::string::npos) return kChineseSimplified;
    const std::string region = lower.substr(0, 2);
    if (region == "tw" || region == "hk" || region == "mo") return kChineseTraditional;
    if (region == "cn" || region == "sg") return kChineseSimplified;
    // Neither script nor a listed region, as in "zh.UTF-8": the general number stays.
    return kChinese;
}

const char* LocaleFromEnvironment() {
    // The POSIX order of precedence, in which an empty variable counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return "";
}

bool AllowedUrl(const std::string& url) {
    static constexpr std::string_view kSchemes[] = {"https://", "http://", "mailto:", "twitter://"};
    const bool knownScheme = std::any_of(std::begin(kSchemes), std::end(kSchemes), [&](std::string_view scheme) {
        return url.size() > scheme.size() && Lower(std::string_view(url).substr(0, scheme.size())) == scheme;
    });
    // Bytes from 0x80 up pass, so a URL may hold raw UTF-8.
    const bool noControls = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c >= 0x20 && c != 0x7f; });
    return knownScheme && noControls;
}

}  // namespace

int SystemInfo::Language() const {
    // 0 is a real language number, so only a negative override means none.
    if (languageOverride_ >= 0) return languageOverride_;
    return LanguageFromLocale(LocaleFromEnvironment());
}

int SystemInfo::LanguageFromLocale(const std::string& locale) {
    // "ll_CC.codeset@modifier"; the C locale is the system's English.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return kEnglish;
    const size_t end = locale.find_first_of("_-.@");
    // "pt_BR.UTF-8" gives "pt". Without a separator end is npos and the whole string is the code.
    const std::string code = Lower(std::string_view(locale).substr(0, end));
    const auto* found = std::find_if(kLanguageCodes.begin(), kLanguageCodes.end(),
                                     [&](const LanguageCode& entry) { return entry.code == code; });
    if (found == kLanguageCodes.end()) return kUnknown;
    // Plain "zh" has nothing left to inspect and keeps 6, while "zh_TW.UTF-8" passes on "TW.UTF-8"
    // and becomes 41.
    if (found->number == kChinese && end != std::string::npos) {
        return ChineseVariant(std::string_view(locale).substr(end + 1));
    }
    return found->number;
}

// A reserved strip taller than the screen leaves a height of 0, not a negative one.
Vec2 SystemInfo::CanvasArea() const { return {screenSize_.x, std::max(0.0f, screenSize_.y - reservedBottom_)}; }

bool SystemInfo::OpenUrl(const std::string& url) const {
    if (!AllowedUrl(url)) return false;
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Success means that the opener started, not that it managed to show the URL.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The opener may outlive the frame; reap it off the frame thread so it leaves no zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace eng
