#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AttributeMark.h"
#include "app/AttributeMarkImage.h"
#include "engine/Sprite.h"
#include "support/TestApp.h"

namespace {

// The pixels a mark covers, as a silhouette stretched over its own bounds on a fixed grid:
// what is left of it for a player who sees no colour, whatever its size.
constexpr int kGrid = 32;

std::vector<bool> Silhouette(TestApp& app, int attribute) {
    auto sprite = app.app().resources.LoadSprite(AttributeMark::PicturePath(attribute));
    EXPECT_TRUE(sprite) << attribute;
    if (!sprite) return std::vector<bool>(kGrid * kGrid);
    auto covered = [&](int x, int y) { return sprite->PixelAt(x, y).a > 0.5f; };
    int left = sprite->Width(), top = sprite->Height(), right = -1, bottom = -1;
    for (int y = 0; y < sprite->Height(); ++y) {
        for (int x = 0; x < sprite->Width(); ++x) {
            if (!covered(x, y)) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    std::vector<bool> grid;
    for (int gy = 0; gy < kGrid; ++gy) {
        for (int gx = 0; gx < kGrid; ++gx) {
            grid.push_back(
                covered(left + (right - left) * (gx + 0.5f) / kGrid, top + (bottom - top) * (gy + 0.5f) / kGrid));
        }
    }
    return grid;
}

TEST(AttributeMarkTest, EveryAttributeHasAShapeOfItsOwn) {
    TestApp app;
    std::vector<std::vector<bool>> shapes;
    for (int a = 0; a < AttributeMark::kAttributes; ++a) shapes.push_back(Silhouette(app, a));
    for (int a = 0; a < AttributeMark::kAttributes; ++a) {
        for (int b = a + 1; b < AttributeMark::kAttributes; ++b) {
            int both = 0, either = 0;
            for (size_t i = 0; i < shapes[a].size(); ++i) {
                both += shapes[a][i] && shapes[b][i];
                either += shapes[a][i] || shapes[b][i];
            }
            // A circle against its square still differs in a fifth of the square: shapes that overlap
            // more would read as one at battle size.
            EXPECT_LT(static_cast<double>(both) / either, 0.85) << a << " and " << b;
        }
    }
    EXPECT_EQ(AttributeMark::PicturePath(-1), "");
    EXPECT_EQ(AttributeMark::PicturePath(AttributeMark::kAttributes), "");
}

TEST(AttributeMarkTest, OffUntilTurnedOnAndRememberedByTheNextLaunch) {
    const auto dir = std::filesystem::temp_directory_path() / ("fuwarin-marks-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    TestApp::Options options;
    options.prefsPath = (dir / "prefs.db").string();
    {
        TestApp first(options);
        first.Frames(1);
        EXPECT_FALSE(AttributeMark::Shown());
        // Off is the default and writes nothing, so a player who never turns it on keeps the store as it was.
        EXPECT_EQ(first.Stored(AttributeMark::kPrefsKey), "");
        AttributeMark::SetShown(true);
        EXPECT_TRUE(AttributeMark::Shown());
        EXPECT_EQ(first.Stored(AttributeMark::kPrefsKey), "1");
    }
    {
        TestApp second(options);
        second.Frames(1);
        EXPECT_TRUE(AttributeMark::Shown());
        AttributeMark::SetShown(false);
    }
    TestApp third(options);
    third.Frames(1);
    EXPECT_FALSE(AttributeMark::Shown());
    std::filesystem::remove_all(dir);
}

TEST(AttributeMarkTest, ACardsMarkDrawsOnlyWhileShownAndOnlyForAnAttribute) {
    TestApp app;
    auto* mark = AttributeMarkImage::Attach(&app.root(), 56, {});
    mark->SetAttribute(2);
    app.Frames(1);
    EXPECT_EQ(mark->alpha, 0);
    AttributeMark::SetShown(true);
    app.Frames(1);
    EXPECT_EQ(mark->alpha, 1);
    mark->SetAttribute(-1);
    app.Frames(1);
    EXPECT_EQ(mark->alpha, 0);
    EXPECT_FALSE(mark->raycastTarget);
}

}  // namespace
