/*
 * Loads the advert folder into memory, checking everything on the way, and then answers lookups
 * from it. Load reads the manifest, then its units, then its adverts with their pictures, and the
 * first fault ends it with an exception, so no half-filled inventory is returned. Choose goes from
 * a unit to its kind, filters the adverts by kind and language and draws one by weight. Picture
 * finds the bytes under the file name that the chosen advert carries.
 */
#include "AdInventory.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace fuwarin::server {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

[[noreturn]] void Fault(const std::string& message) { throw std::runtime_error("advert folder: " + message); }

// Compares the size before reading, so an oversized file is not brought into memory. The last
// check is on the input stream, so an empty file passes as an empty string and is left for the
// caller to refuse.
std::string ReadFile(const fs::path& path, std::size_t maxBytes) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) Fault("cannot read " + path.string());
    if (size > maxBytes) Fault(path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) Fault("cannot read " + path.string());
    return bytes.str();
}

// A picture's file name: one plain name ending in .png, so it is also a safe path on the wire.
bool IsPictureName(const std::string& name) {
    // ".png" alone has 4 bytes, so 5 is the shortest name with something before the ending, as in
    // "a.png". With no slash allowed and no leading dot, a name cannot point outside the folder.
    if (name.size() < 5 || name.size() > 96 || !name.ends_with(".png") || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

// The width and height of a PNG from its header chunk; zero when the bytes are not a PNG.
std::pair<int, int> PngSize(const std::string& bytes) {
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, "IHDR" at 12, width
    // at 16 and height at 20.
    if (bytes.size() < 24 ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }) ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    // PNG numbers have the highest byte first: 00 00 01 40 gives 1 * 256 + 64 = 320. Without the
    // cast a byte from 128 up could be negative and spoil the bits above it.
    auto number = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const std::uint32_t width = number(16), height = number(20);
    // A side over 4096 also counts as no size, so Load refuses such a picture with the same
    // message as a file that is not a PNG.
    if (width == 0 || height == 0 || width > 4096 || height > 4096) return {0, 0};
    return {static_cast<int>(width), static_cast<int>(height)};
}

// A missing "kind" arrives as JSON null, equals neither word and ends in the fault.
AdInventory::Kind KindOf(const json& value, const std::string& where) {
    if (value == "banner") return AdInventory::Kind::Banner;
    if (value == "interstitial") return AdInventory::Kind::Interstitial;
    Fault(where + ": \"kind\" must be \"banner\" or \"interstitial\"");
}

// `required` excuses an absent key alone; a value that is there but is not a string is a fault
// either way.
std::string TextAt(const json& object, const char* key, const std::string& where, bool required = true) {
    auto it = object.find(key);
    if (it == object.end() && !required) return {};
    if (it == object.end() || !it->is_string()) Fault(where + ": \"" + key + "\" must be a string");
    return it->get<std::string>();
}

}  // namespace

AdInventory AdInventory::Load(const std::string& folder) {
    const fs::path dir(folder);
    // The last argument turns off parse exceptions: broken JSON gives a discarded value, which is
    // not an object and so fails the next check.
    const json manifest = json::parse(ReadFile(dir / "manifest.json", kMaxManifestBytes), nullptr, false);
    if (!manifest.is_object()) Fault("manifest.json is not a JSON object");
    // value() returns a copy, which the const reference keeps alive until the end of the function.
    // A missing key gives null, which the array check refuses.
    const json& units = manifest.value("units", json());
    const json& adverts = manifest.value("adverts", json());
    if (!units.is_array() || !adverts.is_array()) Fault("manifest.json needs the arrays \"units\" and \"adverts\"");
    if (units.size() > kMaxUnits) Fault("more than " + std::to_string(kMaxUnits) + " units");
    if (adverts.size() > kMaxAdverts) Fault("more than " + std::to_string(kMaxAdverts) + " adverts");

    AdInventory inventory;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::string where = "unit " + std::to_string(i);
        if (!units[i].is_object()) Fault(where + " is not an object");
        const std::string id = TextAt(units[i], "id", where);
        if (id.empty() || id.size() > 64) Fault(where + ": \"id\" must have 1 to 64 bytes");
        // If an id is listed twice, the later kind replaces the earlier one.
        inventory.units_[id] = KindOf(units[i].value("kind", json()), where);
    }
    for (std::size_t i = 0; i < adverts.size(); ++i) {
        const std::string where = "advert " + std::to_string(i);
        const json& entry = adverts[i];
        if (!entry.is_object()) Fault(where + " is not an object");
        Advert advert;
        advert.picture = TextAt(entry, "picture", where);
        if (!IsPictureName(advert.picture)) Fault(where + ": \"picture\" must be a plain .png file name");
        advert.link = TextAt(entry, "link", where);
        if (!advert.link.starts_with("https://") && !advert.link.starts_with("http://")) {
            Fault(where + ": \"link\" must be an http(s) address");
        }
        advert.kind = KindOf(entry.value("kind", json()), where);
        advert.language = TextAt(entry, "language", where, false);
        if (!advert.language.empty() && advert.language != "ja" && advert.language != "en") {
            Fault(where + ": \"language\" must be \"ja\" or \"en\" when given");
        }
        const json& weight = entry.value("weight", json(1));
        // Compared as long long before it is narrowed, so that 4294967297 cannot shrink to 1 as an
        // int and pass.
        if (!weight.is_number_integer() || weight.get<long long>() < 1 || weight.get<long long>() > kMaxWeight) {
            Fault(where + ": \"weight\" must be a whole number from 1 to " + std::to_string(kMaxWeight));
        }
        advert.weight = weight.get<int>();
        // Adverts that name the same picture share one copy, read from disk the first time.
        if (!inventory.pictures_.count(advert.picture)) {
            inventory.pictures_[advert.picture] =
                std::make_shared<const std::string>(ReadFile(dir / advert.picture, kMaxPictureBytes));
        }
        std::tie(advert.width, advert.height) = PngSize(*inventory.pictures_[advert.picture]);
        if (advert.width == 0) Fault(where + ": " + advert.picture + " is not a PNG picture");
        inventory.adverts_.push_back(std::move(advert));
    }
    return inventory;
}

// The result points into adverts_, so it is valid as long as the inventory stays in place and
// unchanged.
const AdInventory::Advert* AdInventory::Choose(std::string_view unit, std::string_view language, double draw) const {
    auto found = units_.find(unit);
    if (found == units_.end()) return nullptr;
    std::vector<const Advert*> candidates;
    long long total = 0;
    for (const Advert& advert : adverts_) {
        if (advert.kind != found->second || (!advert.language.empty() && advert.language != language)) continue;
        candidates.push_back(&advert);
        total += advert.weight;
    }
    if (candidates.empty()) return nullptr;
    // Picks a point on a line where each candidate covers as many units as its weight. With
    // weights 1 and 3 the total is 4, and a draw of 0.5 gives point 2: not below 1, so 1 is taken
    // off, and the remaining 1 is below 3, which picks the second.
    long long point = static_cast<long long>(std::clamp(draw, 0.0, 1.0) * static_cast<double>(total));
    for (const Advert* advert : candidates) {
        if (point < advert->weight) return advert;
        point -= advert->weight;
    }
    // Reached when draw is 1.0: the point then equals the total and lies past every candidate.
    return candidates.back();
}

// Sharing ownership lets a caller go on sending the bytes without a copy. The map's std::less<>
// allows the search by string_view without building a string.
std::shared_ptr<const std::string> AdInventory::Picture(std::string_view name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

}  // namespace fuwarin::server
