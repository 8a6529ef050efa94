#include <gtest/gtest.h>

#include <array>
#include <string>

#include "BadRequest.h"
#include "FormParser.h"

namespace {

using namespace fuwarin::server;

constexpr std::array kRules = {
    FieldRule{"uid", FieldKind::Id, 12},
    FieldRule{"name", FieldKind::Name, 12},
    FieldRule{"key", FieldKind::Key, 32, false},
    FieldRule{"rank", FieldKind::Integer, 11},
    FieldRule{"lang", FieldKind::Integer, 11, false},
};

TEST(FormParser, DecodesTheFieldsItKnows) {
    const Form form = FormParser::Parse(
        "uid=ab12&name=%E3%81%B5+a%2Bb&rank=-7&extra=%ZZ&&key=0123456789abcdef0123456789abcdef", kRules);
    EXPECT_EQ(form.Text("uid"), "ab12");
    EXPECT_EQ(form.Text("name"), "ふ a+b");
    EXPECT_EQ(form.Integer("rank"), -7);
    EXPECT_FALSE(form.Has("lang"));
    EXPECT_FALSE(form.Has("extra"));
    EXPECT_EQ(form.Text("key"), "0123456789abcdef0123456789abcdef");
}

TEST(FormParser, RefusesWhatItCannotReadUnambiguously) {
    const std::string base = "uid=ab12&name=n&rank=1";
    const char* cases[] = {
        "uid=ab12&name=n",                 // a required field missing
        "uid=ab12&name=n&rank=1&rank=2",   // given twice
        "uid=ab12&name=n%4&rank=1",        // escape cut short
        "uid=ab12&name=%C3%28&rank=1",     // not UTF-8
        "uid=ab12&name=%ED%A0%80&rank=1",  // a UTF-16 surrogate
        "uid=ab12&name=%C0%AF&rank=1",     // an overlong form
        "uid=ab1%27&name=n&rank=1",        // not an id
        "uid=&name=n&rank=1",              // an empty id
        "uid=ab12&name=n&rank=1.5",        // not an integer
        "uid=ab12&name=n&rank=+1",
        "uid=ab12&name=n&rank=",
        "uid=ab12&name=thirteen+long&rank=1",                           // past its length
        "uid=ab12&name=n&rank=1&lang=x",                                // a bad optional field
        "uid=ab12&name=n&rank=1&key=0123456789ABCDEF0123456789abcdef",  // a key in capitals
        "uid=ab12&name=n&rank=1&key=0123456789abcdef0123456789abcde",   // a key too short
    };
    EXPECT_NO_THROW(FormParser::Parse(base, kRules));
    for (const char* body : cases) EXPECT_THROW(FormParser::Parse(body, kRules), BadRequest) << body;

    std::string many = base;
    for (int i = 0; i < 40; ++i) many += "&f" + std::to_string(i) + "=1";
    EXPECT_THROW(FormParser::Parse(many, kRules), BadRequest);
}

}  // namespace
