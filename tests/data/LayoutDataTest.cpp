/*
 * Loads the layout JSON through LayoutData::Load, first as shipped and then from a scratch copy
 * with one file replaced or removed, and checks the values read and the place each error names.
 * SetUp gives every test a sound copy, Write replaces a file in it, and LoadError turns the
 * expected exception into a value to compare.
 */
#include <gtest/gtest.h>

#include "data/LayoutData.h"
#include "engine/Resources.h"
#include "engine/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped layout files, to damage one at a time.
class LayoutDataTest : public testing::Test {
protected:
    void SetUp() override { Restore(); }
    // The old folder has to go first, since fs::copy fails on files that already exist unless told
    // to overwrite. remove_all accepts a folder that is not there, so SetUp can use this too.
    void Restore() {
        fs::remove_all(dir_.Path() / "Layout");
        fs::copy(fs::path(FUWARIN_ASSETS_DIR) / "Layout", dir_.Path() / "Layout", fs::copy_options::recursive);
    }
    void Write(const std::string& resource, const std::string& text) { WriteFile(dir_.File(resource + ".json"), text); }
    LayoutError LoadError() {
        try {
            LayoutData::Load(eng::Resources(dir_.Path().string()));
        } catch (const LayoutError& e) {
            return e;
        }
        ADD_FAILURE() << "the layout data loaded";
        return LayoutError("", 0, "");
    }

    ScratchDir dir_;
};

TEST_F(LayoutDataTest, TheShippedDataReadsInFileOrder) {
    const LayoutData data = LayoutData::Load(eng::Resources(FUWARIN_ASSETS_DIR));
    EXPECT_EQ(data.GetTotalMapAmount(), 8);
    EXPECT_EQ(data.mapSetList[3].mapBG, "Background/map3");
    EXPECT_EQ(data.mapSetList[0].mapColor[3], 1.0f);
    EXPECT_EQ(data.battleItemList.size(), 4u);
    EXPECT_EQ(data.kisoContents[2].level, "kisoSpeedPercent");
    EXPECT_EQ(data.buyGoldList.size(), data.buyExpmeetList.size());
    EXPECT_FALSE(data.gatyaGroupList.empty());
    EXPECT_EQ(data.discList.size(), data.discList_en.size());
}

TEST_F(LayoutDataTest, FaultsNameTheFileAndLine) {
    struct Case {
        std::string resource;
        std::string text;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {LayoutData::GATYA,
         "{\n \"gatyaGroupList\": [\n  {\"groupName\": \"a\", \"groupName_en\": \"a\", \"groupSprite\": \"s\",\n"
         "   \"groupNumber\": 1, \"currencyNumber\": 0,\n   \"value\": \"300\", \"gatyaAmount\": 1}\n ]\n}",
         5, "gatyaGroupList/0/value: \"value\" must be an integer"},
        {LayoutData::SHOP, "{\n\"buyGoldList\": [],\n\"buyExpmeetList\": [\n{\"value\": 1}\n]}", 4,
         "buyExpmeetList/0: \"amount\" is missing"},
        {LayoutData::TIPS, "{\"discList\": [\"a\",\n 7], \"discList_en\": []}", 2, "discList/1: must be a string"},
        {LayoutData::MAPS, "{\n  \"mapSetList\": [,]\n}", 2, "Invalid value."},
        {LayoutData::ITEMS, "[]", 1, "the file must hold one JSON object"},
    };
    for (const Case& c : cases) {
        // Undoes the previous case; otherwise its damaged file could be the one reported.
        Restore();
        Write(c.resource, c.text);
        const LayoutError error = LoadError();
        EXPECT_EQ(error.resource, c.resource);
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.message, c.message);
    }
}

TEST_F(LayoutDataTest, UnknownKeysAreIgnoredAndAMissingFileIsAFault) {
    // The empty buyExpmeetList loads as well: the number of offers is a rule of DataChecker, not
    // of the loader.
    Write(LayoutData::SHOP, R"({"buyGoldList":[{"value":1,"amount":2,"later":true}],"buyExpmeetList":[],"x":{}})");
    const LayoutData data = LayoutData::Load(eng::Resources(dir_.Path().string()));
    ASSERT_EQ(data.buyGoldList.size(), 1u);
    EXPECT_EQ(data.buyGoldList[0].amount, 2);

    // The altered shop file has just loaded, so the error can only come from the removed one.
    fs::remove(dir_.File("Layout/training.json"));
    EXPECT_EQ(std::string(LoadError().what()), "Layout/training: no such text resource");
}

}  // namespace
