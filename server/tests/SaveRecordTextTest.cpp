#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SaveRecordText.h"

namespace {

using fuwarin::server::SaveRecordText;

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
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveRecordText::FromUpload(c.posted), c.record) << c.posted;
}

}  // namespace
