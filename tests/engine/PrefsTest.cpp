/*
 * Exercises the key-value store on real files in a scratch folder. Set and Delete stay pending
 * until Flush commits them, so many tests write, let the store go out of scope and open the file
 * again to see what lasted. Harder conditions come from a forked writer that is killed, a child
 * process with a file size limit, bytes overwritten by hand and an SQLite file layer whose reads
 * fail on demand. The others check how open failures are told apart, how an exclusive holder shuts
 * out another, how a file is put aside and where the default path lies.
 */
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "engine/ScratchDir.h"

namespace {

using eng::Prefs;

// Runs `body` in a forked child and returns its exit code (-1 if it did not exit normally).
int RunInChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    // _exit skips the exit handlers and static destructors inherited from the parent, which must
    // run only there. Just the low eight bits of the result reach the parent.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A value whose every byte depends on n and whose length varies, so a torn or stale
// write shows as a mismatch.
std::string NumberedValue(long n) {
    std::string value = "{\"n\":" + std::to_string(n) + ",\"fill\":\"";
    // For n = 1 this is 2000 + 7919 = 9919 bytes before the closing two characters; for n = 8 the
    // remainder wraps and it is 2000 + 3352 = 5352.
    const size_t length = 2000 + static_cast<size_t>(n * 7919 % 60000);
    for (size_t i = 0; value.size() < length; ++i) value += static_cast<char>('a' + (n + i) % 26);
    return value + "\"}";
}

TEST(PrefsTest, ReadsWritesAndDeletesAcrossReopen) {
    ScratchDir dir;
    const std::string file = dir.File("prefs.db");
    // The length is given because the constructor would otherwise stop at the NUL: 3 + 1 + 6 = 10
    // bytes.
    const std::string binary("nul\0inside", 10);
    {
        Prefs store(file);
        ASSERT_EQ(store.Error(), "");
        EXPECT_EQ(store.Get("SaveData"), std::nullopt);
        ASSERT_TRUE(store.Set("SaveData", "{\"gold\":1}"));
        ASSERT_TRUE(store.Set("name", "ふわりん"));
        ASSERT_TRUE(store.Set("blob", binary));
        // An empty value is still a record: after the reopen it must read as "" and not as
        // nullopt.
        ASSERT_TRUE(store.Set("empty", ""));
        ASSERT_TRUE(store.Set("gone", "x"));
        EXPECT_EQ(store.Get("SaveData"), "{\"gold\":1}");  // pending writes are visible
        ASSERT_TRUE(store.Delete("gone"));
        EXPECT_EQ(store.Get("gone"), std::nullopt);
        ASSERT_TRUE(store.Set("SaveData", "{\"gold\":2}"));
        ASSERT_TRUE(store.Flush()) << store.Error();
    }
    Prefs reopened(file);
    ASSERT_EQ(reopened.Error(), "");
    EXPECT_EQ(reopened.Get("SaveData"), "{\"gold\":2}");
    EXPECT_EQ(reopened.Get("name"), "ふわりん");
    EXPECT_EQ(reopened.Get("blob"), binary);
    EXPECT_EQ(reopened.Get("empty"), "");
    EXPECT_EQ(reopened.Get("gone"), std::nullopt);
}

TEST(PrefsTest, ReopenLosesOnlyTheUnflushedWrites) {
    ScratchDir dir;
    const std::string file = dir.File("prefs.db");
    {
        Prefs store(file);
        ASSERT_TRUE(store.Set("SaveData", "flushed"));
        ASSERT_TRUE(store.Set("keep", "1"));
        ASSERT_TRUE(store.Flush());
        // From here on nothing is flushed, so closing the store has to drop the replacement, the
        // deletion and the new key alike.
        ASSERT_TRUE(store.Set("SaveData", "pending"));
        ASSERT_TRUE(store.Delete("keep"));
        ASSERT_TRUE(store.Set("new", "pending"));
    }
    Prefs reopened(file);
    EXPECT_EQ(reopened.Get("SaveData"), "flushed");
    EXPECT_EQ(reopened.Get("keep"), "1");
    EXPECT_EQ(reopened.Get("new"), std::nullopt);
}

// A writer killed at random moments, again and again: every reopen finds the last value it
// reported as flushed (or a later one), whole, and the two keys of one flush agree.
TEST(PrefsTest, SurvivesKillsAtRandomMoments) {
    ScratchDir dir;
    const std::string file = dir.File("prefs.db");
    // The fixed seed repeats the same delays on each run, though where the writer stands when
    // killed still depends on scheduling.
    std::mt19937 random(20240611);
    long lastSeen = 0;
    for (int round = 0; round < 8; ++round) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        // The parent has no store open at this point, since the one from the previous round is
        // closed. SQLite connections must not be carried across a fork.
        const pid_t pid = fork();
        if (pid == 0) {
            close(reports[0]);
            Prefs store(file);
            // Carries on from the last committed number, so the counter keeps rising from round to
            // round.
            long n = std::stol(store.Get("counter").value_or("0"));
            while (true) {
                ++n;
                // Both keys are set before the one Flush, so a kill must leave either both new
                // values or both old ones.
                if (!store.Set("SaveData", NumberedValue(n)) || !store.Set("counter", std::to_string(n)) ||
                    !store.Flush()) {
                    _exit(3);
                }
                // Reported only after Flush has succeeded, so every number in the pipe stands for
                // a committed write.
                if (write(reports[1], &n, sizeof n) != sizeof n) _exit(4);
            }
        }
        // While the parent held its own write end open, the draining loop below would never see
        // end of file and would block.
        close(reports[1]);
        long reported = 0;
        // Waiting for one report makes sure this round committed something, which the check
        // against lastSeen relies on.
        ASSERT_EQ(read(reports[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 30000)(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself with " << WEXITSTATUS(status);
        // Reports written before the kill remain in the pipe. Reading to the end leaves the
        // highest number in reported.
        for (long n; read(reports[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) reported = n;
        close(reports[0]);

        Prefs store(file);
        ASSERT_EQ(store.Error(), "") << "round " << round;
        const long counter = std::stol(store.Get("counter").value_or("0"));
        // The kill can fall between a flush and its report, so the stored counter may be ahead of
        // the last number reported.
        EXPECT_GE(counter, reported) << "round " << round;
        EXPECT_GT(counter, lastSeen) << "round " << round;
        EXPECT_EQ(store.Get("SaveData"), NumberedValue(counter)) << "round " << round;
        lastSeen = counter;
    }
}

// The files may grow by no more than a small limit, so saving a large value fails: in the
// commit, or already in the write when the value overflows the page cache. The store says
// so, keeps the committed value and goes on working.
TEST(PrefsTest, FailedWriteKeepsTheCommittedValue) {
    for (const size_t size : {size_t{1} << 20, size_t{8} << 20}) {
        SCOPED_TRACE(size);
        ScratchDir dir;
        const std::string file = dir.File("prefs.db");
        {
            Prefs store(file);
            ASSERT_TRUE(store.Set("SaveData", "committed"));
            ASSERT_TRUE(store.Flush());
        }
        // Runs in a child because the limit would also bind the test process, and a lowered hard
        // limit cannot be raised again without privileges.
        const int failures = RunInChild([&] {
            signal(SIGXFSZ, SIG_IGN);  // over-long writes then fail with EFBIG instead of killing
            const rlimit limit{256 * 1024, 256 * 1024};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 100;
            Prefs store(file);
            int result = 0;
            // The result is left unchecked: the failure may come here or only in the commit, and
            // the checks below hold for both.
            store.Set("SaveData", std::string(size, 'x'));
            if (store.Flush()) result |= 1;
            if (store.Error().empty()) result |= 2;
            if (store.Get("SaveData") != "committed") result |= 4;
            // A small value must go through after the failure; it is also the one the parent
            // expects to find on reopening.
            if (!store.Set("SaveData", "after") || !store.Flush()) result |= 8;
            return result;
        });
        EXPECT_EQ(failures, 0) << "1: flush succeeded, 2: no error, 4: committed value lost, 8: store unusable";
        Prefs reopened(file);
        EXPECT_EQ(reopened.Error(), "");
        EXPECT_EQ(reopened.Get("SaveData"), "after");
    }
}

// Builds a healthy store of 200 keys and returns its bytes with a stretch overwritten. The file on
// disk stays healthy, so the caller has to write the result back.
std::string DamagedPage(const std::string& file) {
    {
        Prefs store(file);
        for (int i = 0; i < 200; ++i) store.Set("key" + std::to_string(i), std::string(100, 'v'));
        store.Flush();
    }
    std::string bytes = ReadFile(file);
    // Overwrites bytes 4196 to 12287. With pages of 4096 bytes, SQLite's default, the first page
    // stays whole, so the file still has a proper database header.
    for (size_t i = 4096 + 100; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    return bytes;
}

TEST(PrefsTest, DamagedFileIsReportedAndLeftUntouched) {
    ScratchDir dir;
    const struct {
        const char* name;
        std::function<std::string(const std::string&)> contents;
    } kCases[] = {
        {"not a database", [](const std::string&) { return std::string(8192, 'z'); }},
        {"damaged page", DamagedPage},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.File(std::string(c.name) + ".db");
        const std::string bytes = c.contents(file);
        // Replaces whatever making the contents left at this path, such as the healthy store built
        // by DamagedPage.
        WriteFile(file, bytes);
        {
            Prefs store(file);
            EXPECT_NE(store.Error(), "");
            EXPECT_EQ(store.Get("key0"), std::nullopt);
            // A store that could not read its file still serves as memory for the session, but
            // Flush reports that nothing was saved.
            EXPECT_TRUE(store.Set("SaveData", "in memory"));
            EXPECT_EQ(store.Get("SaveData"), "in memory");
            EXPECT_FALSE(store.Flush());
        }
        // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of raw bytes.
        EXPECT_TRUE(ReadFile(file) == bytes);
    }
}

// Makes every SQLite file read fail while `failing` is set, as a failing disk or a file
// locked by another program would; everything else goes to the real file system.
class FlakyDisk {
public:
    FlakyDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        // Starts as a copy of the default file system's table, so the entries not replaced below
        // remain its own functions.
        vfs_ = *real_;
        vfs_.zName = "flaky";
        // SQLite allocates this many bytes for each file it opens: our File first, and the real
        // file system's object right behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = Open;
        // The 1 makes this the default, so stores opened from now on use it without naming it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FlakyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // Static because Read is handed only the file and has no way to the disk object.
    static inline bool failing = false;

private:
    // base has to come first: SQLite passes around a pointer to it, and Real casts that pointer
    // back to File.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    // Makes a plain function out of one entry of the method table, with the signature SQLite
    // expects. It swaps the wrapper for the real file and passes the other arguments on.
    template <auto Member, class... A>
    static int Forward(sqlite3_file* f, A... a) {
        return (Real(f)->pMethods->*Member)(Real(f), a...);
    }
    static int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        return failing ? SQLITE_IOERR_READ : Real(f)->pMethods->xRead(Real(f), out, n, at);
    }
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto* self = static_cast<FlakyDisk*>(vfs->pAppData);
        auto* file = reinterpret_cast<File*>(f);
        // Points just past this File, into the extra room reserved through szOsFile.
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        // SQLite calls xClose whenever pMethods is set, even after a failed open, so it stays null
        // until the real file is known to be usable.
        file->base.pMethods = nullptr;
        const int rc = self->real_->xOpen(self->real_, name, file->real, flags, outFlags);
        if (file->real->pMethods == nullptr) return rc;
        // The real functions expect the real file object and would misread the wrapper, so the
        // entries of the copied table are replaced one by one.
        self->methods_ = *file->real->pMethods;
        self->methods_.xClose = [](sqlite3_file* g) { return Real(g)->pMethods->xClose(Real(g)); };
        self->methods_.xRead = Read;
        self->methods_.xWrite = Forward<&sqlite3_io_methods::xWrite, const void*, int, sqlite3_int64>;
        self->methods_.xTruncate = Forward<&sqlite3_io_methods::xTruncate, sqlite3_int64>;
        self->methods_.xSync = Forward<&sqlite3_io_methods::xSync, int>;
        self->methods_.xFileSize = Forward<&sqlite3_io_methods::xFileSize, sqlite3_int64*>;
        self->methods_.xLock = Forward<&sqlite3_io_methods::xLock, int>;
        self->methods_.xUnlock = Forward<&sqlite3_io_methods::xUnlock, int>;
        self->methods_.xCheckReservedLock = Forward<&sqlite3_io_methods::xCheckReservedLock, int*>;
        self->methods_.xFileControl = Forward<&sqlite3_io_methods::xFileControl, int, void*>;
        self->methods_.xSectorSize = Forward<&sqlite3_io_methods::xSectorSize>;
        self->methods_.xDeviceCharacteristics = Forward<&sqlite3_io_methods::xDeviceCharacteristics>;
        self->methods_.xShmMap = Forward<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>;
        self->methods_.xShmLock = Forward<&sqlite3_io_methods::xShmLock, int, int, int>;
        self->methods_.xShmBarrier = [](sqlite3_file* g) { Real(g)->pMethods->xShmBarrier(Real(g)); };
        self->methods_.xShmUnmap = Forward<&sqlite3_io_methods::xShmUnmap, int>;
        self->methods_.xFetch = nullptr;  // no memory mapping: every read goes through xRead
        self->methods_.xUnfetch = nullptr;
        // Version 2 of the table ends with the shared memory methods, so SQLite does not look at
        // xFetch and xUnfetch.
        self->methods_.iVersion = 2;
        file->base.pMethods = &self->methods_;
        return rc;
    }

    sqlite3_vfs* real_;
    // SQLite keeps a pointer to this while it is registered, so it has to stay at one address
    // until the destructor unregisters it.
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
};

TEST(PrefsTest, AKeyThatCouldNotBeReadIsNeverReplaced) {
    ScratchDir dir;
    const std::string file = dir.File("prefs.db");
    {
        Prefs store(file);
        store.Set("SaveData", "the player's record");
        ASSERT_TRUE(store.Flush());
    }
    // Declared before the store, so the store closes its files before the disk is unregistered.
    FlakyDisk disk;
    Prefs store(file);
    ASSERT_EQ(store.Error(), "");
    // Another process changes the file, so the store must read it again; that read fails.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "INSERT INTO prefs VALUES('other', 'x')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Set only after the other connection has finished, since that one reads through the same
    // default file system.
    FlakyDisk::failing = true;
    // The result looks just like a missing key; only Error tells that the read failed.
    EXPECT_EQ(store.Get("SaveData"), std::nullopt);
    EXPECT_NE(store.Error(), "");
    FlakyDisk::failing = false;

    // Built on "no record", a new player's record must not replace the real one.
    EXPECT_FALSE(store.Set("SaveData", "a new player's record"));
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Delete("SaveData"));
    EXPECT_FALSE(store.Flush());
    // The refusal covers just the key whose read failed; another key can still be written and
    // flushed.
    EXPECT_TRUE(store.Set("other", "y"));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(Prefs(file).Get("SaveData"), "the player's record");
}

// Each way a file can fail to open is told apart, so the player reads a cause to act on.
TEST(PrefsTest, AFileThatCannotBeOpenedNamesItsCause) {
    ScratchDir dir;
    // Makes a proper database whose prefs table has columns the store does not expect.
    const auto otherColumns = [](const std::string& file) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, size INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    const struct {
        const char* name;
        std::function<std::string()> make;  // returns the path to open
        Prefs::Fault fault;
    } kCases[] = {
        {"not a database",
         [&] {
             WriteFile(dir.File("text.db"), std::string(8192, 'z'));
             return dir.File("text.db");
         },
         Prefs::Fault::NotDatabase},
        {"damaged page",
         [&] {
             const std::string file = dir.File("damaged.db");
             // DamagedPage first creates a healthy file at this path; writing its result back is
             // what damages it.
             WriteFile(file, DamagedPage(file));
             return file;
         },
         Prefs::Fault::Damaged},
        {"other columns",
         [&] {
             otherColumns(dir.File("other.db"));
             return dir.File("other.db");
         },
         Prefs::Fault::Unexpected},
        {"missing folder", [&] { return dir.File("none/prefs.db"); }, Prefs::Fault::NoFolder},
        {"a folder",
         [&] {
             std::filesystem::create_directory(dir.File("folder.db"));
             return dir.File("folder.db");
         },
         Prefs::Fault::IsFolder},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string file = c.make();
        Prefs store(file, Prefs::Access::Exclusive);
        EXPECT_FALSE(store.IsOpen());
        EXPECT_EQ(store.GetFault(), c.fault) << store.Error();
        // Damage means that the file's contents are at fault. A missing folder or a folder in the
        // file's place is a fault too, but not damage.
        EXPECT_EQ(Prefs::IsDamage(store.GetFault()), c.fault == Prefs::Fault::NotDatabase ||
                                                         c.fault == Prefs::Fault::Damaged ||
                                                         c.fault == Prefs::Fault::Unexpected);
    }
}

// A second holder of a file held exclusively is refused before it reads or writes anything;
// a shared reader (a tool beside the game) still reads.
TEST(PrefsTest, AnExclusiveHolderKeepsOutASecond) {
    ScratchDir dir;
    const std::string file = dir.File("prefs.db");
    Prefs first(file, Prefs::Access::Exclusive);
    ASSERT_TRUE(first.IsOpen()) << first.Error();
    ASSERT_TRUE(first.Set("SaveData", "first"));
    ASSERT_TRUE(first.Flush());
    const std::string bytes = ReadFile(file);
    {
        Prefs second(file, Prefs::Access::Exclusive);
        EXPECT_FALSE(second.IsOpen());
        EXPECT_EQ(second.GetFault(), Prefs::Fault::AlreadyRunning);
        EXPECT_EQ(second.Get("SaveData"), std::nullopt);
        // The refused store may still take a value in memory, so the result is not checked; what
        // counts is that Flush fails and the bytes stay the same.
        second.Set("SaveData", "second");
        EXPECT_FALSE(second.Flush());
    }
    EXPECT_TRUE(ReadFile(file) == bytes);
    // Opened without asking for exclusive access while first still holds the file, and it reads
    // what first has committed.
    EXPECT_EQ(Prefs(file).Get("SaveData"), "first");
    EXPECT_TRUE(first.Set("SaveData", "again") && first.Flush());  // the second left the lock alone
}

// Putting a file aside copies it and its journal under a new name before anything is removed.
TEST(PrefsTest, PutAsideKeepsEveryByteUnderANameThatSaysSo) {
    ScratchDir dir;
    const std::string file = dir.File("prefs.db");
    const std::string bytes(5000, 'q');
    WriteFile(file, bytes);
    // SQLite looks for a database's write-ahead journal under its name plus "-wal", so the copy
    // must keep that pairing.
    WriteFile(file + "-wal", "journal");
    std::string error;
    const std::optional<std::string> aside = Prefs::PutAside(file, error);
    ASSERT_TRUE(aside) << error;
    EXPECT_NE(aside->find("prefs.db.damaged-"), std::string::npos);
    EXPECT_TRUE(ReadFile(*aside) == bytes);
    EXPECT_EQ(ReadFile(*aside + "-wal"), "journal");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
    // Puts the same file in place again, so the second call has to find a name that is not taken
    // yet.
    WriteFile(file, bytes);
    const std::optional<std::string> again = Prefs::PutAside(file, error);
    ASSERT_TRUE(again) << error;
    EXPECT_NE(*again, *aside);  // a second one the same second never replaces the first
}

TEST(PrefsTest, DefaultPathFollowsTheDataHome) {
    ScratchDir dir;
    const std::string home = dir.File("home");
    const std::string dataHome = dir.File("data");
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all fall back to
    // .local/share under HOME.
    const struct {
        std::optional<std::string> xdgDataHome;
        std::string expected;
    } kCases[] = {
        {dataHome, dataHome + "/somegame/slot.db"},
        {std::nullopt, home + "/.local/share/somegame/slot.db"},
        {"", home + "/.local/share/somegame/slot.db"},
        {"relative/data", home + "/.local/share/somegame/slot.db"},
    };
    ScopedEnv homeEnv("HOME", home);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.xdgDataHome.value_or("(unset)"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(Prefs::DefaultPath("somegame", "slot"), c.expected);
        // Asking for the path also creates its folder, so a store can be opened there straight
        // away.
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(c.expected).parent_path()));
    }
}

}  // namespace
