/*
 * Copies the shipped assets into a scratch directory, checks that the untouched copy yields no
 * faults, then spoils three files and expects one fault for each of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/MediaChecker.h"
#include "engine/Resources.h"
#include "engine/ScratchDir.h"

namespace fs = std::filesystem;

// Every picture and clip the shipped data names is there and decodes; one missing, one cut
// short and one that is no sound at all are each named with the data that names them.
TEST(MediaCheckerTest, NamesEveryMissingOrBrokenPictureAndClip) {
    ScratchDir dir;
    fs::copy(FUWARIN_ASSETS_DIR, dir.Path(), fs::copy_options::recursive);
    const eng::Resources resources(dir.Path().string());
    EXPECT_TRUE(MediaChecker(resources).Run().empty());

    fs::remove(dir.File("CharacterImage/chara_000.png"));
    const std::string background = dir.File("Background/map1.png");
    const std::string png = ReadFile(background);
    // The first half keeps the start of the PNG, so the file is present and begins as a picture,
    // but its data ends early.
    WriteFile(background, png.substr(0, png.size() / 2));
    std::string clip;
    for (const auto& entry : fs::recursive_directory_iterator(dir.File("Sound"))) {
        // Directory order is unspecified, so whichever .ogg comes first is taken and its path kept
        // for the check below.
        if (entry.path().extension() == ".ogg" && clip.empty()) clip = entry.path().string();
    }
    ASSERT_FALSE(clip.empty());
    WriteFile(clip, "OggS but nothing after it");

    const auto faults = MediaChecker(resources).Run();
    const auto has = [&](const std::string& file, const std::string& part) {
        for (const auto& fault : faults) {
            if (fault.file.find(file) != std::string::npos && fault.message.find(part) != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has("CharacterImage/chara_000", "the picture is missing (named by Table/kalvento - character_table"));
    EXPECT_TRUE(has("Background/map1", "the picture does not decode (named by Layout/maps"));
    // The fault is looked up by the clip's path relative to the asset root, without its extension.
    const std::string clipName = fs::relative(fs::path(clip).replace_extension(), dir.Path()).string();
    EXPECT_TRUE(has(clipName, "the sound clip does not decode (named by Layout/sounds")) << clipName;
    // The count catches extra faults, which the searches above would let pass.
    EXPECT_EQ(faults.size(), 3u);
}
