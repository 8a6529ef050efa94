/*
 * Pins down what FromUpload makes of a posted body: which texts are accepted, what the record then
 * looks like byte for byte, and which key is reported beside it. Both tests walk a table of cases,
 * the first through RecordOf, the second on the returned value itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SaveRecordText.h"

namespace {

using fuwarin::server::SaveRecordText;

std::optional<std::string> RecordOf(const std::string& posted) {
    const auto upload = SaveRecordText::FromUpload(posted);
    return upload ? std::optional(upload->record) : std::nullopt;
}

// In raw strings each backslash counts: the posted a\\\\b\\"c has runs of four and two, which
// become two and one. The run of three in a\\\b leaves one without a partner, so the body is
// refused.
TEST(SaveRecordText, UndoesExactlyTheDoublingOfBackslashes) {
    const struct {
        std::string posted;
        std::optional<std::string> record;
    } cases[] = {
        {R"({"userName":"\\u3075\\u308F","deckName":null})", R"({"userName":"\u3075\u308F","deckName":null})"},
        {R"({"n":"a\\\\b\\"c"})", R"({"n":"a\\b\"c"})"},
        {R"( {"plain":"ascii"} )", R"( {"plain":"ascii"} )"},
        {R"({"userName":"\u3075"})", std::nullopt},  // a lone backslash: not doubled
        {R"({"n":"a\\\b"})", std::nullopt},
        {R"({"n":"a"}\\)", std::nullopt},  // valid doubling, but no JSON object after undoing it
        {R"({"userName":)", std::nullopt},
        {R"(["a"])", std::nullopt},
        {R"("a")", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(RecordOf(c.posted), c.record) << c.posted;
}

TEST(SaveRecordText, FindsTheProfileKeyAtTheTopOnly) {
    const std::string key = "0123456789abcdef0123456789abcdef";
    const struct {
        std::string posted;
        std::string key;
    } cases[] = {
        {R"({"userId":"a1","key":")" + key + R"("})", key},
        {R"({"key":null})", ""},
        {R"({"key":")" + key.substr(1) + R"("})", ""},  // not a key
        {R"({"partySaveDataList":[{"key":")" + key + R"("}],"key":null})", ""},
        {R"({"nested":{"key":")" + key + R"("}})", ""},
        {R"({"key":["x"],"after":")" + key + R"("})", ""},
    };
    for (const auto& c : cases) {
        const auto upload = SaveRecordText::FromUpload(c.posted);
        // Without a value the next line must not run. A missing key refuses nothing; it only
        // leaves the key empty.
        ASSERT_TRUE(upload.has_value()) << c.posted;
        EXPECT_EQ(upload->key, c.key) << c.posted;
    }
}

}  // namespace
