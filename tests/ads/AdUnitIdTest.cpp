/*
 * Pins down what the advert code accepts and sends: the text form of a unit id, the fields of a
 * request and the shape of a server answer. Each parser returns an empty optional for input it
 * refuses, so the tables of bad input check for that, and good input is also read back field by
 * field.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/AdFetcher.h"
#include "ads/AdUnitId.h"

namespace {

TEST(AdUnitId, ReadsOnlyOurOwnForm) {
    const std::optional<AdUnitId> unit = AdUnitId::Parse("fuwarin-ads-2718281828459045/1000000001");
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->publisher, "2718281828459045");
    EXPECT_EQ(unit->unit, "1000000001");
    EXPECT_EQ(unit->Text(), "fuwarin-ads-2718281828459045/1000000001");
    // Each entry breaks the form in one way, among them a missing slash, an empty half, a letter
    // or space among the digits, a second slash and a foreign prefix. The last has a publisher of
    // 21 digits, while the 16 digits above pass, so the length is limited too.
    const char* refused[] = {
        "",
        "fuwarin-ads-",
        "fuwarin-ads-123",
        "fuwarin-ads-/123",
        "fuwarin-ads-123/",
        "fuwarin-ads-12a/3",
        "fuwarin-ads-1/2/3",
        "fuwarin-ads- 1/2",
        "other-pub-123/456",
        "fuwarin-ads-123456789012345678901/1",
    };
    for (const char* text : refused) EXPECT_FALSE(AdUnitId::Parse(text)) << text;
}

TEST(AdFetcher, AsksWithTheUnitSizeLanguageAndVersionOnly) {
    const eng::HttpFields query =
        AdFetcher::Query(*AdUnitId::Parse("fuwarin-ads-1/2"), {138, 20}, AdRequest{"ja", "0.1.0"});
    // The whole field list is compared, so a field added to the request fails this test. The size
    // goes out as given, 138 by 20, with no scaling to pixels.
    const eng::HttpFields expected{
        {"unit", "fuwarin-ads-1/2"}, {"w", "138"}, {"h", "20"}, {"lang", "ja"}, {"version", "0.1.0"}};
    EXPECT_EQ(query, expected);
}

struct AnswerCase {
    std::string body;
    bool accepted;
};

TEST(AdFetcher, TakesOnlyAnAnswerOfOurForm) {
    const std::string good =
        R"({"picture":"/fuwarin-ads/v1/pictures/a_b-1.png","link":"https://fuwarin.example/x","width":1242,"height":180})";
    // A plain http link passes for the loopback host, while a script link is refused. The picture
    // must be a named file directly under the pictures path, so climbing out with dots or leaving
    // the name empty fails. Sizes must be numbers above zero: 0 and the quoted "1" are both
    // refused. The last two bodies show that valid JSON without an object, and text that is no
    // JSON, give an empty result.
    const AnswerCase cases[] = {
        {good, true},
        {R"({"picture":"/fuwarin-ads/v1/pictures/a.png","link":"http://127.0.0.1/x","width":1,"height":1})", true},
        {R"({"picture":"/elsewhere/a.png","link":"https://fuwarin.example/x","width":1,"height":1})", false},
        {R"({"picture":"/fuwarin-ads/v1/pictures/../a.png","link":"https://f.example/","width":1,"height":1})", false},
        {R"({"picture":"/fuwarin-ads/v1/pictures/","link":"https://f.example/","width":1,"height":1})", false},
        {R"({"picture":"/fuwarin-ads/v1/pictures/a.png","link":"javascript:void","width":1,"height":1})", false},
        {R"({"picture":"/fuwarin-ads/v1/pictures/a.png","link":"https://f.example/","width":0,"height":1})", false},
        {R"({"picture":"/fuwarin-ads/v1/pictures/a.png","link":"https://f.example/","width":"1","height":1})", false},
        {R"({"link":"https://f.example/","width":1,"height":1})", false},
        {"null", false},
        {"not json", false},
    };
    for (const AnswerCase& c : cases) EXPECT_EQ(AdFetcher::ParseAnswer(c.body).has_value(), c.accepted) << c.body;
    const std::optional<HouseAdvert> advert = AdFetcher::ParseAnswer(good);
    ASSERT_TRUE(advert);
    EXPECT_EQ(advert->picturePath, "/fuwarin-ads/v1/pictures/a_b-1.png");
    EXPECT_EQ(advert->link, "https://fuwarin.example/x");
    EXPECT_EQ(advert->width, 1242);
    EXPECT_EQ(advert->height, 180);
}

}  // namespace
