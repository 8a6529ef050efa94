#pragma once

#include <functional>
#include <string_view>

#include "AdInventory.h"
#include "HttpExchange.h"

namespace fuwarin::server {

// Our advert service, under a path of its own: a unit id answered with one advert of the
// inventory, and the adverts' pictures.
//   GET /fuwarin-ads/v1/advert?unit=ID&w=W&h=H&lang=ja|en&version=V
//       → {"picture": "/fuwarin-ads/v1/pictures/NAME", "link", "width", "height"}; 404 for an
//         unknown unit or one with nothing to show
//   GET /fuwarin-ads/v1/pictures/NAME → the PNG, cacheable for a day
// Requests carry no player or device identity, and nothing of them is stored.
class AdvertEndpoint {
public:
    static constexpr std::string_view kPrefix = "/fuwarin-ads/";
    static constexpr std::string_view kAdvertPath = "/fuwarin-ads/v1/advert";
    static constexpr std::string_view kPicturePath = "/fuwarin-ads/v1/pictures/";

    // A number in [0, 1) for each choice.
    using Draw = std::function<double()>;

    AdvertEndpoint(const AdInventory& inventory, Draw draw);

    static bool Owns(std::string_view path) { return path.starts_with(kPrefix); }
    HttpResponse Handle(const HttpRequest& request) const;

private:
    HttpResponse ServeAdvert(const HttpRequest& request) const;
    HttpResponse ServePicture(std::string_view name) const;

    const AdInventory& inventory_;
    Draw draw_;
};

}  // namespace fuwarin::server
