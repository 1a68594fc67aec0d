/*
 * Exercises desktop notifications whose schedule, channels and id counter live in a file, so that
 * another instance or PrintNotifications can read them back. Sending needs two steps first, in
 * either order: RequestPermission, which takes its answer from the settings, and RegisterChannel
 * for the channel used. Send returns the notification's id, or 0 when it refuses. The tests cover
 * reloading, refusals, the printed listing and damaged files, sharing one temporary data folder
 * within each test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "platform/desktop/desktop_files.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/log.h"
#include "temp_dir.h"

namespace {

using plat::NotificationPermission;
using plat::ScheduledNotification;
using plat::testing::TempDir;

// Builds settings holding just notifications.permission, the answer RequestPermission will find.
plat::Settings Answer(const char* permission) {
    return plat::Settings(nlohmann::json{{"notifications", {{"permission", permission}}}});
}

const plat::NotificationChannel kChannel{"Mobilecom.lumetra.glimmora", "Default Channel", 4,
                                         "Generic notifications"};

// dir_ must stay declared before files_: members are initialized in declaration order, and files_
// takes its path from dir_.
class NotificationsTest : public ::testing::Test {
  protected:
    TempDir dir_;
    plat::DesktopFiles files_{{.data_dir = dir_ / "data"}};
};

TEST_F(NotificationsTest, ScheduleSurvivesANewInstance) {
    {
        plat::DesktopNotifications n(files_, Answer("allowed"));
        n.RequestPermission();
        n.RegisterChannel(kChannel);
        EXPECT_EQ(
            n.Send({0, "Velvessa", "OMG!😯 Get 100 bonus gems!✨", 1000 + 5 * 86400, kChannel.id}),
            1);
        // Id 0 asks for a fresh id, counted up from 1. This one fires before the notification sent
        // first, so the reloaded list also proves the sorting.
        EXPECT_EQ(n.Send({0, "Velvessa", "first", 1000 + 86400, kChannel.id}), 2);
        EXPECT_EQ(n.Send({40, "Velvessa", "replaced later", 5, kChannel.id}), 40);
        // Sending under an id already in use replaces that entry: the list later holds three
        // items, not four.
        EXPECT_EQ(n.Send({40, "Velvessa", "thirty days", 1000 + 30 * 86400, kChannel.id}), 40);
        // The explicit 40 moved the counter, so the next fresh id is 41. With the earliest fire
        // time, this entry would head the list if Cancel failed.
        EXPECT_EQ(n.Send({0, "Velvessa", "cancelled", 1000, kChannel.id}), 41);
        n.Cancel(41);
    }
    plat::DesktopNotifications again(files_, Answer("allowed"));
    auto list = again.Scheduled();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].text, "first");
    EXPECT_EQ(list[1].text, "OMG!😯 Get 100 bonus gems!✨");
    EXPECT_EQ(list[1].fire_time, 1000 + 5 * 86400);
    EXPECT_EQ(list[1].channel_id, kChannel.id);
    EXPECT_EQ(list[2].text, "thirty days");
    ASSERT_EQ(again.Channels().size(), 1u);
    EXPECT_EQ(again.Channels()[0].importance, 4);
    // Ids keep counting across runs; a fresh one never reuses an old id.
    again.RequestPermission();
    // 41 was cancelled and is in no entry, yet 42 follows: the counter itself is saved, not
    // derived from the remaining ids.
    EXPECT_EQ(again.Send({0, "Velvessa", "later run", 2000, kChannel.id}), 42);
    again.CancelAll();
    EXPECT_TRUE(plat::DesktopNotifications(files_, Answer("allowed")).Scheduled().empty());
}

TEST_F(NotificationsTest, PermissionComesFromTheSettingOnceRequested) {
    struct Case {
        const char* setting;
        NotificationPermission after_request;
    };
    const Case cases[] = {{"allowed", NotificationPermission::kAllowed},
                          {"denied", NotificationPermission::kDenied},
                          {"pending", NotificationPermission::kPending},
                          {"maybe", NotificationPermission::kDenied}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        plat::DesktopNotifications n(files_, Answer(c.setting));
        // Every instance starts as pending, whatever the setting says and although an earlier case
        // was already allowed through the same files.
        EXPECT_EQ(n.PermissionStatus(), NotificationPermission::kPending);
        n.RegisterChannel(kChannel);
        // The channel is registered by now, so the missing permission request alone causes this
        // refusal.
        EXPECT_EQ(n.Send({0, "t", "before asking", 10, kChannel.id}), 0);
        n.RequestPermission();
        EXPECT_EQ(n.PermissionStatus(), c.after_request);
        bool allowed = c.after_request == NotificationPermission::kAllowed;
        EXPECT_EQ(n.Send({0, "t", "x", 10, kChannel.id}) != 0, allowed);
        EXPECT_EQ(n.Scheduled().size(), allowed ? 1u : 0u);
        // The cases share one file; without this, the entry sent under "allowed" would be counted
        // in the "denied" case.
        n.CancelAll();
    }
}

TEST_F(NotificationsTest, UnknownChannelIsRefused) {
    plat::DesktopNotifications n(files_, Answer("allowed"));
    n.RequestPermission();
    plat::LogCapture log;
    // Permission is granted, so the 0 can come just from the unregistered channel.
    EXPECT_EQ(n.Send({0, "t", "x", 10, "nope"}), 0);
    EXPECT_EQ(log.Count("not registered"), 1u);
    EXPECT_TRUE(n.Scheduled().empty());
}

TEST_F(NotificationsTest, PrintListsByFireTime) {
    std::ostringstream empty;
    EXPECT_EQ(plat::PrintNotifications(files_, empty), 0);
    EXPECT_EQ(empty.str(), "No notifications scheduled.\n");

    plat::DesktopNotifications n(files_, Answer("allowed"));
    n.RequestPermission();
    n.RegisterChannel(kChannel);
    // 1767225600 is 2026-01-01 00:00:00 UTC; 14 days of 86400 seconds later gives the 2026-01-15
    // printed below.
    n.Send({0, "Velvessa", "second", 1767225600 + 14 * 86400, kChannel.id});
    n.Send({0, "Velvessa", "first", 1767225600 + 86400 + 3, kChannel.id});
    std::ostringstream out;
    // n is still alive here, so Send must have written the file itself rather than leaving that to
    // the destructor.
    EXPECT_EQ(plat::PrintNotifications(files_, out), 0);
    EXPECT_EQ(out.str(),
              "2 notifications scheduled:\n"
              "2026-01-02 00:00:03 UTC  #2  [Mobilecom.lumetra.glimmora]  Velvessa: first\n"
              "2026-01-15 00:00:00 UTC  #1  [Mobilecom.lumetra.glimmora]  Velvessa: second\n");
}

TEST_F(NotificationsTest, UnreadableFileStartsEmptyWithOneLine) {
    files_.WriteText(plat::DesktopNotifications::kFileName, "{\"scheduled\": [");
    plat::LogCapture log;
    plat::DesktopNotifications n(files_, Answer("allowed"));
    EXPECT_TRUE(n.Scheduled().empty());
    // Checked before PrintNotifications runs, so the single line belongs to loading alone.
    EXPECT_EQ(log.Lines().size(), 1u);
    std::ostringstream out;
    // A file that cannot be parsed gives exit value 1, while a missing one counts as empty and
    // gives 0.
    EXPECT_EQ(plat::PrintNotifications(files_, out), 1);
    // Entries of the wrong shape are skipped, the rest still read.
    // A wrong kind reads as absent with one line, a number beyond its range is clamped.
    files_.WriteText(plat::DesktopNotifications::kFileName,
                     R"({"scheduled": [{"id": "x"}, 7, {"id": 3, "text": "ok", "fire_time": 9},
                                      {"id": 4, "title": [1], "fire_time": 1e308}],
                        "next_id": null})");
    plat::LogCapture wrong;
    plat::DesktopNotifications partial(files_, Answer("allowed"));
    // The text id and the bare 7 are dropped; entries 3 and 4 stay. Entry 4 loses its list-valued
    // title, and its 1e308 becomes the largest int64_t, which sorts it last.
    ASSERT_EQ(partial.Scheduled().size(), 2u);
    EXPECT_EQ(partial.Scheduled()[0].text, "ok");
    EXPECT_EQ(partial.Scheduled()[1].title, "");
    EXPECT_EQ(partial.Scheduled()[1].fire_time, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(wrong.Count("entries of the wrong kind"), 1u);
    // The largest id there is: the counter must not overflow past it.
    files_.WriteText(plat::DesktopNotifications::kFileName,
                     R"({"scheduled": [{"id": 2147483647, "text": "last", "fire_time": 9}]})");
    plat::DesktopNotifications last(files_, Answer("allowed"));
    last.RequestPermission();
    last.RegisterChannel(kChannel);
    // 2147483647 is the largest 32-bit int, so simply adding one would overflow. The test asks for
    // a positive id and leaves open which one.
    EXPECT_GT(last.Send({0, "t", "x", 10, kChannel.id}), 0);
}

}  // namespace
