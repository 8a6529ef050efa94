#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fuwarin::server {

// The adverts the advert endpoints serve, read once at start from a folder: manifest.json names
// the units and the adverts (picture file, link, kind, weight, language), and the pictures lie
// beside it. Read-only after loading, so every worker thread may use it at once.
class AdInventory {
public:
    enum class Kind { Banner, Interstitial };

    struct Advert {
        std::string picture;  // file name in the folder, also its name on the wire
        std::string link;
        Kind kind = Kind::Banner;
        std::string language;  // "ja", "en", or empty for both
        int weight = 1;
        int width = 0;
        int height = 0;
    };

    // Limits of what a folder may hold, so a mistaken folder cannot fill the memory.
    static constexpr std::size_t kMaxAdverts = 256;
    static constexpr std::size_t kMaxUnits = 64;
    static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
    static constexpr std::size_t kMaxManifestBytes = 256 * 1024;
    static constexpr int kMaxWeight = 1000000;

    // No units and no adverts: every unit is unknown.
    AdInventory() = default;
    // Reads a folder; throws std::runtime_error naming the fault when it cannot be served as it is.
    static AdInventory Load(const std::string& folder);

    // One advert for a unit, drawn by weight among those of the unit's kind in the language (or
    // for both languages); null for an unknown unit or when there is none to give. `draw` is a
    // number in [0, 1).
    const Advert* Choose(std::string_view unit, std::string_view language, double draw) const;
    // The bytes of a picture by file name; null when there is no such picture.
    std::shared_ptr<const std::string> Picture(std::string_view name) const;

    std::size_t AdvertCount() const { return adverts_.size(); }

private:
    std::map<std::string, Kind, std::less<>> units_;
    std::vector<Advert> adverts_;
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> pictures_;
};

}  // namespace fuwarin::server
