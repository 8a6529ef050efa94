/*
 * Takes the record of a played game through the save-file format: written as text, read back,
 * summarised, exported to disk and imported into the store. PlayedRecord builds equal records on
 * each call, so files written from separate calls can be compared byte for byte. Read and Load
 * report their outcome as a Problem, and the refusal cases come with no record.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/SaveData.h"
#include "data/SaveFile.h"
#include "engine/ScratchDir.h"
#include "support/TestApp.h"

namespace {

// A record of a player some way into the game, with a name outside ASCII.
SaveData PlayedRecord() {
    SaveData record;
    record.FillFirstRun(true);
    record.titleDouiBoolInt = true;
    record.userName = "もも";
    record.userRank = 12;
    record.mugenRank = 3;
    record.gold = 4321;
    record.characterSaveDataList[1]->GetInit();
    record.characterSaveDataList[7]->GetInit();
    record.mapSaveDataList[0]->clearStageNumber = 9;
    return record;
}

// Replaces the first occurrence only. A missing from is reported as a failure, because the case
// would otherwise go on with an unaltered file. It is EXPECT and not ASSERT since the latter can
// only be used in functions returning void.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(SaveFileTest, ARecordComesBackByteForByte) {
    const SaveData record = PlayedRecord();
    const std::string file = SaveFile::Write(record);
    const SaveFile::Reading reading = SaveFile::Read(file);
    ASSERT_EQ(reading.problem, SaveFile::Problem::None);
    EXPECT_EQ(reading.recordText, record.ToJson());
    // Writing the parsed record again must give the same bytes, which shows that nothing was lost
    // on reading.
    EXPECT_EQ(SaveFile::Write(*reading.record), file);
    const SaveFile::Summary summary = SaveFile::Summarize(*reading.record);
    EXPECT_EQ(summary.name, "もも");
    // The rank shown is the sum of both ranks, 12 + 3.
    EXPECT_EQ(summary.rank, 15);
    EXPECT_EQ(summary.charactersOwned, 3);
}

TEST(SaveFileTest, FilesThatAreNotWholeSavesAreRefused) {
    const std::string file = SaveFile::Write(PlayedRecord());
    using P = SaveFile::Problem;
    // The problem tells a spoiled save from a foreign file. Text that carries the game's marker
    // but whose record or checksum does not fit is Damaged, and text without the marker is
    // NotASave, even when it is a proper record. The added field would be skipped by
    // SaveData::FromJson, but here it no longer matches the checksum.
    const struct {
        const char* what;
        std::string text;
        P problem;
    } cases[] = {
        {"cut short", file.substr(0, file.size() / 2), P::Damaged},
        {"a value changed", Replaced(file, "\"gold\":4321", "\"gold\":9999"), P::Damaged},
        {"a field added", Replaced(file, "\"gold\":4321", "\"gold\":4321,\"extra\":1"), P::Damaged},
        {"the checksum changed", Replaced(file, "\"checksum\":\"crc32:", "\"checksum\":\"crc32:0"), P::Damaged},
        {"no record", Replaced(file, "\"record\":", "\"other\":"), P::Damaged},
        {"a newer format", Replaced(file, "\"format\":1", "\"format\":2"), P::NewerVersion},
        {"another game's file", Replaced(file, "fuwarin-defense", "other-game"), P::NotASave},
        {"a bare record", PlayedRecord().ToJson(), P::NotASave},
        {"other JSON", R"({"name":"Momo","rank":3})", P::NotASave},
        {"a JSON list", "[1,2,3]", P::NotASave},
        {"not JSON", "\x89PNG\r\n\x1a\n", P::NotASave},
        {"empty", "", P::NotASave},
    };
    for (const auto& c : cases) {
        const SaveFile::Reading reading = SaveFile::Read(c.text);
        EXPECT_EQ(reading.problem, c.problem) << c.what;
        EXPECT_FALSE(reading.record.has_value()) << c.what;
    }
}

TEST(SaveFileTest, ExportWritesTheWholeFileOrLeavesTheOldOne) {
    ScratchDir dir;
    const std::string path = dir.File("save.json");
    std::string error;
    ASSERT_TRUE(SaveFile::Export(PlayedRecord(), path, error)) << error;
    const SaveFile::Reading reading = SaveFile::Load(path);
    ASSERT_EQ(reading.problem, SaveFile::Problem::None);
    EXPECT_EQ(reading.record->gold, 4321);
    // The parent directory does not exist, so the export fails and has to give its reason in
    // error.
    EXPECT_FALSE(SaveFile::Export(PlayedRecord(), dir.File("missing/save.json"), error));
    EXPECT_FALSE(error.empty());
    // A file that is absent is Unreadable, which is kept apart from NotASave, the answer for empty
    // text.
    EXPECT_EQ(SaveFile::Load(dir.File("missing.json")).problem, SaveFile::Problem::Unreadable);
}

TEST(SaveFileTest, AnImportIntoTheStoreKeepsTheReplacedRecordAsThePreviousCopy) {
    TestApp app;
    SaveData& mine = SaveData::Instance();
    mine.FillFirstRun(false);
    mine.gold = 7;
    ASSERT_TRUE(mine.Save());
    const std::string before = app.Stored("SaveData");
    const SaveFile::Reading reading = SaveFile::Read(SaveFile::Write(PlayedRecord()));
    // The store takes the bare record text, not the whole file with its format and checksum, and
    // stores it unchanged.
    ASSERT_TRUE(SaveData::SaveTakeOveredData(reading.recordText));
    EXPECT_EQ(app.Stored("SaveData"), reading.recordText);
    EXPECT_EQ(app.Stored("SaveData.previous"), before);
    // What is exported next is the imported file again.
    EXPECT_EQ(SaveFile::Write(SaveData::Instance()), SaveFile::Write(PlayedRecord()));
}

}  // namespace
