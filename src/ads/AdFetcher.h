#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdRequest.h"
#include "ads/AdSize.h"
#include "ads/AdUnitId.h"
#include "ads/HouseAdvert.h"
#include "engine/Http.h"

// Fetches one advert of a unit from our advert service over the game's HTTP client: first what
// the service chose (picture, link, size), then its picture, decoded. The handler runs on the
// frame thread with the advert, or with nothing when any step failed.
class AdFetcher {
public:
    using Done = std::function<void(std::optional<HouseAdvert>)>;

    static constexpr const char* kAdvertPath = "/fuwarin-ads/v1/advert";
    static constexpr const char* kPicturePath = "/fuwarin-ads/v1/pictures/";
    // Larger pictures are refused rather than decoded.
    static constexpr size_t kMaxPicturePixels = 2048 * 2048;

    explicit AdFetcher(std::string baseAddress) : base_(std::move(baseAddress)) {}

    // Starts a fetch; a fetch still under way is dropped without calling its handler.
    void Fetch(const AdUnitId& unit, AdSize size, const AdRequest& request, Done done);
    void Cancel() { token_.reset(); }

    // The query of an advert request: the unit, the size, the language and the version only.
    static eng::HttpFields Query(const AdUnitId& unit, AdSize size, const AdRequest& request);
    // The advert an answer describes, without its picture; nothing if it has not our form.
    static std::optional<HouseAdvert> ParseAnswer(const std::string& body);

private:
    void FetchPicture(HouseAdvert advert, const std::shared_ptr<Done>& done);

    std::string base_;
    // The fetch under way; its answers are dropped once this is replaced or reset.
    std::shared_ptr<Done> token_;
};
