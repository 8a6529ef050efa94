/*
 * Checks path, method and form type in that order, then calls the handler of the matching route.
 * Read handlers return their response directly, while write handlers parse and hash on the calling
 * thread, queue the write and return nothing; the callback answers once the outcome is known. Bad
 * input is thrown as BadRequest and becomes a refusal in the route's own style. The take-over
 * handlers take an attempt before the password is tried and give it back only on success.
 */
#include "Endpoints.h"

#include <algorithm>
#include <cctype>

#include "AccessLog.h"
#include "AdvertEndpoint.h"
#include "Answers.h"
#include "ApiFields.h"
#include "BadRequest.h"
#include "FailureLimits.h"
#include "FormParser.h"
#include "RankingSnapshot.h"
#include "SaveRecordText.h"
#include "SecretHasher.h"
#include "WorkerReads.h"
#include "WriteQueue.h"

namespace fuwarin::server {

namespace {

constexpr std::string_view kFormType = "application/x-www-form-urlencoded";

// Takes the success answer ready-made and drops it for any other outcome. The switch has no
// default, so a compiler can warn when a new outcome is not handled; Failed leaves the switch and
// ends in the 500.
HttpResponse OutcomeAnswer(WriteOutcome outcome, HttpResponse stored) {
    switch (outcome) {
        case WriteOutcome::Stored:
            return stored;
        case WriteOutcome::NotOwner:
            return Answers::NotOwner();
        case WriteOutcome::PasswordTaken:
            return Answers::Refusal(409, "this password cannot be used, issue another");
        case WriteOutcome::NoSuchCode:
            return Answers::Refusal(404, "no unused take-over code with this password");
        case WriteOutcome::Failed:
            break;
    }
    return Answers::Refusal(500, "the server could not store this");
}

}  // namespace

Endpoints::Endpoints(WriteQueue& writes, const SecretHasher& hasher, FailureLimits& limits, AccessLog& log, Clock clock)
    : writes_(writes), hasher_(hasher), limits_(limits), log_(log), clock_(std::move(clock)) {}

const Endpoints::Route* Endpoints::FindRoute(std::string_view path) {
    static const Route kRoutes[] = {
        {"/Kalvento/UserData/ranking_get.php", "GET", &Endpoints::GetRanking, false},
        {"/Kalvento/UserData/newmydata_post.php", "POST", &Endpoints::PostProfile, false},
        {"/Kalvento/UserData/mydata_post.php", "POST", &Endpoints::PostProfile, false},
        {"/Kalvento/UserData/timeget.php", "GET", &Endpoints::GetTime, false},
        {"/Kalvento/TakeOverData/savedata_post.php", "POST", &Endpoints::PostSaveData, false},
        {"/Kalvento/TakeOverData/savedata_get.php", "GET", &Endpoints::GetSaveData, true},
        {"/Kalvento/TakeOverData/saveddata_post.php", "POST", &Endpoints::PostSavedData, false},
    };
    // Paths are compared exactly, so a trailing slash or a different case gives no route and ends
    // in a 404.
    for (const Route& route : kRoutes) {
        if (route.path == path) return &route;
    }
    return nullptr;
}

bool Endpoints::IsForm(std::string_view contentType) {
    // Parameters after the semicolon are ignored, and without one the whole text is kept.
    // "Application/X-WWW-Form-Urlencoded; charset=utf-8" is therefore accepted. Only the request's
    // side is lowered, so kFormType must stay in lower case.
    const std::string_view type = contentType.substr(0, contentType.find(';'));
    const std::size_t first = type.find_first_not_of(' ');
    const std::size_t last = type.find_last_not_of(' ');
    if (first == std::string_view::npos) return false;
    const std::string_view trimmed = type.substr(first, last - first + 1);
    return std::equal(trimmed.begin(), trimmed.end(), kFormType.begin(), kFormType.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::optional<HttpResponse> Endpoints::Handle(const HttpRequest& request, WorkerReads& reads, const Later& later) {
    // Advert paths skip the route table and the checks below it. Until ServeAdverts is called they
    // fall through to the 404.
    if (adverts_ && AdvertEndpoint::Owns(request.path)) return adverts_->Handle(request);
    const Route* route = FindRoute(request.path);
    if (!route) return Answers::Refusal(404, "no such endpoint");
    if (request.method != route->method) {
        HttpResponse response = Answers::Refusal(405, "method not allowed");
        response.headers.emplace_back("Allow", std::string(route->method));
        return response;
    }
    if (route->method == "POST" && !IsForm(request.contentType)) {
        return Answers::Refusal(415, "the body must be application/x-www-form-urlencoded");
    }
    try {
        return (this->*route->handler)(request, reads, later);
    } catch (const BadRequest& refusal) {
        // BadRequest must be caught before std::exception, its base, or every refusal would turn
        // into a 500. Its text goes to the client, whereas the text of other exceptions goes only
        // to the log.
        return route->refusesWithNull ? Answers::Null(refusal.Status())
                                      : Answers::Refusal(refusal.Status(), refusal.what());
    } catch (const std::exception& fault) {
        log_.Note(std::string("fault in ") + std::string(route->path) + ": " + fault.what());
        return route->refusesWithNull ? Answers::Null(500) : Answers::Refusal(500, "the server could not answer");
    }
}

void Endpoints::Answer(const Later& later, WriteOutcome outcome, HttpResponse stored) {
    later->Respond(OutcomeAnswer(outcome, std::move(stored)));
}

PlayerProfile Endpoints::ProfileOf(const Form& form, const SecretHasher& hasher) {
    PlayerProfile profile{form.Text("uid"),
                          form.Text("name"),
                          form.Integer("rank"),
                          form.Integer("gold"),
                          form.Integer("crystal"),
                          form.Integer("expmeet"),
                          form.Integer("language"),
                          form.Integer("version"),
                          form.Text("deckdata"),
                          {},
                          {}};
    // Both hashes are set together or stay empty together, so a profile sent without a key carries
    // no public id either.
    if (const std::string& key = form.Text("key"); !key.empty()) {
        profile.keyHash = hasher.KeyHash(key);
        profile.publicId = hasher.PublicId(profile.uid);
    }
    return profile;
}

// A write refused for want of the profile's key costs the address an attempt, so a stranger who
// keeps trying soon finds the take-over endpoints closed to it as well.
std::optional<HttpResponse> Endpoints::PostProfile(const HttpRequest& request, WorkerReads&, const Later& later) {
    const Form form = FormParser::Parse(request.body, api::kProfileFields);
    // The callback runs after this call has returned, so it owns a copy of the client and a share
    // of the responder. It also uses this object, which must outlive the queued writes.
    writes_.SaveProfile(ProfileOf(form, hasher_), clock_(),
                        [this, later, client = std::string(request.client)](WriteOutcome outcome) {
                            // The charge comes after the fact. No allowance is asked for
                            // beforehand, so an address that has used up its attempts can still
                            // post profiles.
                            if (outcome == WriteOutcome::NotOwner) limits_.ChargeAddress(client);
                            Answer(later, outcome, Answers::Ok());
                        });
    return std::nullopt;
}

// Everyone gets the same finished bytes, except a protected player who names its id and key: it
// gets its own row under its real id, so the game can find it.
std::optional<HttpResponse> Endpoints::GetRanking(const HttpRequest& request, WorkerReads& reads, const Later&) {
    const Form query = FormParser::Parse(request.query, api::kRankingFields);
    const RankingSnapshot& snapshot = reads.ranking.Snapshot();
    const std::optional<std::size_t> own =
        RankingSnapshot::FindOwnRow(snapshot.Rows(), query.Text("uid"), query.Text("key"), hasher_);
    // This body is built for the one request and must not replace the shared one, because it shows
    // the player's real id.
    if (own) return Answers::Json(snapshot.WithOwnRow(*own));
    // The empty JSON answer supplies only the status and content type; the bytes come from
    // sharedBody.
    HttpResponse response = Answers::Json({});
    response.sharedBody = reads.ranking.Body();
    return response;
}

std::optional<HttpResponse> Endpoints::GetTime(const HttpRequest&, WorkerReads&, const Later&) {
    return Answers::Text(std::to_string(clock_()));
}

// A refused upload counts as a failed attempt of the address: a guesser could otherwise try
// passwords here, where no player id is needed.
std::optional<HttpResponse> Endpoints::PostSaveData(const HttpRequest& request, WorkerReads&, const Later& later) {
    const Form form = FormParser::Parse(request.body, api::kUploadFields);
    std::optional<SaveRecordText::Upload> upload = SaveRecordText::FromUpload(form.Text("savedata"));
    if (!upload) throw BadRequest("field \"savedata\" is not a doubled save record");
    // Malformed uploads have been refused by now and cost no attempt. The password is hashed only
    // after this check, so a throttled address causes no hashing work.
    if (!limits_.TryAddress(request.client)) return Answers::Throttled(false);
    // An upload without a key is stored with an empty key hash, not with the hash of an empty
    // string.
    TakeOverRecord record{form.Text("userid"), hasher_.PasswordHash(form.Text("pass")), std::move(upload->record),
                          form.Integer("version"), upload->key.empty() ? "" : hasher_.KeyHash(upload->key)};
    writes_.SaveTakeOver(std::move(record), clock_(),
                         [this, later, client = std::string(request.client)](WriteOutcome outcome) {
                             // Every other outcome, a failed write included, leaves the attempt
                             // spent.
                             if (outcome == WriteOutcome::Stored) limits_.ReleaseAddress(client);
                             Answer(later, outcome, Answers::Ok());
                         });
    return std::nullopt;
}

// An unknown id and a wrong password give the same "null", and both count as failures.
std::optional<HttpResponse> Endpoints::GetSaveData(const HttpRequest& request, WorkerReads& reads, const Later&) {
    const Form form = FormParser::Parse(request.query, api::kDownloadFields);
    const std::string& userId = form.Text("userid");
    const std::string& pass = form.Text("pass");
    // The attempt is taken before the lookup, so guesses sent in parallel cannot all be tried
    // before the first one is counted.
    if (!limits_.TryPlayer(request.client, userId)) return Answers::Throttled(true);
    const std::optional<TakeOverRecord> stored = reads.store.FindUnusedTakeOver(userId, hasher_.PasswordHash(pass));
    // Returning without a release is what makes the miss count. The status stays 200, so only the
    // body tells the game that nothing was found.
    if (!stored) return Answers::Null(200);
    limits_.ReleasePlayer(request.client, userId);
    // The password is echoed from the request, as the record was looked up by its hash. Handing
    // out the record does not use up the code; the game's later completion post does that.
    return Answers::Download(pass, *stored);
}

// The game names the player whose code it used up (older versions do not): then only that
// player's code can be used, and a miss costs that player's allowances as a wrong restore does.
std::optional<HttpResponse> Endpoints::PostSavedData(const HttpRequest& request, WorkerReads&, const Later& later) {
    const Form form = FormParser::Parse(request.body, api::kCompletionFields);
    if (form.Integer("complete") != 1) throw BadRequest("field \"complete\" must be 1");
    const std::string& userId = form.Text("userid");
    const std::string client(request.client);
    // The test on userId must match the one in the callback, so that the attempt goes back to the
    // allowance it came from. With an empty id that is the address's, otherwise the one for client
    // and player.
    const bool allowed = userId.empty() ? limits_.TryAddress(client) : limits_.TryPlayer(client, userId);
    if (!allowed) return Answers::Throttled(false);
    // Although userId is a reference into form, capturing it by value copies the string, which the
    // callback needs after form is gone.
    writes_.ConsumeTakeOver(
        hasher_.PasswordHash(form.Text("pass")), userId, clock_(), [this, later, client, userId](WriteOutcome outcome) {
            if (outcome == WriteOutcome::Stored) {
                userId.empty() ? limits_.ReleaseAddress(client) : limits_.ReleasePlayer(client, userId);
            }
            Answer(later, outcome, Answers::Ok());
        });
    return std::nullopt;
}

}  // namespace fuwarin::server
