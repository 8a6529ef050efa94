#include "Endpoints.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>

#include "AccessLog.h"
#include "AdvertEndpoint.h"
#include "BadRequest.h"
#include "FormParser.h"
#include "Limits.h"
#include "PasswordHasher.h"
#include "RateLimiter.h"
#include "SaveRecordText.h"
#include "Store.h"

namespace fuwarin::server {

namespace {

using nlohmann::ordered_json;

constexpr std::array kProfileFields = {
    FieldRule{"uid", FieldKind::Id, limits::kIdBytes},
    FieldRule{"name", FieldKind::Text, limits::kNameBytes},
    FieldRule{"rank", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"gold", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"crystal", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"expmeet", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"language", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"version", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"deckdata", FieldKind::Deck, limits::kDeckBytes},
};

constexpr std::array kRankingFields = {
    FieldRule{"version", FieldKind::Integer, limits::kNumberBytes, false},
    FieldRule{"lang", FieldKind::Integer, limits::kNumberBytes, false},
};

constexpr std::array kUploadFields = {
    FieldRule{"pass", FieldKind::Id, limits::kIdBytes},
    FieldRule{"userid", FieldKind::Id, limits::kIdBytes},
    FieldRule{"savedata", FieldKind::Raw, limits::kSaveRecordBytes},
    FieldRule{"version", FieldKind::Integer, limits::kNumberBytes},
};

constexpr std::array kDownloadFields = {
    FieldRule{"pass", FieldKind::Id, limits::kIdBytes},
    FieldRule{"userid", FieldKind::Id, limits::kIdBytes},
    FieldRule{"version", FieldKind::Integer, limits::kNumberBytes, false},
};

constexpr std::array kCompletionFields = {
    FieldRule{"pass", FieldKind::Id, limits::kIdBytes},
    FieldRule{"complete", FieldKind::Integer, limits::kNumberBytes},
};

constexpr const char* kFormType = "application/x-www-form-urlencoded";

HttpResponse Json(int status, const ordered_json& body) {
    return {status, "application/json; charset=utf-8", body.dump(), {}};
}

HttpResponse Ok() { return Json(200, {{"result", "ok"}}); }

HttpResponse Refusal(int status, std::string_view reason) { return Json(status, {{"error", reason}}); }

HttpResponse Null(int status) { return {status, "application/json; charset=utf-8", "null", {}}; }

HttpResponse Throttled(bool withNull) {
    HttpResponse response = withNull ? Null(429) : Refusal(429, "too many failed attempts, try again later");
    response.headers.emplace_back("Retry-After", "600");
    return response;
}

bool IsForm(std::string_view contentType) {
    const std::string_view type = contentType.substr(0, contentType.find(';'));
    const std::size_t first = type.find_first_not_of(' ');
    const std::size_t last = type.find_last_not_of(' ');
    if (first == std::string_view::npos) return false;
    const std::string_view trimmed = type.substr(first, last - first + 1);
    const std::string_view expected = kFormType;
    return std::equal(trimmed.begin(), trimmed.end(), expected.begin(), expected.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Takes an attempt from the address and then from the player id; a refused second gives the first back.
bool TryAcquireBoth(RateLimiter& byAddress, const std::string& address, RateLimiter& byId, const std::string& id) {
    if (!byAddress.TryAcquire(address)) return false;
    if (byId.TryAcquire(id)) return true;
    byAddress.Release(address);
    return false;
}

}  // namespace

Endpoints::Endpoints(Store& store, const PasswordHasher& hasher, RateLimiter& failuresByAddress,
                     RateLimiter& failuresById, AccessLog& log, Clock clock)
    : store_(store),
      hasher_(hasher),
      failuresByAddress_(failuresByAddress),
      failuresById_(failuresById),
      log_(log),
      clock_(std::move(clock)) {}

const Endpoints::Route* Endpoints::FindRoute(std::string_view path) {
    static const Route kRoutes[] = {
        {"/Kalvento/UserData/newmydata_post.php", "POST", &Endpoints::PostProfile, false},
        {"/Kalvento/UserData/mydata_post.php", "POST", &Endpoints::PostProfile, false},
        {"/Kalvento/UserData/ranking_get.php", "GET", &Endpoints::GetRanking, false},
        {"/Kalvento/UserData/timeget.php", "GET", &Endpoints::GetTime, false},
        {"/Kalvento/TakeOverData/savedata_post.php", "POST", &Endpoints::PostSaveData, false},
        {"/Kalvento/TakeOverData/savedata_get.php", "GET", &Endpoints::GetSaveData, true},
        {"/Kalvento/TakeOverData/saveddata_post.php", "POST", &Endpoints::PostSavedData, false},
    };
    for (const Route& route : kRoutes) {
        if (route.path == path) return &route;
    }
    return nullptr;
}

HttpResponse Endpoints::Handle(const HttpRequest& request) {
    if (adverts_ && AdvertEndpoint::Owns(request.path)) return adverts_->Handle(request);
    const Route* route = FindRoute(request.path);
    if (!route) return Refusal(404, "no such endpoint");
    if (request.method != route->method) {
        HttpResponse response = Refusal(405, "method not allowed");
        response.headers.emplace_back("Allow", std::string(route->method));
        return response;
    }
    if (route->method == "POST" && !IsForm(request.contentType)) {
        return Refusal(415, "the body must be application/x-www-form-urlencoded");
    }
    try {
        return (this->*route->handler)(request);
    } catch (const BadRequest& refusal) {
        return route->refusesWithNull ? Null(refusal.Status()) : Refusal(refusal.Status(), refusal.what());
    } catch (const std::exception& fault) {
        log_.Note(std::string("fault in ") + std::string(route->path) + ": " + fault.what());
        return route->refusesWithNull ? Null(500) : Refusal(500, "the server could not answer");
    }
}

HttpResponse Endpoints::PostProfile(const HttpRequest& request) {
    const Form form = FormParser::Parse(request.body, kProfileFields);
    store_.SaveProfile(
        {form.Text("uid"), form.Text("name"), form.Integer("rank"), form.Integer("gold"), form.Integer("crystal"),
         form.Integer("expmeet"), form.Integer("language"), form.Integer("version"), form.Text("deckdata")},
        clock_());
    return Ok();
}

HttpResponse Endpoints::GetRanking(const HttpRequest& request) {
    FormParser::Parse(request.query, kRankingFields);
    ordered_json entries = ordered_json::array();
    for (const RankingEntry& entry : store_.Ranking(limits::kRankingEntries)) {
        entries.push_back({{"name", entry.name},
                           {"uid", entry.uid},
                           {"rank", std::to_string(entry.rank)},
                           {"deckdata", entry.deckData}});
    }
    return Json(200, entries);
}

HttpResponse Endpoints::GetTime(const HttpRequest&) {
    return {200, "text/plain; charset=utf-8", std::to_string(clock_()), {}};
}

// A refused upload counts as a failed attempt of the address: a guesser could otherwise try
// passwords here, where no player id is needed.
HttpResponse Endpoints::PostSaveData(const HttpRequest& request) {
    const Form form = FormParser::Parse(request.body, kUploadFields);
    std::optional<std::string> record = SaveRecordText::FromUpload(form.Text("savedata"));
    if (!record) throw BadRequest("field \"savedata\" is not a doubled save record");
    if (!failuresByAddress_.TryAcquire(request.remoteAddress)) return Throttled(false);
    const TakeOverUpload result = store_.SaveTakeOver(
        {form.Text("userid"), hasher_.Hash(form.Text("pass")), std::move(*record), form.Integer("version")}, clock_());
    if (result == TakeOverUpload::PasswordTaken) return Refusal(409, "this password cannot be used, issue another");
    failuresByAddress_.Release(request.remoteAddress);
    return Ok();
}

// An unknown id and a wrong password give the same "null", and both count as failures.
HttpResponse Endpoints::GetSaveData(const HttpRequest& request) {
    const Form form = FormParser::Parse(request.query, kDownloadFields);
    const std::string& userId = form.Text("userid");
    const std::string& pass = form.Text("pass");
    if (!TryAcquireBoth(failuresByAddress_, request.remoteAddress, failuresById_, userId)) return Throttled(true);
    const std::optional<TakeOverRecord> stored = store_.FindUnusedTakeOver(userId);
    if (!hasher_.Matches(pass, stored ? stored->passHash : std::string())) return Null(200);
    failuresByAddress_.Release(request.remoteAddress);
    failuresById_.Release(userId);
    ordered_json answer = ordered_json::array();
    answer.push_back({{"pass", pass}, {"savedata", stored->saveData}, {"version", std::to_string(stored->version)}});
    return Json(200, answer);
}

HttpResponse Endpoints::PostSavedData(const HttpRequest& request) {
    const Form form = FormParser::Parse(request.body, kCompletionFields);
    if (form.Integer("complete") != 1) throw BadRequest("field \"complete\" must be 1");
    if (!failuresByAddress_.TryAcquire(request.remoteAddress)) return Throttled(false);
    if (!store_.ConsumeTakeOver(hasher_.Hash(form.Text("pass")), clock_())) {
        return Refusal(404, "no unused take-over code with this password");
    }
    failuresByAddress_.Release(request.remoteAddress);
    return Ok();
}

}  // namespace fuwarin::server
