/*
 * Tests what saving, taking over, resetting and reading damaged text leave in a real preference
 * file under the record's own key and its previous and corrupt keys. The fixture gives each test a
 * file of its own, and Open() plays the part of a restart by dropping the loaded records and
 * reading the file anew. Failing writes are provoked in a forked child with a small file-size
 * limit; the parent then reopens the file to see what was really committed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <vector>

#include "data/LogCapture.h"
#include "data/SavableSingleton.h"
#include "data/SaveData.h"
#include "engine/Prefs.h"
#include "engine/ScratchDir.h"

namespace {

// A second record of the same store, kept beside the save record.
class NoteRecord : public SavableSingleton<NoteRecord> {
public:
    static constexpr const char* SAVE_KEY = "Note";
    std::string text;
    // The text is not escaped, which is enough here because FromJson only strips the outer quotes
    // again.
    std::string ToJson() const { return "\"" + text + "\""; }
    static std::optional<NoteRecord> FromJson(std::string_view json) {
        // The length check comes first because a lone quote would pass as both front and back, and
        // size() - 2 would then wrap around.
        if (json.size() < 2 || json.front() != '"' || json.back() != '"') return std::nullopt;
        NoteRecord note;
        note.text = std::string(json.substr(1, json.size() - 2));
        return note;
    }
};

// A store file of its own, which the save record reads from.
class SaveStoreTest : public testing::Test {
protected:
    void SetUp() override { Open(); }
    // The records keep only a pointer to the store, so it is taken away before store_ is destroyed
    // with the fixture; otherwise the next test would start with a dangling one.
    void TearDown() override {
        SaveData::UseStore(nullptr);
        NoteRecord::UseStore(nullptr);
    }

    // Opens the file afresh, as a new start of the game would.
    void Open() {
        SaveData::UseStore(nullptr);
        NoteRecord::UseStore(nullptr);
        // The old store is closed before the new one is made. Assigning directly would open the
        // file a second time while the first store still held it.
        store_.reset();
        store_ = std::make_unique<eng::Prefs>(dir_.File("prefs.db"));
        SaveData::UseStore(store_.get());
        NoteRecord::UseStore(store_.get());
    }
    std::optional<std::string> Stored(const std::string& key) { return store_->Get(key); }
    // Writes past the record's own checks, which is how damaged texts get into the file. A record
    // that is already loaded does not change, so a test that has loaded one calls Open() before
    // reading again.
    void Store(const std::string& key, const std::string& value) {
        ASSERT_TRUE(store_->Set(key, value));
        ASSERT_TRUE(store_->Flush());
    }
    std::string SavedWithGold(int gold) {
        SaveData& save = SaveData::Instance();
        // Only the first call fills the record; on later calls this does nothing, so successive
        // saves differ in gold alone.
        save.FillFirstRun(false);
        save.gold = gold;
        EXPECT_TRUE(save.Save());
        return save.ToJson();
    }

    // Declared before store_ because members are destroyed in reverse order: the store closes its
    // file before the directory goes.
    ScratchDir dir_;
    std::unique_ptr<eng::Prefs> store_;
};

TEST_F(SaveStoreTest, AFirstReadGivesANewRecordAndStoresNothing) {
    EXPECT_EQ(SaveData::Instance().ToJson(), SaveData().ToJson());
    EXPECT_EQ(Stored(SaveData::SAVE_KEY), std::nullopt);
    Store(SaveData::SAVE_KEY, "");
    Open();
    EXPECT_EQ(SaveData::Instance().bgmVolume, 5);  // empty text: no record yet
}

TEST_F(SaveStoreTest, SavedRecordsSurviveARestartAndKeepThePreviousOne) {
    const std::string first = SavedWithGold(10);
    const std::string second = SavedWithGold(20);
    Open();
    EXPECT_EQ(SaveData::Instance().gold, 20);
    EXPECT_EQ(Stored(SaveData::SAVE_KEY), second);
    EXPECT_EQ(Stored(SaveData::GetPreviousKey()), first);
}

TEST_F(SaveStoreTest, ADamagedRecordIsKeptAndThePreviousOneTakesOver) {
    const std::string first = SavedWithGold(10);
    SavedWithGold(20);
    Store(SaveData::SAVE_KEY, "{\"gold\":2");
    Open();
    LogCapture log;
    EXPECT_EQ(SaveData::Instance().gold, 10);
    EXPECT_TRUE(log.Contains("does not parse")) << testing::PrintToString(log.lines);
    EXPECT_EQ(Stored(SaveData::GetCorruptKey()), "{\"gold\":2");
    EXPECT_EQ(Stored(SaveData::SAVE_KEY), "{\"gold\":2");  // reading overwrites nothing

    SaveData::Instance().gold = 11;
    ASSERT_TRUE(SaveData::Instance().Save());
    // Saving after a recovery must not move the damaged text into the previous copy, which still
    // holds the last good record.
    EXPECT_EQ(Stored(SaveData::GetPreviousKey()), first);
    EXPECT_EQ(Stored(SaveData::GetCorruptKey()), "{\"gold\":2");
}

TEST_F(SaveStoreTest, WithoutAGoodPreviousRecordTheGameStartsAfreshAndKeepsEveryDamagedText) {
    // Neither text is a record: the first is valid JSON but a list, the second has a string for
    // gold. So there is nothing to fall back on.
    Store(SaveData::SAVE_KEY, "[1]");
    Store(SaveData::GetPreviousKey(), "{\"gold\":\"x\"}");
    {
        LogCapture log;
        EXPECT_EQ(SaveData::Instance().ToJson(), SaveData().ToJson());
        EXPECT_TRUE(log.Contains("starting from a new one")) << testing::PrintToString(log.lines);
    }
    Open();
    SaveData::Instance();  // the same damage again keeps one copy
    Store(SaveData::SAVE_KEY, "{oops");
    Open();
    SaveData::Instance();
    // Each different damaged text gets a place of its own: [1] the first and {oops the second.
    // Reading [1] twice used only one, so .3 stays empty.
    EXPECT_EQ(Stored(SaveData::GetCorruptKey()), "[1]");
    EXPECT_EQ(Stored(SaveData::GetCorruptKey() + ".2"), "{oops");
    EXPECT_EQ(Stored(SaveData::GetCorruptKey() + ".3"), std::nullopt);
}

TEST_F(SaveStoreTest, TakeOverStoresOnlyARecord) {
    const std::string local = SavedWithGold(10);
    // Empty text is refused here too, although an empty value in the store merely means that there
    // is no record yet.
    for (const std::string bad : {"", "<html>502</html>", "{\"gold\":\"many\"}"}) {
        LogCapture log;
        EXPECT_FALSE(SaveData::SaveTakeOveredData(bad)) << bad;
        EXPECT_TRUE(log.Contains("does not parse")) << bad;
        EXPECT_EQ(Stored(SaveData::SAVE_KEY), local);
        EXPECT_EQ(SaveData::Instance().gold, 10);
    }

    // The odd spacing and the unknown member would both vanish if the record were parsed and
    // written again, so they show that the raw text is what gets stored.
    const std::string received = R"({"gold":77,"userName":"\u30D4\u30A8\u30F3" , "future":1})";
    ASSERT_TRUE(SaveData::SaveTakeOveredData(received));
    EXPECT_EQ(Stored(SaveData::SAVE_KEY), received);  // stored exactly as received
    EXPECT_EQ(Stored(SaveData::GetPreviousKey()), local);
    Open();
    EXPECT_EQ(SaveData::Instance().gold, 77);
    EXPECT_EQ(SaveData::Instance().userName, "ピエン");
}

TEST_F(SaveStoreTest, TakeOverDropsTheLoadedRecord) {
    SavedWithGold(10);
    ASSERT_TRUE(SaveData::SaveTakeOveredData(R"({"gold":5})"));
    EXPECT_EQ(SaveData::Instance().gold, 5);
    // The received text has no firstDataInitBool, so this would be true if anything of the old
    // record had been carried over.
    EXPECT_FALSE(SaveData::Instance().firstDataInitBool);
}

TEST_F(SaveStoreTest, ResetDeletesTheRecordAndItsPreviousCopy) {
    SavedWithGold(10);
    SavedWithGold(20);
    ASSERT_TRUE(SaveData::Reset());
    // Checked before Open() as well, since the reset has to drop the loaded record and not just
    // the stored one.
    EXPECT_EQ(SaveData::Instance().gold, 0);
    Open();
    EXPECT_EQ(Stored(SaveData::SAVE_KEY), std::nullopt);
    EXPECT_EQ(Stored(SaveData::GetPreviousKey()), std::nullopt);
    EXPECT_EQ(SaveData::Instance().gold, 0);
}

// The text as read stays in the previous copy once the brought-back record is saved.
TEST_F(SaveStoreTest, ARecordBroughtIntoRangeKeepsItsTextInThePreviousCopy) {
    const std::string text = R"({"firstDataInitBool":true,"gold":2147483647,"kisoAtkLevel":2147483647})";
    Store(SaveData::SAVE_KEY, text);
    Open();
    SaveData& save = SaveData::Instance();
    EXPECT_EQ(save.gold, SaveData::MAX_CURRENCY);
    EXPECT_EQ(save.kisoAtkLevel, SaveData::MAX_TRAINING_LEVEL);
    ASSERT_TRUE(save.Save());
    EXPECT_EQ(Stored(SaveData::GetPreviousKey()), text);
}

// Runs body in a forked child and returns its exit code (-1 if it did not exit normally).
int RunInChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SaveStoreTest, ASaveTheDiskCannotTakeIsReportedAndKeepsTheOldRecord) {
    const std::string committed = SavedWithGold(10);
    const int result = RunInChild([&] {
        signal(SIGXFSZ, SIG_IGN);  // over-long writes then fail with EFBIG instead of killing
        // Both the soft and the hard limit are set to 512 KiB, and an ordinary process cannot
        // raise the hard one again. That is why this happens in a child.
        const rlimit limit{512 * 1024, 512 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 100;
        LogCapture log;
        SaveData& save = SaveData::Instance();
        // A name of 600 KiB cannot fit into a file limited to 512 KiB, so the write is bound to
        // fail.
        save.userName = std::string(600 * 1024, 'n');
        // Each failure is one bit, so an exit code of 3 means both; 100 means that the limit could
        // not be set.
        int failures = 0;
        if (save.Save()) failures |= 1;
        if (!log.Contains("could not be saved")) failures |= 2;
        return failures;
    });
    EXPECT_EQ(result, 0) << "1: reported as saved, 2: no development error";
    // The parent still holds the state from before the fork, so it has to reopen the file to see
    // what the child left there.
    Open();
    EXPECT_EQ(Stored(SaveData::SAVE_KEY), committed);
    EXPECT_EQ(SaveData::Instance().gold, 10);
}

TEST_F(SaveStoreTest, TwoRecordsSavedTogetherAreStoredBothOrNeither) {
    SaveData& save = SaveData::Instance();
    save.gold = 10;
    NoteRecord::Instance().text = "first";
    ASSERT_TRUE(save.SaveWith(NoteRecord::Instance()));
    const std::string committed = save.ToJson();
    Open();
    EXPECT_EQ(SaveData::Instance().gold, 10);
    EXPECT_EQ(NoteRecord::Instance().text, "first");

    const int result = RunInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{512 * 1024, 512 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 100;
        LogCapture log;
        SaveData::Instance().gold = 20;
        // The save record fits; its companion does not, so neither may be stored.
        NoteRecord::Instance().text = std::string(600 * 1024, 'n');
        int failures = 0;
        if (SaveData::Instance().SaveWith(NoteRecord::Instance())) failures |= 1;
        if (!log.Contains("could not be saved")) failures |= 2;
        return failures;
    });
    EXPECT_EQ(result, 0) << "1: reported as saved, 2: no development error";
    Open();
    // The child had set gold to 20 in a record that would have fitted by itself. Finding the old
    // text shows that it was not stored without its companion.
    EXPECT_EQ(Stored(SaveData::SAVE_KEY), committed);
    EXPECT_EQ(NoteRecord::Instance().text, "first");
}

// A failed save is told once per cause, and again after a save that worked.
TEST_F(SaveStoreTest, AFailedSaveIsToldOncePerCause) {
    SavedWithGold(1);
    std::vector<eng::Prefs::Fault> told;
    // The child gets its own copy of told at the fork, so the count is judged there and the
    // parent's vector stays empty.
    SaveData::onSaveFailed = [&](eng::Prefs::Fault fault) {
        told.push_back(fault);
        return true;
    };
    const int result = RunInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{512 * 1024, 512 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 100;
        SaveData& save = SaveData::Instance();
        save.userName = std::string(600 * 1024, 'n');
        save.Save();
        // The same cause again, so the handler must not be called a second time.
        save.Save();
        if (told.size() != 1) return 1;
        save.userName = "ok";
        // A save that works ends the silence, so the next failure is told although its cause is
        // the same as before.
        if (!save.Save()) return 2;
        save.userName = std::string(600 * 1024, 'n');
        save.Save();
        return told.size() == 2 ? 0 : 3;
    });
    // The handler is static and refers to the local vector, so it must be cleared before the test
    // returns.
    SaveData::onSaveFailed = nullptr;
    EXPECT_EQ(result, 0) << "1: told twice for one cause, 2: a small save failed, 3: not told again";
}

}  // namespace
