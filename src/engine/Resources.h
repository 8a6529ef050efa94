#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Sprite;
class Audio;
class AudioClip;

// Application data under one folder, found by path without extension. Paths may hold spaces
// ("Table/kalvento - character_table"). A missing resource is reported as absent, never thrown.
class Resources {
public:
    explicit Resources(std::string root);

    const std::string& Root() const { return root_; }
    // The file a resource path names, trying the extensions in order; empty if none exists.
    std::string Locate(const std::string& path, std::initializer_list<const char*> extensions) const;

    // Text resources: .csv, .txt or .json. Not cached (tables are read once per scene).
    std::optional<std::string> Text(const std::string& path) const;
    // Sprites: .png, cached by path.
    std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    // Every sprite directly in a folder, in file-name order.
    std::vector<std::shared_ptr<Sprite>> AllSprites(const std::string& folder);
    // Sound clips: .ogg or .wav, cached by path. Needs the audio device to decode.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path, Audio& audio);

private:
    std::string root_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};

}  // namespace eng
