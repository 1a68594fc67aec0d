// The profile and the avatar popup on a home screen over the real engine and their layouts; and
// which avatars unlock, by trophies or by advert, when the lists disagree in length.
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/screen_layout.h"
#include "menus/button_back.h"
#include "progression/avatar_popup.h"
#include "progression/avatar_unlocks.h"
#include "road_map_test_support.h"

namespace glim {
namespace {

using S = AvatarStatus;
using test::RoadmapHome;

// Each row goes through Compute, and both results are compared: one status per avatar, and the
// level of the next avatar to open. In the rows, an avatar is open when the scan reaches it by
// trophies or when its index is at most the advert index. With 7 trophies and advert index 2,
// levels 0 and 5 open by trophies, level 10 by advert, and 20 becomes the next level.
TEST(AvatarUnlocks, ByTrophiesAndByAdvert) {
    struct Case {
        const char* what;
        std::vector<int> levels;
        int pictures, trophies, byAdvert;
        std::vector<S> statuses;
        std::optional<int> next;
    };
    const std::vector<int> levels{0, 5, 10, 20};
    // The status list is as long as the shorter of levels and pictures. An empty next level means
    // that nothing is left to open, which also holds when there are no avatars at all.
    const Case cases[] = {
        {"7 trophies", levels, 4, 7, 0, {S::unlock, S::unlock, S::nextUnlock, S::lockavatar}, 10},
        {"avatar 2 by advert",
         levels,
         4,
         7,
         2,
         {S::unlock, S::unlock, S::unlock, S::nextUnlock},
         20},
        {"every level reached", levels, 4, 25, 0, {S::unlock, S::unlock, S::unlock, S::unlock}, {}},
        {"the first above the trophies", {3, 5}, 2, 0, -1, {S::nextUnlock, S::lockavatar}, 3},
        // The scan stops at the first level above the trophies, even when later ones are lower.
        {"levels out of order", {0, 9, 2}, 3, 4, 0, {S::unlock, S::nextUnlock, S::lockavatar}, 9},
        // Only avatars with both a picture and a level; a stored index beyond them is kept inside.
        {"fewer pictures", levels, 2, 7, 3, {S::unlock, S::unlock}, {}},
        {"fewer levels", {0, 5}, 4, 0, 0, {S::unlock, S::nextUnlock}, 5},
        {"advert index far out",
         levels,
         4,
         0,
         99,
         {S::unlock, S::unlock, S::unlock, S::unlock},
         {}},
        {"no avatars", {}, 31, 7, 0, {}, {}},
    };
    for (const Case& c : cases) {
        const AvatarUnlocks u =
            AvatarUnlocks::Compute(c.levels, c.pictures, c.trophies, c.byAdvert);
        EXPECT_EQ(u.statuses, c.statuses) << c.what;
        EXPECT_EQ(u.nextLevel, c.next) << c.what;
    }
    // A stored index is kept only from 0 to count - 1, so 3 of 4 stays while 4 and -1 fall back to
    // 0. A count of 0 also gives 0, which is then no valid index into the list.
    for (auto [stored, count, index] : {std::tuple{3, 4, 3}, {4, 4, 0}, {-1, 4, 0}, {0, 0, 0}}) {
        EXPECT_EQ(AvatarUnlocks::SelectedIndex(stored, count), index) << stored;
    }
}

TEST(ProfileScreen, ShowsTheStatsAndTakesATrimmedNameOrRefusesAnEmptyOne) {
    RoadmapHome home(
        {{"WIN_COUNTED", 7}, {"NUMBER_MATCH_PLAYED_COUNT", 12}, {"HIGHEST_SCORE", 4350}});
    HomeHooks::Get().showProfile();
    home.engine.RunFor(0.5);
    ASSERT_TRUE(home.Showing("playerInfoPanel"));
    EXPECT_EQ(home.TextOf("winsText"), "7");
    EXPECT_EQ(home.TextOf("totalText"), "12");
    EXPECT_EQ(home.TextOf("highestText"), "4350");
    EXPECT_EQ(home.TextOf("btnUpgradeLabel"), "Upgrade");
    EXPECT_TRUE(eng::ButtonOf(home.Node("btnUpgrade"))->interactable);
    EXPECT_FALSE(home.Showing("objVIP"));
    auto* field = home.Node("nameInputField")->GetComponent<eng::InputField>();
    EXPECT_EQ(field->text(), home.bed.gm.playerName);
    EXPECT_FALSE(field->interactable);  // opened by its pencil
    home.Shot("profile");

    // The name is kept here because a refused entry must leave both the game's name and the
    // field's text as they were.
    const std::string before = home.bed.gm.playerName;
    home.Tap("btnEditName");
    EXPECT_TRUE(field->interactable);
    // Blanks and a tab trim to nothing, so this counts as an empty name.
    field->SubmitText("  \t ");
    home.engine.RunFor(0.5);
    EXPECT_EQ(home.bed.gm.playerName, before);
    EXPECT_EQ(field->text(), before);
    EXPECT_TRUE(home.Showing("invalidNamePopup"));
    EXPECT_FALSE(home.profile->buttonBack->enabled());  // the notice takes the back key
    home.Tap("btnInvalidOk");
    home.engine.RunFor(0.5);
    EXPECT_FALSE(home.Showing("invalidNamePopup"));
    EXPECT_TRUE(home.profile->buttonBack->enabled());

    home.Tap("btnEditName");
    // Only the outer blanks go; the one between the words stays. The game state, the saved value
    // and the field must all end with the same trimmed name.
    field->SubmitText("  Lumi Star  ");
    EXPECT_EQ(home.bed.gm.playerName, "Lumi Star");
    EXPECT_EQ(home.bed.prefs().GetString("PLAYER_NAME"), "Lumi Star");
    EXPECT_EQ(field->text(), "Lumi Star");
    // At most 16 characters.
    home.Tap("btnEditName");
    // These are 21 letters, a to u; the cut after 16 leaves p as the last one.
    field->SubmitText("Abcdefghijklmnopqrstu");
    EXPECT_EQ(home.bed.prefs().GetString("PLAYER_NAME"), "Abcdefghijklmnop");

    HomeHooks::Get().showProfile = nullptr;
    home.profile->ClosePanel();
    home.engine.RunFor(0.5);
    EXPECT_FALSE(home.Showing("playerInfoPanel"));
}

TEST(ProfileScreen, AVipPlayerSeesUpgradedAndTheBadge) {
    // VIP is read from the saved FULL_VERSION value, set here before the profile is shown.
    RoadmapHome home({{"FULL_VERSION", 1}});
    home.profile->Show();
    home.engine.RunFor(0.5);
    EXPECT_EQ(home.TextOf("btnUpgradeLabel"), "Upgraded");
    EXPECT_FALSE(eng::ButtonOf(home.Node("btnUpgrade"))->interactable);
    EXPECT_TRUE(home.Showing("objVIP"));
}

TEST(AvatarPopupScreen, PicksUnlockedAvatarsAndUnlocksTheNextOneByAdvert) {
    // Built-in levels 0,0,7,7,10,10,...: at 7 trophies avatars 0-3 are open, 4 by advert.
    RoadmapHome home({{"WIN_COUNTED", 7}, {"AVATAR_ID", 1}});
    home.profile->Show();
    home.engine.RunFor(0.5);
    home.Tap("profileAvatar");
    home.engine.RunFor(0.5);
    ASSERT_TRUE(home.Showing("avatarPopup"));
    AvatarPopup* popup = home.profile->avatarPopup;
    EXPECT_EQ(popup->selected, 1);
    EXPECT_EQ(home.TextOf("avatarContent/description"), "Next avatar unlock at 10");
    // Avatars 4 and 5 both need 10 trophies, but only the first one above the player's 7 offers
    // the advert; the other shows the lock.
    EXPECT_TRUE(home.Showing("item4/imgWatchAd"));
    EXPECT_TRUE(home.Showing("item5/lockIcon"));
    EXPECT_FALSE(home.Showing("item5/imgWatchAd"));
    EXPECT_EQ(home.bed.fake.analytics.Count("ad_reward_prompt"), 1);
    home.Shot("avatars");

    // Picking an open avatar takes effect at the tap: the saved index, the game's current picture
    // and the profile behind the popup all change.
    home.Tap("item3");
    EXPECT_EQ(home.bed.prefs().GetInt("AVATAR_ID"), 3);
    EXPECT_EQ(home.bed.gm.playerAvatar, home.bed.gm.sampleAvatars[3]);
    EXPECT_EQ(home.Node("profileAvatar")->GetComponent<eng::Image>()->sprite,
              home.bed.gm.sampleAvatars[3]);
    // A locked one does nothing; the advert one without an advert shows its bubble.
    home.Tap("item6");
    EXPECT_EQ(home.bed.prefs().GetInt("AVATAR_ID"), 3);
    home.Tap("item4");
    home.engine.RunFor(0.3);
    EXPECT_TRUE(home.Showing("item4/toolTips"));
    // Without a finished advert no unlock is saved, and avatar 3 stays the chosen one.
    EXPECT_EQ(home.bed.prefs().GetInt("save_avatar_unlock"), 0);

    // Adverts start only now, so the same tap that showed the bubble above leads to a rewarded
    // advert.
    home.StartAdverts();
    home.Tap("item4");
    ASSERT_EQ(home.network.rewarded_shows.size(), 1u);
    home.FinishAdvert();
    // Finishing the advert saves the unlocked index and also selects that avatar, with no second
    // tap.
    EXPECT_EQ(home.bed.prefs().GetInt("save_avatar_unlock"), 4);
    EXPECT_EQ(home.bed.prefs().GetInt("AVATAR_ID"), 4);
    EXPECT_EQ(popup->avatarElements[4], AvatarStatus::unlock);
    // The advert offer moves on to avatar 5. Its level is 10 as well, so the description below
    // keeps its number.
    EXPECT_EQ(popup->avatarElements[5], AvatarStatus::nextUnlock);
    EXPECT_TRUE(home.Showing("item5/imgWatchAd"));
    EXPECT_EQ(home.TextOf("avatarContent/description"), "Next avatar unlock at 10");

    popup->ClosePanel();
    home.engine.RunFor(0.5);
    EXPECT_FALSE(home.Showing("avatarPopup"));
}

TEST(AvatarPopupScreen, AStoredAvatarBeyondTheListFallsBackToTheFirst) {
    RoadmapHome home({{"AVATAR_ID", 57}});
    home.profile->Show();
    home.profile->avatarPopup->Show();
    home.engine.RunFor(0.5);
    // Index 57 lies outside the avatar list, so the first avatar is selected, and the saved value
    // must read 0 as well, not just the popup's selection.
    EXPECT_EQ(home.profile->avatarPopup->selected, 0);
    EXPECT_EQ(home.bed.prefs().GetInt("AVATAR_ID"), 0);
}

}  // namespace
}  // namespace glim
