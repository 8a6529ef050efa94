// Game data: loading every table, and the save record's Save() (with its durable commit)
// beside a bare commit of the same bytes through the store, so their ratio shows in one run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "data/ActionDiscTable.h"
#include "data/CharacterTable.h"
#include "data/MapTable.h"
#include "data/SaveData.h"
#include "data/StageGiftTable.h"
#include "data/StoryTable.h"
#include "data/TextTable.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "fuwarin-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::temp_directory_path();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// A player far into the game: every character owned to some degree, with its own experience.
void FillFullRecord(SaveData& save) {
    std::mt19937 random(7);
    save.FillFirstRun(true);
    save.userName = "ふわりんマスター";
    save.userId = "A1b2C3d4E5f6";
    save.gold = 123456;
    for (auto& character : save.characterSaveDataList) {
        character->exp = static_cast<int>(random() % 2000000);
        character->plusAmount = static_cast<int>(random() % 102) - 1;
        character->isShowedDiscPanel = random() % 2 == 0;
    }
    for (auto& map : save.mapSaveDataList) map->clearStageNumber = static_cast<int>(random() % 21);
}

void BM_LoadAllTables(benchmark::State& state) {
    const eng::Resources resources(FUWARIN_ASSETS_DIR);
    for (auto _ : state) {
        CharacterTable characters;
        characters.Load(resources);
        StoryTable stories;
        stories.Load(resources);
        StageGiftTable gifts;
        gifts.Load(resources);
        ActionDiscTable descriptions;
        descriptions.Load(resources);
        TextTable texts;
        texts.Load(resources);
        for (int map = 0; map < 8; ++map) {
            MapTable table;
            table.LoadToMapNumber(resources, std::to_string(map));
            benchmark::DoNotOptimize(table.All().size());
        }
        benchmark::DoNotOptimize(characters.All().size());
    }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

// Save() of a full record, including the flush, against Set + Flush of the same text in a
// store of its own. Each round changes the record, so both really write.
void BM_SaveAgainstBareCommit(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ScratchFolder folder;
    eng::Prefs store(folder.File("save.db"));
    eng::Prefs bareStore(folder.File("bare.db"));
    SaveData::UseStore(&store);
    SaveData& save = SaveData::Instance();
    FillFullRecord(save);
    double saveSeconds = 0;
    double bareSeconds = 0;
    int round = 0;
    for (auto _ : state) {
        save.gold = ++round;
        save.characterSaveDataList[round % 1000]->exp += 1;
        const auto saveStart = Clock::now();
        const bool saved = save.Save();
        const auto saveEnd = Clock::now();
        const std::string text = save.ToJson();
        const auto bareStart = Clock::now();
        const bool committed = bareStore.Set(SaveData::SAVE_KEY, text) && bareStore.Flush();
        const auto bareEnd = Clock::now();
        if (!saved || !committed) {
            state.SkipWithError("the store failed");
            break;
        }
        const double thisSave = std::chrono::duration<double>(saveEnd - saveStart).count();
        state.SetIterationTime(thisSave);
        saveSeconds += thisSave;
        bareSeconds += std::chrono::duration<double>(bareEnd - bareStart).count();
    }
    state.counters["bytes"] = static_cast<double>(save.ToJson().size());
    state.counters["bare_commit_ms"] = benchmark::Counter(bareSeconds * 1e3 / std::max(round, 1));
    state.counters["save_per_bare"] = benchmark::Counter(bareSeconds > 0 ? saveSeconds / bareSeconds : 0);
    SaveData::UseStore(nullptr);
}
BENCHMARK(BM_SaveAgainstBareCommit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The first access of the game: the stored text read and parsed into a record.
void BM_ReadFullRecord(benchmark::State& state) {
    ScratchFolder folder;
    eng::Prefs store(folder.File("save.db"));
    SaveData::UseStore(&store);
    FillFullRecord(SaveData::Instance());
    if (!SaveData::Instance().Save()) state.SkipWithError("the store failed");
    for (auto _ : state) {
        SaveData::UseStore(&store);  // drops the loaded record
        benchmark::DoNotOptimize(SaveData::Instance().gold);
    }
    state.counters["bytes"] = static_cast<double>(store.Get(SaveData::SAVE_KEY).value_or("").size());
    SaveData::UseStore(nullptr);
}
BENCHMARK(BM_ReadFullRecord)->Unit(benchmark::kMicrosecond);

void BM_WriteRecordText(benchmark::State& state) {
    SaveData save;
    FillFullRecord(save);
    for (auto _ : state) benchmark::DoNotOptimize(save.ToJson());
}
BENCHMARK(BM_WriteRecordText)->Unit(benchmark::kMicrosecond);

}  // namespace
