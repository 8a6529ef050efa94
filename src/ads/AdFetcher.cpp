/*
 * Gets an advert in two chained HTTP requests: a JSON description first, then the PNG it names.
 * token_ holds the only lasting reference to the handler, while the response callbacks keep weak
 * ones. Starting another fetch, cancelling or destroying the fetcher therefore makes their lock
 * fail, and a late answer is dropped without a call.
 */
#include "ads/AdFetcher.h"

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Sprite.h"

namespace {

bool Answered(const eng::HttpResponse& response) { return !response.networkError && response.status == 200; }

// A picture's path on the service: its picture folder, one plain file name.
bool IsPicturePath(const std::string& path) {
    // The path is later appended to the base address, so only a plain name may follow the prefix:
    // cat_1.png passes, while a/b.png fails on the slash and a..png on the double dot.
    const std::string prefix = AdFetcher::kPicturePath;
    if (!path.starts_with(prefix) || path.size() == prefix.size()) return false;
    for (char c : path.substr(prefix.size())) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain) return false;
    }
    return path.find("..") == std::string::npos;
}

bool IsWebLink(const std::string& link) { return link.starts_with("https://") || link.starts_with("http://"); }

}  // namespace

eng::HttpFields AdFetcher::Query(const AdUnitId& unit, AdSize size, const AdRequest& request) {
    return {{"unit", unit.Text()},
            {"w", std::to_string(size.width)},
            {"h", std::to_string(size.height)},
            {"lang", request.language},
            {"version", request.appVersion}};
}

std::optional<HouseAdvert> AdFetcher::ParseAnswer(const std::string& body) {
    // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
    // ends here too.
    const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
    if (!root.is_object()) return std::nullopt;
    // A missing key or a wrong type becomes an empty text or a 0, which the check below refuses; a
    // width of 1.5 counts as 0.
    auto text = [&](const char* key) {
        auto it = root.find(key);
        return it != root.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto number = [&](const char* key) {
        auto it = root.find(key);
        return it != root.end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    HouseAdvert advert{text("picture"), text("link"), number("width"), number("height"), nullptr};
    if (!IsPicturePath(advert.picturePath) || !IsWebLink(advert.link) || advert.width <= 0 || advert.height <= 0) {
        return std::nullopt;
    }
    return advert;
}

void AdFetcher::Fetch(const AdUnitId& unit, AdSize size, const AdRequest& request, Done done) {
    auto token = std::make_shared<Done>(std::move(done));
    token_ = token;
    std::weak_ptr<Done> weak = token;
    eng::App::Get().http.Get(
        base_ + kAdvertPath, Query(unit, size, request), [this, weak](const eng::HttpResponse& response) {
            // Keeps the handler alive until it returns, even if it starts a new fetch and so
            // replaces token_. A successful lock also means that this fetcher, used below, still
            // exists.
            std::shared_ptr<Done> live = weak.lock();
            if (!live) return;
            std::optional<HouseAdvert> advert = Answered(response) ? ParseAnswer(response.body) : std::nullopt;
            if (!advert) {
                Done finish = *live;
                finish(std::nullopt);
                return;
            }
            FetchPicture(std::move(*advert), live);
        });
}

void AdFetcher::FetchPicture(HouseAdvert advert, const std::shared_ptr<Done>& done) {
    std::weak_ptr<Done> weak = done;
    // Built before the lambda takes advert over, since the move may empty picturePath.
    const std::string url = base_ + advert.picturePath;
    eng::App::Get().http.Get(url, {}, [weak, advert = std::move(advert)](const eng::HttpResponse& response) mutable {
        std::shared_ptr<Done> live = weak.lock();
        if (!live) return;
        if (Answered(response))
            advert.picture = eng::Sprite::FromPng(response.body, advert.picturePath, kMaxPicturePixels);
        Done finish = *live;
        // ParseAnswer leaves the picture null, so it is still null here after a failed request or
        // a refused picture.
        if (!advert.picture) {
            finish(std::nullopt);
            return;
        }
        finish(std::move(advert));
    });
}
