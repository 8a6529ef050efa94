/*
 * Tests the house adverts at three levels: the inventory that loads a folder, the endpoint that
 * answers requests from it, and the server process over HTTP. The fixture writes a manifest and
 * tiny pictures into a scratch folder, which tests load as it is or after spoiling one thing. The
 * random draw is passed in as a number or a function, so each choice is predictable. The last test
 * uses the shipped folder instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AdInventory.h"
#include "AdvertEndpoint.h"
#include "support/HttpClient.h"
#include "support/ScratchDir.h"
#include "support/ServerProcess.h"

namespace {

using fuwarin::server::AdInventory;
using fuwarin::server::AdvertEndpoint;
using fuwarin::server::HttpRequest;
using fuwarin::server::HttpResponse;

const std::string kBannerUnit = "fuwarin-ads-2718281828459045/1000000001";
const std::string kInterstitialUnit = "fuwarin-ads-2718281828459045/1000000002";

// The head of a PNG of the given size: all the inventory reads of a picture.
std::string PngHead(int width, int height) {
    // The length is given because the text holds zero bytes, at which a plain literal would be cut
    // off. The 16 bytes are the 8-byte signature, the chunk length 13 and the chunk name.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (int value : {width, height}) {
        // PNG numbers are big-endian: 1242 is written as 00 00 04 DA and 180 as 00 00 00 B4.
        for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((value >> shift) & 0xff);
    }
    // These five bytes complete the 13 of the header: 8 bits a channel, colour with alpha, then
    // three zero method fields. No checksum or pixels follow.
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

void Write(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps the picture bytes unchanged on every platform. The stream is a temporary,
    // so the file is closed and complete when this returns.
    std::ofstream(path, std::ios::binary) << text;
}

// A folder of three banners (two in Japanese, one for both languages) and one interstitial.
const std::string kManifest = R"({
  "units": [{"id": ")" + kBannerUnit +
                              R"(", "kind": "banner"},
            {"id": ")" + kInterstitialUnit +
                              R"(", "kind": "interstitial"},
            {"id": "fuwarin-ads-1/9", "kind": "interstitial"}],
  "adverts": [
    {"picture": "a.png", "link": "https://fuwarin.example/a", "kind": "banner", "language": "ja", "weight": 1},
    {"picture": "b.png", "link": "https://fuwarin.example/b", "kind": "banner", "language": "ja", "weight": 3},
    {"picture": "c.png", "link": "https://fuwarin.example/c", "kind": "banner"},
    {"picture": "d.png", "link": "https://fuwarin.example/d", "kind": "interstitial", "language": "en"}
  ]})";

// Gives each test a fresh folder with a valid manifest and four pictures of 1242 by 180, so a test
// may spoil its files without touching another's.
class AdvertFolder : public testing::Test {
protected:
    void SetUp() override {
        Write(dir.Path() / "manifest.json", kManifest);
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) Write(dir.Path() / name, PngHead(1242, 180));
    }
    AdInventory Load() { return AdInventory::Load(dir.Path().string()); }

    ScratchDir dir;
};

TEST_F(AdvertFolder, ChoosesByWeightAmongTheUnitsKindInItsLanguage) {
    const AdInventory inventory = Load();
    // Turns a null advert into "none", so that a missing choice compares like any other.
    auto chosen = [&](const std::string& unit, const std::string& language, double draw) {
        const AdInventory::Advert* advert = inventory.Choose(unit, language, draw);
        return advert ? advert->picture : std::string("none");
    };
    // Weights 1, 3 and 1 over five equal parts of the draw.
    EXPECT_EQ(chosen(kBannerUnit, "ja", 0.0), "a.png");
    // The weights add up to 5: 0.19 is 0.95 of that and falls in a.png's first part, 0.21 is 1.05
    // and falls in b.png's, which runs up to 4.
    EXPECT_EQ(chosen(kBannerUnit, "ja", 0.19), "a.png");
    EXPECT_EQ(chosen(kBannerUnit, "ja", 0.21), "b.png");
    EXPECT_EQ(chosen(kBannerUnit, "ja", 0.79), "b.png");
    EXPECT_EQ(chosen(kBannerUnit, "ja", 0.81), "c.png");
    EXPECT_EQ(chosen(kBannerUnit, "ja", 0.9999), "c.png");
    // Only c.png, which names no language, fits an English banner, so even a low draw gets it.
    EXPECT_EQ(chosen(kBannerUnit, "en", 0.1), "c.png");
    EXPECT_EQ(chosen(kInterstitialUnit, "en", 0.5), "d.png");
    // The one interstitial is English, and a Japanese request does not fall back to it.
    EXPECT_EQ(chosen(kInterstitialUnit, "ja", 0.5), "none");
    // This unit is not in the manifest, which lists fuwarin-ads-1/9 but not this one.
    EXPECT_EQ(chosen("fuwarin-ads-1/2", "ja", 0.5), "none");
    // A draw of 0 picks a.png, whose size comes from the PNG head and whose link comes from the
    // manifest.
    const AdInventory::Advert* advert = inventory.Choose(kBannerUnit, "ja", 0);
    EXPECT_EQ(advert->width, 1242);
    EXPECT_EQ(advert->height, 180);
    EXPECT_EQ(advert->link, "https://fuwarin.example/a");
    EXPECT_EQ(inventory.Picture("b.png")->substr(1, 3), "PNG");
    // The manifest lies in the same folder but is not a picture, so it must not be handed out.
    EXPECT_EQ(inventory.Picture("manifest.json"), nullptr);
}

// Each case makes one change to a good manifest and expects an error that names the field or file
// at fault.
TEST_F(AdvertFolder, RefusesAFolderItCannotServeAsItIs) {
    struct Case {
        std::string from, to;  // a change to the manifest
        std::string says;
    };
    const Case cases[] = {
        {R"("kind": "banner"})", R"("kind": "popup"})", "\"kind\""},
        {R"("weight": 3)", R"("weight": 0)", "\"weight\""},
        {R"("weight": 3)", R"("weight": "3")", "\"weight\""},
        {R"("weight": 3)", R"("weight": 1000001)", "\"weight\""},
        {R"("picture": "a.png")", R"("picture": "../a.png")", "\"picture\""},
        {R"("picture": "a.png")", R"("picture": "a.gif")", "\"picture\""},
        {R"("picture": "a.png")", R"("picture": "missing.png")", "missing.png"},
        {R"("link": "https://fuwarin.example/a")", R"("link": "file:///etc/passwd")", "\"link\""},
        {R"("language": "en")", R"("language": "fr")", "\"language\""},
        {R"("units")", R"("unit")", "\"units\""},
        {"{", "[", "not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string manifest = kManifest;
        // Only the first match is changed, so the "popup" case hits the banner unit and not an
        // advert. A text that is missing from the manifest makes replace throw outside the try,
        // which fails the test.
        manifest.replace(manifest.find(c.from), c.from.size(), c.to);
        Write(dir.Path() / "manifest.json", manifest);
        try {
            Load();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.to;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
    // The good manifest is put back first, so that only the bad picture can cause the next
    // refusal.
    Write(dir.Path() / "manifest.json", kManifest);
    // The name still ends in .png, so this refusal must come from the content.
    Write(dir.Path() / "c.png", "GIF89a not a picture at all");
    EXPECT_THROW(Load(), std::runtime_error);
    std::filesystem::remove(dir.Path() / "manifest.json");
    EXPECT_THROW(Load(), std::runtime_error);
}

// A request with the text its views point into.
struct Request {
    std::string method = "GET";
    std::string path;
    std::string query;

    // The result points into this object's strings, so the object must outlive it. A temporary, as
    // in Get(...).View(), lives until the whole call to Handle is over.
    HttpRequest View() const {
        HttpRequest request;
        request.method = method;
        request.path = path;
        request.query = query;
        return request;
    }
};

Request Get(const std::string& path, const std::string& query = "") { return {"GET", path, query}; }

// Gives the first value under exactly this name, or an empty string, so a missing header fails the
// comparison with the expected text.
std::string Header(const HttpResponse& response, const std::string& name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name) return value;
    }
    return "";
}

TEST_F(AdvertFolder, AnswersAUnitWithOneAdvertAndServesItsPicture) {
    const AdInventory inventory = Load();
    // With the draw fixed at 0.5, or 2.5 of the total weight 5, a Japanese banner request gets
    // b.png.
    const AdvertEndpoint endpoint(inventory, [] { return 0.5; });
    // The slash of the unit id is sent as %2F, so the endpoint has to decode it before the lookup.
    const std::string unit = "unit=fuwarin-ads-2718281828459045%2F1000000001";
    // The request asks for 138 by 20, while the answer gives the picture's own size, nine times as
    // large each way.
    const HttpResponse advert =
        endpoint.Handle(Get("/fuwarin-ads/v1/advert", unit + "&w=138&h=20&lang=ja&version=0.1.0").View());
    EXPECT_EQ(advert.status, 200);
    EXPECT_EQ(
        advert.body,
        R"({"picture":"/fuwarin-ads/v1/pictures/b.png","link":"https://fuwarin.example/b","width":1242,"height":180})");
    // An advert answer must not be cached, or the next request would repeat the same draw. The
    // picture itself may be kept for a day, 86400 seconds.
    EXPECT_EQ(Header(advert, "Cache-Control"), "no-store");

    const HttpResponse picture = endpoint.Handle(Get("/fuwarin-ads/v1/pictures/b.png").View());
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.contentType, "image/png");
    EXPECT_EQ(picture.Body(), PngHead(1242, 180));
    EXPECT_EQ(Header(picture, "Cache-Control"), "public, max-age=86400");

    struct Refused {
        Request request;
        int status;
    };
    // The query is complete and valid, so the method alone can cause the 405.
    Request post = Get("/fuwarin-ads/v1/advert", unit + "&w=138&h=20&lang=ja");
    post.method = "POST";
    // Well-formed requests that find nothing get 404, such as the interstitial unit in Japanese.
    // Missing, zero, non-numeric or overlong values get 400, and so does a broken escape in a
    // second unit after a good one.
    const Refused refused[] = {
        {Get("/fuwarin-ads/v1/advert", "unit=fuwarin-ads-1%2F2&w=138&h=20&lang=ja"), 404},
        {Get("/fuwarin-ads/v1/advert", "unit=fuwarin-ads-2718281828459045%2F1000000002&w=138&h=20&lang=ja"), 404},
        {Get("/fuwarin-ads/v1/advert", unit + "&w=138&lang=ja"), 400},
        {Get("/fuwarin-ads/v1/advert", unit + "&w=0&h=20&lang=ja"), 400},
        {Get("/fuwarin-ads/v1/advert", unit + "&w=138&h=x&lang=ja"), 400},
        {Get("/fuwarin-ads/v1/advert", unit + "&w=138&h=20&lang=japanese"), 400},
        {Get("/fuwarin-ads/v1/advert", "unit=" + std::string(65, '1') + "&w=138&h=20&lang=ja"), 400},
        {Get("/fuwarin-ads/v1/advert", unit + "&w=138&h=20&lang=ja&unit=%ZZ"), 400},
        {Get("/fuwarin-ads/v1/pictures/missing.png"), 404},
        {Get("/fuwarin-ads/v1/pictures/../manifest.json"), 404},
        {Get("/fuwarin-ads/v1/pictures/manifest.json"), 404},
        {Get("/fuwarin-ads/v2/advert", unit + "&w=138&h=20&lang=ja"), 404},
        {post, 405},
    };
    for (const Refused& r : refused) {
        const HttpResponse response = endpoint.Handle(r.request.View());
        EXPECT_EQ(response.status, r.status) << r.request.method << " " << r.request.path << "?" << r.request.query;
        EXPECT_EQ(response.contentType, "application/json; charset=utf-8");
    }
    // A 405 answer has to name the method that is allowed.
    EXPECT_EQ(Header(endpoint.Handle(post.View()), "Allow"), "GET");
}

// The shipped folder, over the wire: what ./play with a local server shows.
TEST(AdvertService, ServesTheShippedHouseAdvertsAndNoneWithoutAFolder) {
    ScratchDir dir;
    ServerProcess::Options options;
    options.tls = false;
    options.extraArgs = {"--ads-dir", FUWARIN_ADS_DIR};
    ServerProcess server(dir.Path().string(), options);
    HttpClient client(server.BaseUrl());
    // The shipped folder must have an advert for both units in both languages, or the status check
    // below fails.
    for (const std::string& unit : {kBannerUnit, kInterstitialUnit}) {
        for (const std::string language : {"ja", "en"}) {
            const HttpResult advert =
                client.Get("/fuwarin-ads/v1/advert",
                           {{"unit", unit}, {"w", "138"}, {"h", "20"}, {"lang", language}, {"version", "0.1.0"}});
            ASSERT_EQ(advert.status, 200) << advert.body;
            const std::string key = "\"picture\":\"/fuwarin-ads/v1/pictures/";
            const size_t at = advert.body.find(key);
            ASSERT_NE(at, std::string::npos) << advert.body;
            // The path starts 11 characters into the match, after "picture":" with its quotes and
            // colon, and ends before the next quote past the key.
            const std::string path = advert.body.substr(at + 11, advert.body.find('"', at + key.size()) - at - 11);
            // Shipped picture names end in their language, which shows that the answer followed
            // the lang parameter.
            EXPECT_NE(path.find("_" + language + ".png"), std::string::npos) << path;
            const HttpResult picture = client.Get(path);
            EXPECT_EQ(picture.status, 200);
            EXPECT_EQ(picture.body.substr(1, 3), "PNG");
        }
    }
    EXPECT_EQ(
        client.Get("/fuwarin-ads/v1/advert", {{"unit", "fuwarin-ads-1/2"}, {"w", "1"}, {"h", "1"}, {"lang", "ja"}})
            .status,
        404);

    ScratchDir bare;
    ServerProcess::Options plain;
    plain.tls = false;
    // Started without --ads-dir, the server must answer 404 even for a unit that the shipped
    // folder serves.
    ServerProcess without(bare.Path().string(), plain);
    HttpClient other(without.BaseUrl());
    EXPECT_EQ(
        other.Get("/fuwarin-ads/v1/advert", {{"unit", kBannerUnit}, {"w", "1"}, {"h", "1"}, {"lang", "ja"}}).status,
        404);

    // Valid JSON without any units: the server must exit with code 1 at start-up instead of
    // running without adverts.
    Write(bare.Path() / "manifest.json", "{}");
    // The database gets a name of its own because the server started above is still running in the
    // same folder.
    const ServerProcess::Exit refused = ServerProcess::RunToExit(
        {"--listen", "127.0.0.1:0", "--db", bare.File("other.db"), "--ads-dir", bare.Path().string()});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.output.find("advert folder"), std::string::npos) << refused.output;
}

}  // namespace
