/*
 * Collects the picture names from the tables and the layout data and the clip names from the
 * sounds list, then loads each through the app's resources. Sets drop the repeats, so a shared
 * asset is loaded once per run. The TestApp has to exist first, because the collecting reads
 * through the running app.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "data/CharacterTable.h"
#include "data/LayoutData.h"
#include "data/StageGiftTable.h"
#include "data/StoryTable.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "support/TestApp.h"

namespace {

// Every picture name the tables and the layout data hand to the game, as the game spells it.
std::set<std::string> NamedPictures() {
    std::set<std::string> names;
    CharacterTable characters;
    characters.Load();
    for (const auto& row : characters.All()) names.insert("CharacterImage/" + row->ImagePass);
    StageGiftTable gifts;
    gifts.Load();
    for (const auto& row : gifts.All()) {
        // ImagePass is taken as a picture name only in rows of this kind; the others are left out.
        if (row->RewardSyurui == 2) names.insert(row->ImagePass);
    }
    StoryTable story;
    story.Load();
    for (const auto& row : story.All()) {
        for (const std::string* path : {&row->EnemyImage0, &row->EnemyImage1, &row->MyImage0}) {
            // Both "none" and an empty field mean that the row names no picture.
            if (*path != "none" && !path->empty()) names.insert(*path);
        }
    }
    const LayoutData& layout = LayoutData::Get();
    for (const MapSet& map : layout.mapSetList) {
        names.insert(map.mapBG);
        names.insert(map.stageFrame);
    }
    names.insert(layout.mugenBG);
    return names;
}

std::set<std::string> NamedClips() {
    auto text = eng::App::Get().resources.Text("Layout/sounds");
    EXPECT_TRUE(text);
    std::set<std::string> names;
    // Records a failure above but returns an empty set instead of parsing through a missing text.
    if (!text) return names;
    const nlohmann::json groups = nlohmann::json::parse(*text);
    for (const auto& [group, clips] : groups.items()) {
        for (const auto& clip : clips) {
            if (!clip.get<std::string>().empty()) names.insert(clip.get<std::string>());
        }
    }
    return names;
}

}  // namespace

TEST(Assets, EveryPictureAndClipTheDataNamesExistsAndLoads) {
    TestApp t;
    auto& resources = t.app().resources;
    const auto pictures = NamedPictures();
    // Guards against an empty pass: with tables that failed to load, the loop below would check
    // nothing and still succeed.
    EXPECT_GE(pictures.size(), 150u);
    for (const auto& name : pictures) {
        auto sprite = resources.LoadSprite(name);
        EXPECT_TRUE(sprite && sprite->Width() > 0 && sprite->Height() > 0) << name;
    }
    const auto clips = NamedClips();
    EXPECT_GE(clips.size(), 20u);
    for (const auto& name : clips) {
        auto clip = resources.LoadClip(name, t.app().GetAudio());
        EXPECT_TRUE(clip && clip->Length() > 0) << name;
    }
}
