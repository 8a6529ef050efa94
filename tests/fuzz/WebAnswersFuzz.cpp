// Any answer body through the client's readers of web answers: a ranking, the server time, a
// take-over download, an upload's acknowledgement and a deck text. Each reads or refuses, and
// a refused take-over leaves the stored record as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/SaveData.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "online/BackendMaster.h"
#include "online/DeckDataConverter.h"

namespace {

constexpr const char* kStoredRecord = R"({"gold":5})";

eng::Prefs& Store() {
    static eng::Prefs store(":memory:");
    static const bool used = (SaveData::UseStore(&store), true);
    (void)used;
    return store;
}

void CheckTakeOver(const std::string& body) {
    eng::Prefs& store = Store();
    store.Set(SaveData::SAVE_KEY, kStoredRecord);
    store.Flush();
    const int status = BackendMaster::HandleSaveDataAnswer(body);
    if (status != BackendMaster::kDone && store.Get(SaveData::SAVE_KEY) != kStoredRecord) {
        std::fprintf(stderr, "a refused take-over answer changed the stored record\n");
        std::abort();
    }
    if (status == BackendMaster::kDone) SaveData::Instance();
}

}  // namespace

// The first byte picks the reader, the rest is the answer's body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetSink([](eng::Log::Level, std::string_view) {}), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0:
            BackendMaster::ParseRanking(body);
            break;
        case 1:
            BackendMaster::ParseTime(body);
            break;
        case 2:
            CheckTakeOver(body);
            break;
        case 3: {
            eng::HttpResponse answer;
            answer.status = 200;
            answer.body = body;
            BackendMaster::IsAccepted(answer);
            break;
        }
        default:
            DeckDataConverter::StringToServerDeckData(body);
            break;
    }
    return 0;
}
