/*
 * Turns resource paths without extensions into files under the root and loads them. Text, sprites
 * and clips all go through Locate, whose empty result becomes an absent value. Sprites and clips
 * are then shared through maps keyed by the requested path, while text is read afresh on each
 * call.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Audio.h"
#include "engine/Sprite.h"

namespace eng {

namespace fs = std::filesystem;

Resources::Resources(std::string root) : root_(std::move(root)) {}

std::string Resources::Locate(const std::string& path, std::initializer_list<const char*> extensions) const {
    // Resource paths never climb out of the assets folder.
    if (path.find("..") != std::string::npos) return {};
    // The first match wins: with both a.csv and a.txt present, Text reads a.csv.
    for (const char* ext : extensions) {
        fs::path file = fs::path(root_) / (path + ext);
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file.string();
    }
    return {};
}

std::optional<std::string> Resources::Text(const std::string& path) const {
    // The final empty extension accepts a path that already carries its own.
    std::string file = Locate(path, {".csv", ".txt", ".json", ""});
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    std::string file = Locate(path, {".png"});
    if (file.empty()) return nullptr;
    auto sprite = Sprite::Load(file, path);
    // Only successes are cached, so a sprite that failed to load is tried again on the next call.
    if (sprite) sprites_[path] = sprite;
    return sprite;
}

std::vector<std::shared_ptr<Sprite>> Resources::AllSprites(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::path dir = fs::path(root_) / folder;
    if (folder.find("..") != std::string::npos || !fs::is_directory(dir, ec)) return {};
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // LoadSprite appends .png itself, so only the stem is kept: hero.png becomes hero.
        if (entry.is_regular_file() && entry.path().extension() == ".png") names.push_back(entry.path().stem().string());
    }
    // Directory iteration has no specified order, so sorting keeps the result stable.
    std::sort(names.begin(), names.end());
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const auto& name : names) {
        if (auto sprite = LoadSprite(folder + "/" + name)) sprites.push_back(std::move(sprite));
    }
    return sprites;
}

std::shared_ptr<AudioClip> Resources::LoadClip(const std::string& path, Audio& audio) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::string file = Locate(path, {".ogg", ".wav"});
    if (file.empty()) return nullptr;
    auto clip = audio.LoadClip(file);
    if (clip) clips_[path] = clip;
    return clip;
}

}  // namespace eng
