#include "engine/SystemInfo.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace eng {

namespace {

struct LanguageCode {
    std::string_view code;  // ISO 639-1, plus the retired codes some systems still use
    int number;
};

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
constexpr int kChineseSimplified = 40;
constexpr int kChineseTraditional = 41;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Chinese is the one language whose number depends on the script, told by a script tag
// (zh-Hant) or else by the region (zh_TW).
int ChineseVariant(std::string_view rest) {
    const std::string lower = Lower(rest);
    if (lower.find("hant") != std::string::npos) return kChineseTraditional;
    if (lower.find("hans") != std::string::npos) return kChineseSimplified;
    const std::string region = lower.substr(0, 2);
    if (region == "tw" || region == "hk" || region == "mo") return kChineseTraditional;
    if (region == "cn" || region == "sg") return kChineseSimplified;
    return kChinese;
}

const char* LocaleFromEnvironment() {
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
    const bool noControls = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c >= 0x20 && c != 0x7f; });
    return knownScheme && noControls;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' ? home : "/";
}

std::string ConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return config;
    return HomeFolder() + "/.config";
}

}  // namespace

bool SystemInfo::HasSchemeHandler(const std::string& scheme) const {
    if (scheme.empty() || !std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) { return std::isalnum(c); })) {
        return false;
    }
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-mime";
    std::string query = "query";
    std::string kind = "default";
    std::string type = "x-scheme-handler/" + scheme;
    char* argv[] = {program.data(), query.data(), kind.data(), type.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    // The answer names a .desktop entry; blank means none.
    return answer.find_first_not_of(" \t\r\n") != std::string::npos;
}

std::string SystemInfo::DocumentsDirFromUserDirs(const std::string& userDirs, const std::string& home) {
    std::istringstream lines(userDirs);
    std::string line;
    std::string found;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(lines, line)) {
        if (!line.starts_with(key)) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME")) value = home + value.substr(5);
        // Only absolute paths count; "$HOME/" alone means the folder is not set.
        if (value.starts_with("/") && value != home + "/") found = value;
    }
    return found;
}

std::string SystemInfo::DocumentsFolder() {
    namespace fs = std::filesystem;
    const std::string home = HomeFolder();
    std::ifstream file(ConfigFolder() + "/user-dirs.dirs");
    std::ostringstream text;
    if (file) text << file.rdbuf();
    std::string folder = DocumentsDirFromUserDirs(text.str(), home);
    std::error_code ec;
    if (!folder.empty() && fs::is_directory(folder, ec)) return folder;
    if (fs::is_directory(home + "/Documents", ec)) return home + "/Documents";
    return home;
}

int SystemInfo::Language() const {
    if (languageOverride_ >= 0) return languageOverride_;
    return LanguageFromLocale(LocaleFromEnvironment());
}

int SystemInfo::LanguageFromLocale(const std::string& locale) {
    // "ll_CC.codeset@modifier"; the C locale is the system's English.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return kEnglish;
    const size_t end = locale.find_first_of("_-.@");
    const std::string code = Lower(std::string_view(locale).substr(0, end));
    const auto* found = std::find_if(kLanguageCodes.begin(), kLanguageCodes.end(),
                                     [&](const LanguageCode& entry) { return entry.code == code; });
    if (found == kLanguageCodes.end()) return kUnknown;
    if (found->number == kChinese && end != std::string::npos) {
        return ChineseVariant(std::string_view(locale).substr(end + 1));
    }
    return found->number;
}

Vec2 SystemInfo::CanvasArea() const { return {screenSize_.x, std::max(0.0f, screenSize_.y - reservedBottom_)}; }

bool SystemInfo::OpenUrl(const std::string& url) const {
    if (!AllowedUrl(url)) return false;
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The opener may outlive the frame; reap it off the frame thread so it leaves no zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace eng
