/*
 * Checks how SystemInfo turns its surroundings into answers: a language number from locale names,
 * the launch of a URL opener, the presence of a scheme handler and the documents folder from
 * user-dirs text. The process environment steers the tests: ScopedEnv sets the locale variables or
 * points PATH at a scratch directory, so the only programs found by name there are scripts the
 * tests write. FakeOpener is the receiving end of OpenUrl, and its script hands the argument back
 * through a file that Opened polls for.
 */
#include "engine/SystemInfo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/ScratchDir.h"

namespace {

using eng::SystemInfo;
using namespace std::chrono_literals;

// Letter case and the encoding suffix do not matter. For Chinese a script beats the region: zh_HK
// gives 41, yet zh-Hans-HK gives 40, and a bare zh stays apart as 6. The empty, C and POSIX
// locales count as English (10), while a code that matches nothing, including the three-letter fil
// and the single letter e, gives 42.
TEST(SystemInfoTest, LanguageFromLocale) {
    const struct {
        const char* locale;
        int language;
    } kCases[] = {
        {"ja_JP.UTF-8", 22}, {"ja", 22},          {"JA_jp", 22},
        {"en_US.UTF-8", 10}, {"en_GB", 10},       {"C", 10},
        {"POSIX", 10},       {"C.UTF-8", 10},     {"", 10},
        {"ko_KR.UTF-8", 23}, {"zh", 6},           {"zh_CN.UTF-8", 40},
        {"zh_SG", 40},       {"zh_TW.Big5", 41},  {"zh_HK", 41},
        {"zh-Hant", 41},     {"zh-Hans-HK", 40},  {"de_DE@euro", 15},
        {"nb_NO.UTF-8", 26}, {"sr_RS@latin", 31}, {"hr_HR", 31},
        {"pt_BR", 28},       {"he_IL", 17},       {"iw_IL", 17},
        {"fr_CA", 14},       {"vi_VN", 39},       {"xx_YY", 42},
        {"fil_PH", 42},      {"e", 42},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(SystemInfo::LanguageFromLocale(c.locale), c.language) << '"' << c.locale << '"';
    }
}

// LC_ALL goes before LC_MESSAGES and that before LANG. An empty variable counts as unset, so {"",
// "", "de_DE.UTF-8"} falls through to German, 15.
TEST(SystemInfoTest, LanguageReadsTheLocaleVariablesInOrder) {
    const struct {
        std::optional<std::string> all, messages, lang;
        int language;
    } kCases[] = {
        {"ja_JP.UTF-8", "ko_KR.UTF-8", "de_DE.UTF-8", 22},
        {std::nullopt, "ko_KR.UTF-8", "de_DE.UTF-8", 23},
        {"", "", "de_DE.UTF-8", 15},
        {std::nullopt, std::nullopt, std::nullopt, 10},
    };
    for (const auto& c : kCases) {
        ScopedEnv all("LC_ALL", c.all);
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv lang("LANG", c.lang);
        // Made only after the three variables are set, so the result holds whether they are read
        // on construction or on the call.
        SystemInfo info;
        EXPECT_EQ(info.Language(), c.language);
        info.SetLanguageOverride(SystemInfo::kJapanese);
        EXPECT_EQ(info.Language(), SystemInfo::kJapanese);
    }
}

// A stand-in opener on PATH records the one argument it was given.
class FakeOpener {
public:
    // PATH becomes the scratch directory alone, which is why the script calls /bin/mv by its full
    // path while printf can be the shell's own.
    FakeOpener() : path_("PATH", dir_.Path().string()) {
        const std::string script = dir_.File("xdg-open");
        // The argument goes to a .part file that is then renamed, so a reader that sees the record
        // finds it complete. The '%s' format adds no newline and leaves percent signs in the URL
        // alone.
        WriteFile(script, "#!/bin/sh\nprintf '%s' \"$1\" > '" + Record() + ".part' && /bin/mv '" + Record() +
                              ".part' '" + Record() + "'\n");
        chmod(script.c_str(), 0700);
    }

    std::string Record() const { return dir_.File("opened"); }
    const ScratchDir& Dir() const { return dir_; }
    // The opener runs as a separate process, so this looks for its record every 5 ms until the
    // wait is over. The record is removed once read, which makes the next call wait for a new one;
    // nullopt means none came in time.
    std::optional<std::string> Opened(std::chrono::milliseconds wait) const {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!std::filesystem::exists(Record()) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        if (!std::filesystem::exists(Record())) return std::nullopt;
        std::string opened = ReadFile(Record());
        std::filesystem::remove(Record());
        return opened;
    }

private:
    // Must stay declared before path_, whose initializer already uses the directory.
    ScratchDir dir_;
    ScopedEnv path_;
};

// A shell on the way would expand $(...) and the backquotes, drop the single quotes and split at
// the semicolon, so an exact match shows that the URL travelled as one plain argument.
TEST(SystemInfoTest, OpenUrlPassesTheUrlVerbatimWithoutAShell) {
    FakeOpener opener;
    const SystemInfo info;
    for (const std::string url : {"https://example.com/a?b=c&d='e'$(touch${IFS}pwned);x=`id`|y",
                                  "twitter://post?message=%E3%81%B5%E3%82%8F #tag", "http://localhost:8080/"}) {
        SCOPED_TRACE(url);
        ASSERT_TRUE(info.OpenUrl(url));
        EXPECT_EQ(opener.Opened(5s), url);
    }
    EXPECT_FALSE(std::filesystem::exists(opener.Dir().File("pwned")));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(SystemInfoTest, OpenUrlRefusesOtherSchemesAndMissingOpener) {
    FakeOpener opener;
    const SystemInfo info;
    for (const char* url : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "-h", "ftp://host/",
                            "https://host/\nsecond", "https://host/\tx", "/usr/bin/xterm", "httpsx://host"}) {
        EXPECT_FALSE(info.OpenUrl(url)) << url;
    }
    // One wait after the loop is enough: a launch by any of the URLs would have left the same
    // record.
    EXPECT_EQ(opener.Opened(200ms), std::nullopt);

    // With an empty directory as PATH there is no opener to start, and even a good URL must report
    // failure.
    ScratchDir empty;
    ScopedEnv path("PATH", empty.Path().string());
    EXPECT_FALSE(info.OpenUrl("https://example.com/"));
}

// A handler counts only if xdg-mime both prints a name and exits with 0: a blank line fails, and
// so does a name followed by exit 3. The first script also checks that the scheme arrives as
// x-scheme-handler/twitter in the third argument.
TEST(SystemInfoTest, ASchemeHasAHandlerOnlyWhenTheDesktopNamesOne) {
    ScratchDir dir;
    ScopedEnv path("PATH", dir.Path().string());
    const SystemInfo info;
    EXPECT_FALSE(info.HasSchemeHandler("twitter"));  // no xdg-mime at all
    const std::string script = dir.File("xdg-mime");
    const struct {
        const char* body;
        bool handled;
    } cases[] = {
        {"[ \"$3\" = x-scheme-handler/twitter ] && echo app.desktop", true},
        {"echo", false},
        {"echo app.desktop; exit 3", false},
    };
    // The same SystemInfo is asked again after each rewrite of the script, so an answer kept from
    // an earlier call would fail here.
    for (const auto& c : cases) {
        WriteFile(script, std::string("#!/bin/sh\n") + c.body + "\n");
        chmod(script.c_str(), 0700);
        EXPECT_EQ(info.HasSchemeHandler("twitter"), c.handled) << c.body;
    }
    EXPECT_FALSE(info.HasSchemeHandler("a/b"));
}

// $HOME is replaced by the second argument, and a last line without a newline still counts. An
// empty result means no folder: the entry is absent, relative or just the home directory itself.
TEST(SystemInfoTest, TheDocumentsFolderComesFromTheUserDirs) {
    const struct {
        const char* text;
        const char* folder;
    } cases[] = {
        {"# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "/home/p/Dokumente"},
        {"XDG_DOCUMENTS_DIR=\"/srv/docs\"", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"", ""},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"", ""},
        {"XDG_DOCUMENTS_DIR=\"relative\"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemInfo::DocumentsDirFromUserDirs(c.text, "/home/p"), c.folder) << c.text;
}

}  // namespace
