/*
 * Pins down how the save record is written to JSON, read back, brought into range and used by its
 * helper methods. Most tests build a record or a text in memory, pass it through ToJson or
 * FromJson and compare the result. Those that work on SaveData::Instance() create a TestApp first,
 * since that supplies the store and the shipped data behind it. A recurring distinction is whether
 * firstDataInitBool is set: a filled record gets its lists completed on reading, an unfilled one
 * keeps them as they came.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "data/LanguageSystem.h"
#include "data/SaveData.h"
#include "engine/ScratchDir.h"
#include "support/TestApp.h"

namespace {

TestApp::Options Language(int language) {
    TestApp::Options options;
    options.language = language;
    return options;
}

std::string Golden(const std::string& name) { return ReadFile(std::string(FUWARIN_TEST_DIR) + "/golden/" + name); }

// Cuts the written form of userName, quotes included, out of the record's JSON. It relies on
// ToJson writing userId straight after userName with no spaces between members; 11 is the length
// of "userName": with its quotes and colon.
std::string NameText(const std::string& name) {
    SaveData save;
    save.userName = name;
    const std::string text = save.ToJson();
    const size_t start = text.find("\"userName\":") + 11;
    return text.substr(start, text.find(",\"userId\"") - start);
}

TEST(SaveDataTest, FirstRunRecordIsStoredByteForByte) {
    struct Case {
        int language;
        std::string golden;
    };
    // Of these three languages only 22 is expected to give the Japanese record; 10 and 23 share
    // the English one.
    for (const Case& c : {Case{10, "savedata_first_run_en.json"}, Case{22, "savedata_first_run_ja.json"},
                          Case{23, "savedata_first_run_en.json"}}) {
        // A new TestApp for each case, made before the instance is fetched, lets every language
        // start from an unfilled record.
        TestApp app(Language(c.language));
        SaveData& save = SaveData::Instance();
        EXPECT_FALSE(save.firstDataInitBool);
        EXPECT_EQ(app.Stored(SaveData::SAVE_KEY), "");  // the first read stores nothing
        ASSERT_TRUE(save.FillFirstRun(LanguageSystem::IsJapanese()));
        ASSERT_TRUE(save.Save());
        EXPECT_EQ(app.Stored(SaveData::SAVE_KEY), Golden(c.golden)) << "language " << c.language;
        EXPECT_FALSE(save.FillFirstRun(true));  // a filled record is left alone
    }
}

TEST(SaveDataTest, StringsAreWrittenInPureAscii) {
    struct Case {
        std::string name;
        std::string json;
    };
    const Case cases[] = {
        {"Pien", "\"Pien\""},
        {"say \"hi\" \\ /", "\"say \\\"hi\\\" \\\\ /\""},
        {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        {std::string("\x01\x1f\x7f", 3) + std::string(1, '\0'), "\"\\u0001\\u001F\\u007F\\u0000\""},
        {"é~", "\"\\u00E9~\""},
        {"チーム 1", "\"\\u30C1\\u30FC\\u30E0 1\""},
        {"\xF0\x9F\x98\x80", "\"\\uD83D\\uDE00\""},
        {"a\xFF"
         "b\xC3",
         "\"a\\uFFFDb\\uFFFD\""},                       // not UTF-8
        {"\xED\xA0\x80", "\"\\uFFFD\\uFFFD\\uFFFD\""},  // an encoded surrogate
        {"\xC0\xAF", "\"\\uFFFD\\uFFFD\""},             // an overlong '/'
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameText(c.name), c.json);
    }
    // What the writer escapes, the reader restores.
    for (const Case& c : cases) {
        // Bytes that were replaced by U+FFFD on writing are lost, so these names cannot come back.
        if (c.json.find("FFFD") != std::string::npos) continue;
        SaveData save;
        save.userName = c.name;
        const auto read = SaveData::FromJson(save.ToJson());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->userName, c.name);
    }
}

TEST(SaveDataTest, ReadingIsLenient) {
    // firstDataInitBool is absent, so this record counts as unfilled: its lists keep the length
    // they have in the text, and a null map entry stays empty. Unknown members are skipped at
    // every depth.
    const auto read =
        SaveData::FromJson(R"({"gold":12,"unknown":{"deep":[1,{"x":null}]},"userName":"A","titleDouiBoolInt":true,)"
                           R"("getItemList":[1,0,1],"mapSaveDataList":[{"clearStageNumber":3,"isEnable":true},null],)"
                           R"("characterSaveDataList":[{"plusAmount":4,"MAX_PLUSAMOUNT":5,"extra":"x"},{}],)"
                           R"("partySaveDataList":[{"deckList":[3]}],"password":null})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->gold, 12);
    EXPECT_EQ(read->userName, "A");
    EXPECT_TRUE(read->titleDouiBoolInt);
    EXPECT_FALSE(read->isRestore);
    EXPECT_EQ(read->bgmVolume, 5);
    EXPECT_EQ(read->getItemList, (std::vector<int>{1, 0, 1}));
    ASSERT_EQ(read->mapSaveDataList.size(), 2u);
    EXPECT_EQ(read->mapSaveDataList[0], (MapSaveData{true, 3}));
    EXPECT_FALSE(read->mapSaveDataList[1]);
    ASSERT_EQ(read->characterSaveDataList.size(), 2u);
    EXPECT_EQ(read->characterSaveDataList[0], (CharacterSaveData{0, 4, false}));
    EXPECT_EQ(read->characterSaveDataList[1], CharacterSaveData{});
    // The one deck keeps its single member as read, the absent item list takes its default of four
    // empty slots, and the absent name stays unset.
    ASSERT_EQ(read->partySaveDataList.size(), 1u);
    EXPECT_EQ(read->partySaveDataList[0]->deckList, std::vector<int>{3});
    EXPECT_EQ(read->partySaveDataList[0]->itemList, (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_FALSE(read->partySaveDataList[0]->deckName);
    EXPECT_EQ(read->deckRockList.size(), 10u);  // missing: the default

    const auto empty = SaveData::FromJson(" {} ");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->ToJson(), SaveData().ToJson());
    // The cap read from the text changes nothing; the written one is always 100.
    EXPECT_NE(read->ToJson().find(R"([{"MAX_PLUSAMOUNT":100,"exp":0,"plusAmount":4,)"), std::string::npos);
}

// A filled record from elsewhere never leaves the game an entry to index that is not there.
TEST(SaveDataTest, AFilledRecordWithMissingEntriesIsCompletedOnReading) {
    const auto read = SaveData::FromJson(
        R"({"firstDataInitBool":true,"nowDeckNumber":7,"gameTimeScale":3,"getItemList":[1],)"
        R"("partySaveDataList":[{"deckName":"A","deckList":[5,2000,-9]},null],)"
        R"("mapSaveDataList":[{"isEnable":true,"clearStageNumber":4}],"characterSaveDataList":[null,{"exp":9}]})");
    // Because the record says it is filled, every list is brought to full length: 3 decks, 100
    // maps, 1000 characters and 100 items. Entries that were in the text keep their place at the
    // front.
    ASSERT_TRUE(read);
    ASSERT_EQ(read->partySaveDataList.size(), 3u);
    EXPECT_EQ(read->partySaveDataList[0]->deckName, "A");
    // 2000 lies past the last character number, 999, and -9 is no member either, so both become
    // the empty slot -1 before the list is padded to ten.
    EXPECT_EQ(read->partySaveDataList[0]->deckList, (std::vector<int>{5, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(read->partySaveDataList[0]->itemList.size(), 4u);
    EXPECT_TRUE(read->partySaveDataList[1]);
    ASSERT_EQ(read->mapSaveDataList.size(), 100u);
    EXPECT_EQ(read->mapSaveDataList[0], (MapSaveData{true, 4}));
    EXPECT_FALSE(read->mapSaveDataList[99]->isEnable);
    ASSERT_EQ(read->characterSaveDataList.size(), 1000u);
    // A null character entry is replaced by one that is not owned, which is a plusAmount of -1.
    EXPECT_EQ(read->characterSaveDataList[0]->plusAmount, -1);
    EXPECT_EQ(read->characterSaveDataList[1]->exp, 9);
    EXPECT_EQ(read->getItemList.size(), 100u);
    EXPECT_EQ(read->getItemList[0], 1);
    // A choice out of range falls back to its default, not to the nearest edge: deck 7 becomes 0,
    // although 2 is the last deck.
    EXPECT_EQ(read->nowDeckNumber, 0);
    EXPECT_EQ(read->gameTimeScale, 1);
}

// Every number family read from a text comes within the range the game computes with: the
// edges stay, one step past them is brought back, and the int limits cannot overflow a formula.
TEST(SaveDataTest, EveryNumberIsBroughtIntoItsRangeOnReading) {
    const auto top = [](const SaveData& r) { return r.userRank; };
    struct Case {
        const char* name;
        std::string member;  // JSON members inside the record
        std::function<int(const SaveData&)> read;
        int expected;
    };
    // Turns a pointer to an int member into a reader, so scalar(&SaveData::gold) gives a function
    // that returns r.gold.
    const auto scalar = [](int SaveData::*field) { return [field](const SaveData& r) { return r.*field; }; };
    // Reads one slot of the first deck. The case's own JSON must contain that deck, as an unfilled
    // record is not given one on reading.
    const auto party = [](int slot, bool item) {
        return [slot, item](const SaveData& r) {
            const PartySaveData& p = *r.partySaveDataList[0];
            return item ? p.itemList[slot] : p.deckList[slot];
        };
    };
    const std::string big = std::to_string(INT32_MAX);
    const std::string small = std::to_string(INT32_MIN);
    // Two kinds of correction are expected. Amounts are clamped to the nearest edge, as with a
    // volume of 11 that becomes 10 or an exp of -1 that becomes 0. Numbers that choose or refer to
    // something fall back instead: sort key 7 becomes 0, and deck member 1000 becomes the empty
    // slot -1. A kisoSpeedLevel of 9999 passes unchanged.
    const Case kCases[] = {
        {"volume above", R"("bgmVolume":11)", scalar(&SaveData::bgmVolume), 10},
        {"volume below", R"("seVolume":-1)", scalar(&SaveData::seVolume), 0},
        {"volume edge", R"("seVolume":10)", scalar(&SaveData::seVolume), 10},
        {"speed", R"("gameTimeScale":0)", scalar(&SaveData::gameTimeScale), 1},
        {"rank", R"("userRank":)" + big, top, SaveData::MAX_RANK},
        {"rank below", R"("mugenRank":)" + small, scalar(&SaveData::mugenRank), 0},
        {"gold", R"("gold":)" + big, scalar(&SaveData::gold), SaveData::MAX_CURRENCY},
        {"crystal", R"("crystal":-5)", scalar(&SaveData::crystal), 0},
        {"material", R"("expMeet":)" + big, scalar(&SaveData::expMeet), SaveData::MAX_CURRENCY},
        {"damage training", R"("kisoAtkLevel":)" + big, scalar(&SaveData::kisoAtkLevel), SaveData::MAX_TRAINING_LEVEL},
        {"attack training", R"("kisoAtkPowerLevel":)" + big, scalar(&SaveData::kisoAtkPowerLevel),
         SaveData::MAX_TRAINING_LEVEL},
        {"speed training", R"("kisoSpeedPercent":)" + small, scalar(&SaveData::kisoSpeedPercent), 0},
        {"flat speed training", R"("kisoSpeedLevel":9999)", scalar(&SaveData::kisoSpeedLevel), 9999},
        {"deck number", R"("nowDeckNumber":3)", scalar(&SaveData::nowDeckNumber), 0},
        {"sort key", R"("characterSortNumber":7)", scalar(&SaveData::characterSortNumber), 0},
        {"sort key edge", R"("characterSortNumber":6)", scalar(&SaveData::characterSortNumber), 6},
        {"obtained item", R"("getItemList":[)" + big + "]", [](const SaveData& r) { return r.getItemList[0]; }, 1},
        {"deck member", R"("partySaveDataList":[{"deckList":[1000]}])", party(0, false), -1},
        {"deck member edge", R"("partySaveDataList":[{"deckList":[999]}])", party(0, false), 999},
        {"deck item", R"("partySaveDataList":[{"itemList":[4]}])", party(0, true), -1},
        {"deck item edge", R"("partySaveDataList":[{"itemList":[3]}])", party(0, true), 3},
        {"deck item below", R"("partySaveDataList":[{"itemList":[-2]}])", party(0, true), -1},
        {"cleared stages", R"("mapSaveDataList":[{"clearStageNumber":21}])",
         [](const SaveData& r) { return r.mapSaveDataList[0]->clearStageNumber; }, SaveData::STAGE_AMOUNT},
        {"character exp", R"("characterSaveDataList":[{"exp":-1}])",
         [](const SaveData& r) { return r.characterSaveDataList[0]->exp; }, 0},
        {"duplicates", R"("characterSaveDataList":[{"plusAmount":101}])",
         [](const SaveData& r) { return r.characterSaveDataList[0]->plusAmount; }, 100},
        {"not owned", R"("characterSaveDataList":[{"plusAmount":-2}])",
         [](const SaveData& r) { return r.characterSaveDataList[0]->plusAmount; }, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Only a filled record has its lists completed, so each range is checked for both states
        // to show that it does not depend on that step.
        for (const char* filled : {"true", "false"}) {
            const auto read =
                SaveData::FromJson(std::string(R"({"firstDataInitBool":)") + filled + "," + c.member + "}");
            ASSERT_TRUE(read);
            EXPECT_EQ(c.read(*read), c.expected) << "filled " << filled;
        }
    }
}

TEST(SaveDataTest, TextsThatAreNotARecordAreRefused) {
    // One bad piece refuses the whole text, with no partial record. Numbers are not converted from
    // strings, fractions or booleans, and 3000000000 is past the int limit of 2147483647. Null is
    // refused for gold and deckRockList here, although password and single list entries may be
    // null. The last two texts are valid in structure but hold a byte that is not UTF-8 and half
    // of a surrogate pair.
    const char* texts[] = {
        "",
        "   ",
        "[]",
        "null",
        "{",
        "{}x",
        "{\"gold\":1,}",
        "{'gold':1}",
        R"({"gold":"5"})",
        R"({"gold":1.5})",
        R"({"gold":null})",
        R"({"gold":3000000000})",
        R"({"gold":true})",
        R"({"userName":5})",
        R"({"deckRockList":[1]})",
        R"({"deckRockList":null})",
        R"({"partySaveDataList":[5]})",
        R"({"partySaveDataList":[{"deckName":[]}]})",
        R"({"characterSaveDataList":[{"exp":"x"}]})",
        R"({"mapSaveDataList":{"isEnable":true}})",
        "{\"userName\":\"\xFF\"}",
        R"({"userName":"\uD800"})",
    };
    for (const char* text : texts) EXPECT_FALSE(SaveData::FromJson(text)) << text;
}

TEST(SaveDataTest, UploadTextDoublesEveryBackslash) {
    SaveData save;
    save.FillFirstRun(false);
    // A fresh English record contains nothing that needs escaping, so the upload text and the
    // plain JSON are the same.
    EXPECT_EQ(save.GetAllSaveData().find('\\'), std::string::npos);
    EXPECT_EQ(save.GetAllSaveData(), save.ToJson());

    save.partySaveDataList[1]->deckName = "チーム \"2\"";
    const std::string upload = save.GetAllSaveData();
    EXPECT_NE(upload.find(R"("deckName":"\\u30C1\\u30FC\\u30E0 \\"2\\"")"), std::string::npos) << upload.substr(0, 400);
    for (size_t i = 0; i < upload.size();) {  // every run of backslashes has an even length
        // At a character that is no backslash the run is 0, and the max below then steps over it
        // by one. The closing brace of the record guarantees that find_first_not_of finds
        // something, so the subtraction never starts from npos.
        const size_t run = upload.find_first_not_of('\\', i) - i;
        EXPECT_EQ(run % 2, 0u) << upload.substr(i, 12);
        i += std::max<size_t>(run, 1);
    }
}

TEST(SaveDataTest, SubRecordHelpers) {
    struct PlusCase {
        int plusAmount;
        std::string text;
        bool max;
        int afterGain;
    };
    // The count starts at -1 for a character not owned. The first copy makes it 0, which shows no
    // text, further copies show as +1 to +99, and at 100 the text changes to 極 and the count
    // stops.
    for (const PlusCase& c : {PlusCase{-1, "", false, 0}, PlusCase{0, "", false, 1}, PlusCase{1, "+1", false, 2},
                              PlusCase{99, "+99", false, 100}, PlusCase{100, "極", true, 100}}) {
        CharacterSaveData character;
        character.plusAmount = c.plusAmount;
        EXPECT_EQ(character.GetPlusAmountText(), c.text) << c.plusAmount;
        EXPECT_EQ(character.GetMaxPlusBool(), c.max) << c.plusAmount;
        // Despite its name, GetInit adds one copy to the count and has no effect once 100 is
        // reached.
        character.GetInit();
        EXPECT_EQ(character.plusAmount, c.afterGain) << c.plusAmount;
    }

    PartySaveData party;
    EXPECT_TRUE(party.MemberEnableCheck());
    party.itemList = {2, -1, -1, 0};
    // The reset sets all ten member slots to -1 but leaves the items alone. The check then fails
    // until a member is put back, and the last slot is enough for that.
    party.NowDeckReset();
    EXPECT_FALSE(party.MemberEnableCheck());
    EXPECT_EQ(party.deckList, std::vector<int>(10, -1));
    EXPECT_EQ(party.itemList, (std::vector<int>{2, -1, -1, 0}));
    party.deckList[9] = 4;
    EXPECT_TRUE(party.MemberEnableCheck());

    // clearStageNumber is a count while stages are numbered from 0, so 3 means that stages 0 to 2
    // are cleared.
    const MapSaveData map{true, 3};
    EXPECT_TRUE(map.CheckStageCleared(2));
    EXPECT_FALSE(map.CheckStageCleared(3));
}

TEST(SaveDataTest, ClearMapNumberIsTheEndOfTheOpenRunFromMapZero) {
    struct Case {
        std::vector<int> open;
        int maps;
        int clear;
    };
    std::vector<int> all(SaveData::MAP_AMOUNT);
    for (int m = 0; m < SaveData::MAP_AMOUNT; ++m) all[m] = m;
    // The answer is the last map before the first closed one. With 0, 1 and 3 open, map 2 ends the
    // run and the result is 1; with map 0 closed it is -1 whatever else is open. When all are open
    // the map count sets the limit, giving 7 for 8 maps and 99 for 100.
    const Case cases[] = {{{}, 8, -1}, {{0}, 8, 0}, {{0, 1, 3}, 8, 1}, {{1, 2}, 8, -1}, {all, 8, 7}, {all, 100, 99}};
    for (const Case& c : cases) {
        SaveData save;
        save.FillFirstRun(false);
        // Map 0 is closed first, so that the case alone decides whether the run can begin.
        save.mapSaveDataList[0]->isEnable = false;
        for (int m : c.open) save.mapSaveDataList[m]->isEnable = true;
        EXPECT_EQ(save.GetClearMapNumber(c.maps), c.clear) << c.open.size() << " " << c.maps;
    }
    SaveData unfilled;
    EXPECT_EQ(unfilled.GetClearMapNumber(8), -1);

    // The overload without an argument takes the number of maps from the loaded game data, so the
    // app has to exist before it is called.
    TestApp app;
    SaveData& save = SaveData::Instance();
    save.FillFirstRun(false);
    for (auto& map : save.mapSaveDataList) map->isEnable = true;
    EXPECT_EQ(save.GetClearMapNumber(), 7);  // the shipped world map has 8 maps
}

TEST(SaveDataTest, MaxManaCountsDuplicatesAndRank) {
    SaveData save;
    save.FillFirstRun(false);
    EXPECT_EQ(save.CalcMaxMana(), 100);
    // The characters with duplicates add 2 in all, so the 100 copies of one are not counted
    // singly, and a plusAmount of 0 adds nothing. The two ranks are summed and doubled: 100 + 2 +
    // 2 * (3 + 4) is 116.
    save.characterSaveDataList[3]->plusAmount = 1;
    save.characterSaveDataList[999]->plusAmount = 100;
    save.characterSaveDataList[5]->plusAmount = 0;
    save.userRank = 3;
    save.mugenRank = 4;
    EXPECT_EQ(save.CalcMaxMana(), 100 + 2 + 2 * 7);
    // With mugenRank still at 4 the sum would pass MAX_RANK, so the cap must apply to the sum and
    // not just to each rank.
    save.userRank = SaveData::MAX_RANK;
    EXPECT_EQ(save.GetUserRankAddMuben(), SaveData::MAX_RANK);
    EXPECT_EQ(save.CalcMaxMana(), 100 + 2 + 2 * SaveData::MAX_RANK);
    // Adding the two as plain ints would overflow here, so the cap has to take effect without
    // that.
    save.mugenRank = INT32_MAX;
    EXPECT_EQ(save.GetUserRankAddMuben(), SaveData::MAX_RANK);
}

}  // namespace
