/*
 * Feeds answer bodies, literal or built in place, straight to BackendMaster's static functions, so
 * no server takes part. The ranking and time parsers only return a value, empty when the body is
 * refused, and the upload check returns a bool. HandleSaveDataAnswer also changes state, both the
 * stored record and SaveData::Instance(), so its test runs inside a TestApp and compares the store
 * before and after.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "data/SaveData.h"
#include "online/BackendMaster.h"
#include "support/TestApp.h"

namespace {

// Thirty numbers in the form a deck text needs, each with its comma, the last one included.
// Parsed, they give ten slots.
std::string TenEmptySlots() {
    std::string text;
    for (int i = 0; i < 10; ++i) text += "-1,0,-1,";
    return text;
}

// A take-over answer: the record is stored only when the answer has the expected form.
TEST(BackendAnswerTest, SaveDataAnswers) {
    // An object apart from SaveData::Instance(), so its 777 gold can reach the instance only
    // through the handled answer.
    SaveData restored;
    restored.userName = "ふわり";
    restored.gold = 777;
    const std::string record = restored.ToJson();
    // The record is JSON text carried as a string inside an array of one object; dump() escapes
    // its quotes.
    const std::string good =
        nlohmann::json::array({{{"pass", "abc123"}, {"savedata", record}, {"version", "0"}}}).dump();
    struct Case {
        std::string body;
        int status;
    };
    // A literal null is a well-formed answer without a record and gets its own status. The rest
    // fail at different depths: no JSON, an empty array, an object outside an array, a missing or
    // non-text savedata, and a text that is no record.
    const Case refused[] = {
        {"null", BackendMaster::kNoData},
        {"", BackendMaster::kFailed},
        {"<html>500 Internal Server Error</html>", BackendMaster::kFailed},
        {"[]", BackendMaster::kFailed},
        {"{\"savedata\":\"{}\"}", BackendMaster::kFailed},
        {"[{\"pass\":\"abc123\"}]", BackendMaster::kFailed},
        {"[{\"savedata\":42}]", BackendMaster::kFailed},
        {"[{\"savedata\":\"not a record\"}]", BackendMaster::kFailed},
        {"[\"x\"]", BackendMaster::kFailed},
    };
    TestApp app;
    SaveData& mine = SaveData::Instance();
    mine.gold = 5;
    mine.Save();
    // Taken after Save(), so a refused answer that wrote anything would show up as a difference.
    const std::string before = app.Stored("SaveData");
    for (const Case& c : refused) {
        EXPECT_EQ(BackendMaster::HandleSaveDataAnswer(c.body), c.status) << c.body;
        EXPECT_EQ(app.Stored("SaveData"), before) << c.body;
    }
    // The copy in memory must have survived the refusals too, not only the stored text.
    EXPECT_EQ(SaveData::Instance().gold, 5);

    // The good answer comes last because it replaces the record that the refusals are compared
    // with.
    EXPECT_EQ(BackendMaster::HandleSaveDataAnswer(good), BackendMaster::kDone);
    EXPECT_EQ(app.Stored("SaveData"), record);
    EXPECT_EQ(SaveData::Instance().gold, 777);
    EXPECT_EQ(SaveData::Instance().userName, "ふわり");
}

// An upload counts as done only when the server says it took it.
TEST(BackendAnswerTest, UploadsAreAcceptedOnlyOnAnAnswerThatSaysSo) {
    struct Case {
        bool networkError;
        long status;
        const char* body;
        bool accepted;
    };
    // Acceptance takes three things together: no network error, a 200 or 201 status, and an object
    // whose result is the text "ok". A boolean true or an array holding "ok" is not enough, and
    // neither is a good body under status 302.
    const Case kCases[] = {
        {false, 200, R"({"result":"ok"})", true},
        {false, 201, R"( {"result" : "ok", "id": 3} )", true},
        {false, 409, R"({"result":"ok"})", false},  // a refusal, whatever its body says
        {false, 500, "<html>500</html>", false},
        {false, 200, "<html>captive portal</html>", false},
        {false, 200, "", false},
        {false, 200, R"({"result":"error"})", false},
        {false, 200, R"({"result":true})", false},
        {false, 200, R"(["ok"])", false},
        {false, 302, R"({"result":"ok"})", false},
        {true, 0, "", false},
    };
    for (const Case& c : kCases) {
        eng::HttpResponse answer;
        answer.networkError = c.networkError;
        answer.status = c.status;
        answer.body = c.body;
        EXPECT_EQ(BackendMaster::IsAccepted(answer), c.accepted) << c.status << " " << c.body;
    }
}

TEST(BackendAnswerTest, RankingAnswers) {
    const std::string deck = TenEmptySlots();
    // Ranks travel as text, and the first row has an unknown key, "extra", that must not cause a
    // refusal.
    const std::string two = "[{\"name\":\"あ\",\"uid\":\"u1\",\"rank\":\"12\",\"deckdata\":\"" + deck +
                            "\",\"extra\":1},{\"name\":\"b\",\"uid\":\"u2\",\"rank\":\"3\",\"deckdata\":\"" + deck +
                            "\"}]";
    auto ranking = BackendMaster::ParseRanking(two);
    ASSERT_TRUE(ranking.has_value());
    ASSERT_EQ(ranking->size(), 2u);
    EXPECT_EQ((*ranking)[0].name, "あ");
    EXPECT_EQ((*ranking)[0].rank, "12");
    EXPECT_EQ((*ranking)[1].uid, "u2");
    EXPECT_EQ((*ranking)[1].serverDeckDataList.size(), 10u);
    // An empty ranking is a valid answer, so it gives an empty list rather than no value.
    EXPECT_TRUE(BackendMaster::ParseRanking("[]").has_value());
    // A damaged deck text leaves its row in place, without a deck.
    for (const char* damaged : {"1,2,", "a,b,c,", ""}) {
        auto kept = BackendMaster::ParseRanking(std::string("[{\"name\":\"a\",\"uid\":\"u\",\"rank\":\"1\",") +
                                                "\"deckdata\":\"" + damaged + "\"}]");
        ASSERT_TRUE(kept.has_value()) << damaged;
        ASSERT_EQ(kept->size(), 1u);
        EXPECT_EQ(kept->front().name, "a");
        EXPECT_TRUE(kept->front().serverDeckDataList.empty());
    }

    // Unlike a damaged deck text, a wrong type or a missing key refuses the whole answer: the
    // fourth body has rank as the number 12, the fifth has no deckdata at all.
    for (const std::string& body : {std::string("null"), std::string("{}"), std::string("<html>"),
                                    "[{\"name\":\"a\",\"uid\":\"u\",\"rank\":12,\"deckdata\":\"" + deck + "\"}]",
                                    std::string("[{\"name\":\"a\",\"uid\":\"u\",\"rank\":\"1\"}]")}) {
        EXPECT_FALSE(BackendMaster::ParseRanking(body).has_value()) << body;
    }
}

TEST(BackendAnswerTest, TimeAnswers) {
    EXPECT_EQ(BackendMaster::ParseTime("1766462400"), 1766462400);
    // An empty body counts as time 0, not as a failure, so callers can tell the two apart.
    EXPECT_EQ(BackendMaster::ParseTime(""), 0);
    EXPECT_EQ(BackendMaster::ParseTime("1766462400\n"), 1766462400);
    // The whole body must be a number: "12x" is refused despite its leading digits, and so is a
    // number of eleven digits.
    for (const char* body : {"soon", "12x", "99999999999", "<html>"}) {
        EXPECT_FALSE(BackendMaster::ParseTime(body).has_value()) << body;
    }
}

}  // namespace
