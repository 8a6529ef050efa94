/*
 * Talks to the game's web server: sends the profile and the take-over record, and fetches a saved
 * record, the ranking and the time. Each public call starts a coroutine that posts or gets, waits
 * over frames for the answer and, except for SendSavedData, reports an int to its handler. The
 * answer travels in a shared cell that stays empty until the response arrives. Parsing is kept in
 * functions that take the plain body and never throw on malformed JSON. One instance,
 * s_BackEndMaster, serves all scenes.
 */
#include "online/BackendMaster.h"

#include <charconv>
#include <memory>

#include <nlohmann/json.hpp>

#include "data/GameSettings.h"
#include "data/LanguageSystem.h"
#include "data/SaveData.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "online/DeckDataConverter.h"
#include "online/ProfileKey.h"

eng::Ref<BackendMaster> BackendMaster::s_BackEndMaster;

namespace {

using Answer = std::shared_ptr<std::optional<eng::HttpResponse>>;

// Starts a request whose answer lands in the returned cell, on the frame thread.
Answer Post(const std::string& path, const eng::HttpFields& form) {
    // The callback and the waiting coroutine share the cell, so a late answer still has somewhere
    // to go if the coroutine has ended.
    auto answer = std::make_shared<std::optional<eng::HttpResponse>>();
    eng::App::Get().http.PostForm(BackendMaster::BaseAddress() + path, form,
                                  [answer](const eng::HttpResponse& r) { *answer = r; });
    return answer;
}

Answer Get(const std::string& path, const eng::HttpFields& query) {
    auto answer = std::make_shared<std::optional<eng::HttpResponse>>();
    eng::App::Get().http.Get(BackendMaster::BaseAddress() + path, query,
                             [answer](const eng::HttpResponse& r) { *answer = r; });
    return answer;
}

// Waits for the cell to be filled, with no time limit of its own. A failed connection counts as an
// arrival too, so callers test networkError afterwards.
eng::WaitAwaiter Arrival(const Answer& answer) {
    std::function<bool()> arrived = [answer] { return answer->has_value(); };
    return eng::Until(std::move(arrived));
}

int Language() { return LanguageSystem::GetRanguageNumber(); }

// A member of another type counts as missing: a rank sent as the number 12 instead of the text
// "12" gives nullopt.
std::optional<std::string> StringMember(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

BackendMaster::BackendMaster() : eng::Node("BackendMaster") {}

void BackendMaster::Install(eng::Node& scene) {
    auto* client = scene.Add<BackendMaster>();
    // A scene that is entered again brings a second client; the new one is dropped and the first
    // stays in use.
    if (s_BackEndMaster) {
        client->Destroy();
        return;
    }
    s_BackEndMaster = client;
    // Without this the client would go away with its scene, and s_BackEndMaster with it.
    client->DontDestroyOnLoad();
}

std::string BackendMaster::BaseAddress() {
    // The address from the app's options wins over the one in the game settings. Trailing slashes
    // are then all cut, so a base ending in two loses both.
    std::string base = eng::App::Get().Options().serverUrl;
    if (base.empty()) base = GameSettings::Load().serverBaseAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

void BackendMaster::Report(const Handler& handler, int status) {
    if (handler) handler(status);
}

void BackendMaster::SendMyData(Handler handler) { StartRoutine(SendMyDataCoroutine(std::move(handler))); }
void BackendMaster::SendSaveData(Handler handler) { StartRoutine(SendSaveDataCoroutine(std::move(handler))); }
void BackendMaster::SendSavedData() { StartRoutine(SendSavedDataCoroutine()); }
// Password and user id are taken by value and moved into the coroutine, because the caller's
// strings may be gone once it resumes.
void BackendMaster::GetSaveData(Handler handler, std::string pass, std::string userid) {
    StartRoutine(GetSaveDataCoroutine(std::move(handler), std::move(pass), std::move(userid)));
}
void BackendMaster::GetRankingData(Handler handler) { StartRoutine(GetRankingDataCoroutine(std::move(handler))); }
void BackendMaster::GetTimeData(Handler handler) { StartRoutine(GetTimeDataCoroutine(std::move(handler))); }

eng::Routine BackendMaster::SendMyDataCoroutine(Handler handler) {
    SaveData& save = SaveData::Instance();
    // Ensure comes before the form is built, and the key field is left out altogether when there
    // is none.
    const std::optional<std::string> key = ProfileKey::Ensure(save);
    // The flag chooses between the address for a known profile and the one for a new profile.
    const std::string& path = save.firstDataSendBool ? mydata_postURL : newmydata_postURL;
    eng::HttpFields form{
        {"uid", save.userId.value_or("")},
        {"name", save.userName.value_or("")},
        {"rank", std::to_string(save.GetUserRankAddMuben())},
        {"gold", std::to_string(save.gold)},
        {"crystal", std::to_string(save.crystal)},
        {"expmeet", std::to_string(save.expMeet)},
        {"language", std::to_string(Language())},
        {"version", std::to_string(VERSION_CODE)},
        {"deckdata", DeckDataConverter::DeckDataToString()},
    };
    if (key) form.emplace_back("key", *key);
    Answer answer = Post(path, form);
    co_await Arrival(answer);
    // Has to come before IsAccepted, which would see a 403 as an ordinary failure and report
    // kFailed.
    if (IsRefusedAsNotTheOwner(**answer)) {
        // Another key owns this profile: sending again would be refused forever.
        eng::Log::Warning("the server keeps this profile for another key");
        Report(handler, kDone);
        co_return;
    }
    if (!IsAccepted(**answer)) {
        eng::Log::Error("データ送信えらー");
        Report(handler, kFailed);
        co_return;
    }
    Report(handler, kDone);
}

bool BackendMaster::IsRefusedAsNotTheOwner(const eng::HttpResponse& answer) {
    return !answer.networkError && answer.status == 403;
}

// Needs both a 2xx status and a body whose result is the text "ok"; a 200 with an empty or
// different body is refused. The last argument of parse turns off exceptions, and broken JSON then
// fails the object test.
bool BackendMaster::IsAccepted(const eng::HttpResponse& answer) {
    if (answer.networkError || answer.status < 200 || answer.status > 299) return false;
    const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
    return body.is_object() && StringMember(body, "result") == "ok";
}

eng::Routine BackendMaster::SendSaveDataCoroutine(Handler handler) {
    SaveData& save = SaveData::Instance();
    // The record carries the key to the new device, which then owns the profile.
    ProfileKey::Ensure(save);
    // Ensure must have run by now, since GetAllSaveData takes its snapshot here and the key has to
    // be in it.
    eng::HttpFields form{
        {"pass", save.password.value_or("")},
        {"userid", save.userId.value_or("")},
        {"savedata", save.GetAllSaveData()},
        {"version", std::to_string(VERSION_CODE)},
    };
    Answer answer = Post(sendSaveDataURL, form);
    co_await Arrival(answer);
    if (!IsAccepted(**answer)) eng::Log::Warning("the server did not take the take-over record");
    Report(handler, IsAccepted(**answer) ? kDone : kFailed);
}

// A notice without a handler: the answer is awaited but not examined, so no caller learns how it
// went.
eng::Routine BackendMaster::SendSavedDataCoroutine() {
    const SaveData& save = SaveData::Instance();
    Answer answer =
        Post(sendSavedDataURL,
             {{"pass", save.password.value_or("")}, {"complete", "1"}, {"userid", save.userId.value_or("")}});
    co_await Arrival(answer);
    eng::Log::Info("おくれたことだけ通知");
}

eng::Routine BackendMaster::GetSaveDataCoroutine(Handler handler, std::string pass, std::string userid) {
    Answer answer =
        Get(getSaveDataURL, {{"pass", pass}, {"userid", userid}, {"version", std::to_string(VERSION_CODE)}});
    co_await Arrival(answer);
    // Only a missing connection is caught here; what the server did answer is judged by its body.
    Report(handler, (*answer)->networkError ? kFailed : HandleSaveDataAnswer((*answer)->body));
}

int BackendMaster::HandleSaveDataAnswer(const std::string& body) {
    // Tested before parsing, because a JSON null is no array and would otherwise come back as
    // kFailed instead of kNoData.
    if (body == "null") return kNoData;
    nlohmann::json records = nlohmann::json::parse(body, nullptr, false);
    if (!records.is_array() || records.empty() || !records.front().is_object()) {
        eng::Log::Warning("take-over answer without a record");
        return kFailed;
    }
    // Just the first record is used. The result is kDone only if SaveTakeOveredData accepts its
    // text.
    std::optional<std::string> savedata = StringMember(records.front(), "savedata");
    if (!savedata || !SaveData::SaveTakeOveredData(*savedata)) return kFailed;
    return kDone;
}

eng::Routine BackendMaster::GetRankingDataCoroutine(Handler handler) {
    Answer answer = Get(ranking_getURL, RankingQuery());
    co_await Arrival(answer);
    if ((*answer)->networkError) {
        Report(handler, kFailed);
        co_return;
    }
    auto ranking = ParseRanking((*answer)->body);
    if (!ranking) {
        eng::Log::Warning("ranking answer without the expected form");
        Report(handler, kFailed);
        co_return;
    }
    // Replaced only once the whole answer has parsed, so a failed fetch leaves the previous
    // ranking in place.
    rankingList = std::move(ranking);
    Report(handler, kDone);
}

eng::HttpFields BackendMaster::RankingQuery() {
    eng::HttpFields query{{"version", std::to_string(VERSION_CODE)}, {"lang", std::to_string(Language())}};
    // The server shows a protected player under a public id, except to the player itself.
    const SaveData& save = SaveData::Instance();
    // User id and key go together or not at all; an empty id or a badly formed key leaves the
    // query anonymous.
    if (save.userId && !save.userId->empty() && save.key && ProfileKey::IsWellFormed(*save.key)) {
        query.emplace_back("uid", *save.userId);
        query.emplace_back("key", *save.key);
    }
    return query;
}

// An empty array is a valid ranking with no rows, while one entry that lacks a text member rejects
// the whole answer.
std::optional<std::vector<ServerRankingData>> BackendMaster::ParseRanking(const std::string& body) {
    nlohmann::json entries = nlohmann::json::parse(body, nullptr, false);
    if (!entries.is_array()) return std::nullopt;
    std::vector<ServerRankingData> ranking;
    for (const auto& entry : entries) {
        if (!entry.is_object()) return std::nullopt;
        auto name = StringMember(entry, "name");
        auto uid = StringMember(entry, "uid");
        auto rank = StringMember(entry, "rank");
        auto deckdata = StringMember(entry, "deckdata");
        if (!name || !uid || !rank || !deckdata) return std::nullopt;
        // A damaged deck costs the row its pictures, not the whole ranking its rows.
        auto deck = DeckDataConverter::StringToServerDeckData(*deckdata).value_or(std::vector<ServerDeckData>{});
        ranking.push_back({std::move(*name), std::move(*uid), std::move(*rank), std::move(*deckdata), std::move(deck)});
    }
    return ranking;
}

eng::Routine BackendMaster::GetTimeDataCoroutine(Handler handler) {
    Answer answer = Get(time_getURL, {});
    co_await Arrival(answer);
    std::optional<int> time = (*answer)->networkError ? std::nullopt : ParseTime((*answer)->body);
    // The time and the failure code share the handler's one int, so the handler must compare with
    // kFailed before using it as a time.
    Report(handler, time.value_or(kFailed));
}

// Accepts one whole number with blanks around it: " 42\n" gives 42 and a blank body gives 0. "42s"
// stops short of the end and a number too large for int sets an error, so both give nullopt.
std::optional<int> BackendMaster::ParseTime(const std::string& body) {
    const size_t first = body.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return 0;
    const size_t last = body.find_last_not_of(" \t\r\n");
    int value = 0;
    const char* end = body.data() + last + 1;
    auto [ptr, ec] = std::from_chars(body.data() + first, end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}
