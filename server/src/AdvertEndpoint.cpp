/*
 * Answers the advert requests in two steps: one address picks an advert and returns JSON that
 * names its picture, and the client then fetches that picture under the other. Handle sorts
 * requests by path and then by method, and turns a BadRequest thrown while reading the fields into
 * a refusal. The adverts and the picture bytes come from the inventory.
 */
#include "AdvertEndpoint.h"

#include <array>
#include <nlohmann/json.hpp>

#include "Answers.h"
#include "BadRequest.h"
#include "FormParser.h"
#include "Limits.h"

namespace fuwarin::server {

namespace {

constexpr std::size_t kUnitBytes = 64;
constexpr std::size_t kLanguageBytes = 2;
constexpr std::size_t kVersionBytes = 32;
constexpr int kMaxSide = 100000;

constexpr std::array kAdvertFields = {
    FieldRule{"unit", FieldKind::Name, kUnitBytes},
    FieldRule{"w", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"h", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"lang", FieldKind::Id, kLanguageBytes},
    FieldRule{"version", FieldKind::Name, kVersionBytes, false},
};

// Accepts 1 to 100000: 0 and 100001 both throw, and Handle answers with the refusal's status.
void CheckSide(std::int32_t side, const char* field) {
    if (side < 1 || side > kMaxSide) throw BadRequest(std::string("field \"") + field + "\" is out of range");
}

}  // namespace

AdvertEndpoint::AdvertEndpoint(const AdInventory& inventory, Draw draw)
    : inventory_(inventory), draw_(std::move(draw)) {}

HttpResponse AdvertEndpoint::Handle(const HttpRequest& request) const {
    const bool advert = request.path == kAdvertPath;
    const bool picture = request.path.starts_with(kPicturePath);
    // The path is judged before the method, so a POST to an unknown path gets 404, not 405.
    if (!advert && !picture) return Answers::Refusal(404, "no such endpoint");
    if (request.method != "GET") {
        HttpResponse response = Answers::Refusal(405, "method not allowed");
        // HTTP requires a 405 answer to list the methods that are allowed.
        response.headers.emplace_back("Allow", "GET");
        return response;
    }
    try {
        // What follows the prefix is the picture's name. An empty rest matches no picture and gets
        // 404.
        return advert ? ServeAdvert(request) : ServePicture(std::string_view(request.path).substr(kPicturePath.size()));
    } catch (const BadRequest& refusal) {
        return Answers::Refusal(refusal.Status(), refusal.what());
    }
}

HttpResponse AdvertEndpoint::ServeAdvert(const HttpRequest& request) const {
    const Form form = FormParser::Parse(request.query, kAdvertFields);
    CheckSide(form.Integer("w"), "w");
    CheckSide(form.Integer("h"), "h");
    const AdInventory::Advert* chosen = inventory_.Choose(form.Text("unit"), form.Text("lang"), draw_());
    // An unknown unit and a unit with no advert in this language get the same answer.
    if (!chosen) return Answers::Refusal(404, "no advert for this unit");
    // ordered_json keeps the keys in the order written here. The picture is given with its path
    // prefix, so the client can request it as it stands and arrive at ServePicture.
    HttpResponse response = Answers::Json(nlohmann::ordered_json{
        {"picture", std::string(kPicturePath) + chosen->picture},
        {"link", chosen->link},
        {"width", chosen->width},
        {"height", chosen->height}}.dump());
    // Each request draws afresh.
    response.headers.emplace_back("Cache-Control", "no-store");
    return response;
}

HttpResponse AdvertEndpoint::ServePicture(std::string_view name) const {
    const std::shared_ptr<const std::string> bytes = inventory_.Picture(name);
    if (!bytes) return Answers::Refusal(404, "no such picture");
    HttpResponse response;
    response.contentType = "image/png";
    // Every request shares the one copy read at start.
    response.sharedBody = bytes;
    // The age is in seconds: a client or proxy may reuse the picture for one day without asking
    // again.
    response.headers.emplace_back("Cache-Control", "public, max-age=86400");
    return response;
}

}  // namespace fuwarin::server
