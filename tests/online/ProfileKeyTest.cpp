/*
 * Checks that a profile key is 32 lowercase hexadecimal characters, and that a save record without
 * a usable one is given a key that reaches the store. Records pass through the preferences of a
 * TestApp; SaveData::UseStore(nullptr) makes the next SaveData::Instance() read them again.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/SaveData.h"
#include "online/ProfileKey.h"
#include "support/TestApp.h"

namespace {

TEST(ProfileKeyTest, KeysAreWhatTheServerTakesAndNeverRepeat) {
    const auto first = ProfileKey::Make();
    const auto second = ProfileKey::Make();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(ProfileKey::IsWellFormed(*first)) << *first;
    EXPECT_NE(*first, *second);

    struct Case {
        const char* text;
        bool wellFormed;
    };
    // After the good key come one with capitals, one of 31 characters, one of 33 and one with a g
    // in it.
    for (const Case& c :
         {Case{"0123456789abcdef0123456789abcdef", true}, Case{"0123456789ABCDEF0123456789abcdef", false},
          Case{"0123456789abcdef0123456789abcde", false}, Case{"0123456789abcdef0123456789abcdef0", false},
          Case{"0123456789abcdeg0123456789abcdef", false}, Case{"", false}}) {
        EXPECT_EQ(ProfileKey::IsWellFormed(c.text), c.wellFormed) << c.text;
    }
}

// A record gets its key once, and it is on disk before anyone may send it.
TEST(ProfileKeyTest, ARecordWithoutAUsableKeyGetsOneStoredAndKeepsIt) {
    for (const char* stored : {R"({"gold":7})", R"({"gold":7,"key":"NOT-A-KEY"})"}) {
        TestApp app;
        app.app().prefs->Set(SaveData::SAVE_KEY, stored);
        app.app().prefs->Flush();
        // The record was written straight into the preferences, so SaveData has to read it anew
        // before Ensure looks for a key.
        SaveData::UseStore(nullptr);
        const auto key = ProfileKey::Ensure(SaveData::Instance());
        ASSERT_TRUE(key) << stored;
        EXPECT_TRUE(ProfileKey::IsWellFormed(*key));
        EXPECT_NE(app.Stored(SaveData::SAVE_KEY).find("\"key\":\"" + *key + "\""), std::string::npos);
        // Now that the key is usable, a second call must return it unchanged.
        EXPECT_EQ(ProfileKey::Ensure(SaveData::Instance()), key);
        SaveData::UseStore(nullptr);  // read back from the store
        EXPECT_EQ(SaveData::Instance().key, key);
        EXPECT_EQ(SaveData::Instance().gold, 7);
    }
}

}  // namespace
