#include "AdvertEndpoint.h"

#include <array>
#include <nlohmann/json.hpp>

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
    FieldRule{"unit", FieldKind::Text, kUnitBytes},
    FieldRule{"w", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"h", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"lang", FieldKind::Id, kLanguageBytes},
    FieldRule{"version", FieldKind::Text, kVersionBytes, false},
};

HttpResponse Refusal(int status, std::string_view reason) {
    return {status, "application/json; charset=utf-8", nlohmann::json{{"error", reason}}.dump(), {}};
}

void CheckSide(std::int32_t side, const char* field) {
    if (side < 1 || side > kMaxSide) throw BadRequest(std::string("field \"") + field + "\" is out of range");
}

}  // namespace

AdvertEndpoint::AdvertEndpoint(const AdInventory& inventory, Draw draw)
    : inventory_(inventory), draw_(std::move(draw)) {}

HttpResponse AdvertEndpoint::Handle(const HttpRequest& request) const {
    const bool advert = request.path == kAdvertPath;
    const bool picture = request.path.starts_with(kPicturePath);
    if (!advert && !picture) return Refusal(404, "no such endpoint");
    if (request.method != "GET") {
        HttpResponse response = Refusal(405, "method not allowed");
        response.headers.emplace_back("Allow", "GET");
        return response;
    }
    try {
        return advert ? ServeAdvert(request) : ServePicture(std::string_view(request.path).substr(kPicturePath.size()));
    } catch (const BadRequest& refusal) {
        return Refusal(refusal.Status(), refusal.what());
    }
}

HttpResponse AdvertEndpoint::ServeAdvert(const HttpRequest& request) const {
    const Form form = FormParser::Parse(request.query, kAdvertFields);
    CheckSide(form.Integer("w"), "w");
    CheckSide(form.Integer("h"), "h");
    const AdInventory::Advert* chosen = inventory_.Choose(form.Text("unit"), form.Text("lang"), draw_());
    if (!chosen) return Refusal(404, "no advert for this unit");
    HttpResponse response{200,
                          "application/json; charset=utf-8",
                          nlohmann::ordered_json{{"picture", std::string(kPicturePath) + chosen->picture},
                                                 {"link", chosen->link},
                                                 {"width", chosen->width},
                                                 {"height", chosen->height}}
                              .dump(),
                          {}};
    // Each request draws afresh.
    response.headers.emplace_back("Cache-Control", "no-store");
    return response;
}

HttpResponse AdvertEndpoint::ServePicture(std::string_view name) const {
    const std::shared_ptr<const std::string> bytes = inventory_.Picture(name);
    if (!bytes) return Refusal(404, "no such picture");
    HttpResponse response{200, "image/png", *bytes, {}};
    response.headers.emplace_back("Cache-Control", "public, max-age=86400");
    return response;
}

}  // namespace fuwarin::server
