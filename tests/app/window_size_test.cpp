// The window's size at start: the command line, then the size it was last closed at.
#include "app/window_size.h"

#include <gtest/gtest.h>

#include "fakes/fake_preferences.h"

namespace app {
namespace {

TEST(WindowSize, ScaleThenSizesThenTheLastWindowThenTheDefault) {
    struct Case {
        const char* what;
        std::optional<int> width, height;
        std::optional<float> scale;
        WindowSize stored;  // {0, 0}: none
        WindowSize want;
    };
    // The scale row expects 375 x 667, half of 750 x 1334: neither the given 500 x 800 nor the
    // stored 600 x 900 takes part. In the row with only a width, 500 comes from the options and
    // 900 from the preferences.
    const Case cases[] = {
        {"first start", {}, {}, {}, {0, 0}, kDefaultWindowSize},
        {"the last window", {}, {}, {}, {600, 900}, {600, 900}},
        {"a width given keeps the last height", 500, {}, {}, {600, 900}, {500, 900}},
        {"both given", 500, 800, {}, {600, 900}, {500, 800}},
        {"scale wins over everything", 500, 800, 0.5f, {600, 900}, {375, 667}},
        {"a stored size no window can have", {}, {}, {}, {20, 100000}, kDefaultWindowSize},
    };
    for (const Case& c : cases) {
        plat::FakePreferences prefs;
        // For {0, 0} the keys stay unwritten, so a first start is tested with absent values, not
        // with stored zeros.
        if (c.stored.width != 0) {
            prefs.SetInt(kWindowWidthKey, c.stored.width);
            prefs.SetInt(kWindowHeightKey, c.stored.height);
        }
        AppOptions options;
        options.width = c.width;
        options.height = c.height;
        options.scale = c.scale;
        EXPECT_EQ(StartWindowSize(options, &prefs), c.want) << c.what;
    }
    EXPECT_EQ(StartWindowSize(AppOptions{}, nullptr), kDefaultWindowSize);
}

TEST(WindowSize, TheClosedWindowsSizeIsKeptForTheNextStart) {
    plat::FakePreferences prefs;
    RememberWindowSize(&prefs, {640, 1000});
    EXPECT_EQ(StartWindowSize(AppOptions{}, &prefs), (WindowSize{640, 1000}));
    RememberWindowSize(&prefs, {0, 0});  // a window gone before it had a size
    // The zero size must not have replaced 640 x 1000.
    EXPECT_EQ(StartWindowSize(AppOptions{}, &prefs), (WindowSize{640, 1000}));
    // Passes by returning: without preferences there is nowhere to keep the size.
    RememberWindowSize(nullptr, {700, 700});
}

}  // namespace
}  // namespace app
