// The widget that waits for the first win hides itself each time it is shown until then.
#include "match/hide_on_first_play.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/engine.h"
#include "engine/node.h"
#include "fakes/fake_preferences.h"

namespace glim {
namespace {

TEST(HideOnFirstPlay, TheWidgetShowsOnlyOnceThePlayerHasWon) {
    struct Case {
        const char* name;
        std::optional<bool> firstWin;
        bool shown;
    };
    const Case cases[] = {
        {"new player: nothing stored", std::nullopt, false},
        {"before the first win", true, false},
        {"after it", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine engine;
        plat::FakePreferences prefs;
        if (c.firstWin) prefs.SetBool("FIRST_WIN", *c.firstWin);
        eng::Node* widget = engine.sceneRoot()->CreateChild("widget");
        widget->AddComponent<HideOnFirstPlay>(&prefs);
        engine.RunFrames(1);
        EXPECT_EQ(widget->activeSelf(), c.shown);
        // Shown again after the first win, it stays.
        prefs.SetBool("FIRST_WIN", false);
        widget->SetActive(true);
        engine.RunFrames(1);
        EXPECT_TRUE(widget->activeSelf());
    }
}

}  // namespace
}  // namespace glim
