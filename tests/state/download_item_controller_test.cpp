/*
 * Drives topic downloads step by step over a fake HTTP client and fake files. A request for a
 * topic fetches its catalogue, works out which items lack a picture, fetches those a few at a time
 * and writes the catalogue to the cache only when everything succeeded, so a cached catalogue
 * stands for a complete topic. Nothing is answered until a test polls or drains the HTTP fake,
 * which lets it look at the state in between. Listeners on the downloader report progress to the
 * panel and the icon.
 */
#include "state/download_item_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/engine.h"
#include "platform/log.h"
#include "state/load_data_controller.h"
#include "state/records/parse_json.h"
#include "state_test_support.h"

namespace glim {
namespace {

using State = TopicDownloader::State;

// Topic 101 is used throughout; the last part of this address is also the name under which the
// catalogue is cached.
const std::string kCatalogueUrl = "http://game.test/export/topic_101.json";

// A real picture: what a cached file must decode as.
std::string Png() {
    std::ifstream in(std::string(GLIMMORA_CONTENT_DIR) + "/builtin/ui/particles/sparkle.png",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An item with inLocal 1 is built in and needs no download. An empty thumbTop means that the item
// has no front picture.
Item PictureItem(int id, int inLocal = 0, std::string thumbTop = "") {
    Item item;
    item.id = id;
    item.in_local = inLocal;
    item.image = "uploads/item/i" + std::to_string(id) + ".png.bytes";
    item.thumb_bottom = "uploads/item/i" + std::to_string(id) + "_thumb.png.bytes";
    item.thumb_top = std::move(thumbTop);
    return item;
}

std::string Catalogue(const std::vector<Item>& items) {
    ItemData data;
    data.version = 3;
    data.types.push_back(ItemType{1, items});
    return ToJsonText(data);
}

// The content loader and the download controller on fakes.
struct Rig {
    // Every picture of the items answered by the picture server.
    void Serve(const std::vector<Item>& items, const std::string& body) {
        for (const auto& item : items) {
            for (const auto& name : {item.image, item.thumb_bottom, item.thumb_top}) {
                // An item without a front picture has an empty name here, and there is nothing to
                // serve for it.
                if (name.empty()) continue;
                fake.http.SetText(loader.ServerPictureUrl(name), body);
            }
        }
    }
    // Puts a file straight into the cache, as if an earlier download had left it there.
    void Cache(const std::string& name, const std::string& body) {
        fake.files.data[name] = plat::Bytes(body.begin(), body.end());
    }
    // The states one downloader goes through, as its panel sees them.
    std::vector<State> Watch(const std::shared_ptr<TopicDownloader>& d) {
        // The present state is noted by hand, since the listener only hears of later changes. The
        // listener writes to the member `states`, which is what the tests read; the returned
        // vector is a copy from this moment.
        states.push_back(d->state);
        d->OnPanelUIChange = [this](TopicDownloader& t) { states.push_back(t.state); };
        return states;
    }

    eng::Engine engine;
    // Members are initialised in the order they are declared, and this block depends on it:
    // `wired` needs the engine and the fakes, and the two controllers below need the scenes
    // pointer that it sets. Moving it below them would build them without scenes.
    test::FakeServices fake;
    // The scene changes reach the controllers made below.
    bool wired = (fake.services.scenes = &engine.scenes(), true);
    LoadDataController loader{fake.services};
    DownloadItemController downloads{fake.services};
    std::vector<State> states;
};

struct DownloadTest : ::testing::Test, Rig {};

TEST_F(DownloadTest, BuiltInItemsOnlyGoStraightToSuccessAndCacheTheCatalogue) {
    const std::string body = Catalogue({PictureItem(1, 1), PictureItem(2, 1)});
    fake.http.SetText(kCatalogueUrl, body);
    // An unusual version marks the data already loaded, so the check at the end can tell that the
    // download did not replace it.
    loader.itemData.version = 77;  // the match being played
    auto d = downloads.StartDownloadTopic(101);
    ASSERT_TRUE(d);
    Watch(d);
    EXPECT_EQ(downloads.StartDownloadTopic(101), d);  // asked twice: one downloader
    EXPECT_EQ(downloads.currentTopicsDownloading.size(), 1u);
    fake.http.Poll();
    // With nothing to fetch, the DownloadItem state is skipped altogether.
    EXPECT_EQ(states, (std::vector<State>{State::FetchingData, State::Success}));
    EXPECT_TRUE(downloads.currentTopicsDownloading.empty());
    // The cache holds the text as the server sent it.
    EXPECT_EQ(fake.files.ReadText("topic_101.json"), body);
    EXPECT_EQ(loader.itemData.version, 77);
    EXPECT_EQ(test::Urls(fake.http), (std::vector<std::string>{kCatalogueUrl}));
}

TEST_F(DownloadTest, AtMostFiveItemsAtATimeAndTheCatalogueCachedLast) {
    std::vector<Item> items;
    for (int i = 1; i <= 12; ++i)
        items.push_back(PictureItem(i, 0, i % 3 == 0 ? "uploads/item/f.png.bytes" : ""));
    fake.http.SetText(kCatalogueUrl, Catalogue(items));
    Serve(items, Png());
    auto d = downloads.StartDownloadTopic(101);
    Watch(d);
    // One poll answers the catalogue, and the first pictures are requested as a result.
    fake.http.Poll();  // the catalogue
    ASSERT_EQ(d->state, State::DownloadItem);
    EXPECT_EQ(d->listItemNeedDownload.size(), 12u);
    size_t most = 0;
    std::vector<int> progress;
    // This replaces the listener set by Watch(), so from here on counts are collected instead of
    // states.
    d->OnPanelUIChange = [&](TopicDownloader& t) { progress.push_back(t.currentDownloaded); };
    while (fake.http.InFlight() > 0) {
        most = std::max(most, fake.http.InFlight());
        EXPECT_LE(d->currentItemInQueue, 5);
        // The catalogue must stay out of the cache while any picture is still on its way;
        // otherwise an interrupted download would look complete.
        EXPECT_FALSE(fake.files.Exists("topic_101.json"));
        fake.http.Poll();
    }
    // Each item has two or three pictures, yet no more than five requests were seen open: the
    // limit holds for requests as well as for items.
    EXPECT_EQ(most, 5u);
    EXPECT_EQ(d->state, State::Success);
    EXPECT_EQ(d->currentDownloaded, 12);
    // One notice per item, then the end.
    ASSERT_EQ(progress.size(), 13u);
    EXPECT_EQ(progress.front(), 1);
    // The closing notice repeats the count of the last item, which is why 12 items give 13
    // notices.
    EXPECT_EQ(progress.back(), 12);
    EXPECT_TRUE(fake.files.Exists("topic_101.json"));
    EXPECT_TRUE(fake.files.Exists("uploads/item/i7_thumb.png.bytes"));
}

// Any one picture that is in the cache and decodes counts as the item being present.
TEST_F(DownloadTest, WhichItemsNeedPictures) {
    const std::string png = Png();
    Cache("uploads/item/i2.png.bytes", png);        // image there, thumbnail missing
    Cache("uploads/item/i3_thumb.png.bytes", png);  // thumbnail only
    Cache("uploads/item/t4.png.bytes", png);        // front picture only
    Cache("uploads/item/i5.png.bytes", "trunc");    // does not decode
    Cache("uploads/item/i6.png.bytes", "");         // empty
    // Item 1 is built in, items 2 to 4 each have one usable picture, and item 7 has nothing
    // cached. Items 5 and 6 do have a file, but one that does not decode, so they are fetched
    // along with 7.
    const ItemData data{1,
                        {ItemType{1,
                                  {PictureItem(1, 1), PictureItem(2), PictureItem(3),
                                   PictureItem(4, 0, "uploads/item/t4.png.bytes"), PictureItem(5),
                                   PictureItem(6), PictureItem(7)}}}};
    std::vector<int> ids;
    for (const auto& item : TopicDownloader::ItemsNeedingPictures(fake.services, data)) {
        ids.push_back(item.id);
    }
    EXPECT_EQ(ids, (std::vector<int>{5, 6, 7}));
}

// A failed download is a failure: never "Success", the downloader is dropped so the next tap
// fetches again, and the catalogue stays out of the cache so play stays hidden.
TEST(TopicDownload, FailuresEndInFailAndTheNextRequestStartsAfresh) {
    struct Case {
        const char* name;
        // Sets up the server's answers in the fresh Rig of its case; the answers cannot leak into
        // the next one.
        std::function<void(Rig&)> serve;
        size_t logged;  // lines naming a failed or refused picture
    };
    const std::vector<Item> items{PictureItem(1), PictureItem(2)};
    const Case cases[] = {
        {"catalogue missing", [](Rig& t) { t.fake.http.SetText(kCatalogueUrl, "", 404); }, 0},
        {"catalogue garbage", [](Rig& t) { t.fake.http.SetText(kCatalogueUrl, "{[x"); }, 0},
        {"picture 500",
         [&](Rig& t) {
             t.fake.http.SetText(kCatalogueUrl, Catalogue(items));
             t.Serve(items, Png());
             // This has to come after Serve(), whose answer for the same address it replaces.
             t.fake.http.SetText(t.loader.ServerPictureUrl(items[1].image), "", 500);
         },
         1},
        {"picture garbage",
         [&](Rig& t) {
             t.fake.http.SetText(kCatalogueUrl, Catalogue(items));
             // Two items with two pictures each make four failed files. A failing catalogue gives
             // none, since no picture was asked for yet.
             t.Serve(items, "not a picture");
         },
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig t;
        c.serve(t);
        plat::LogCapture capture;
        auto d = t.downloads.StartDownloadTopic(101);
        t.Watch(d);
        t.fake.http.Drain(1);
        EXPECT_EQ(t.states.back(), State::Fail);
        // The whole history is searched and not just the last state, because a passing Success
        // would already have told the panel that the topic can be played.
        EXPECT_EQ(std::count(t.states.begin(), t.states.end(), State::Success), 0);
        EXPECT_TRUE(t.downloads.currentTopicsDownloading.empty());
        EXPECT_FALSE(t.fake.files.Exists("topic_101.json"));
        EXPECT_EQ(d->failedFiles.size(), c.logged);
        // A body that does not decode is not left to pass for a cached picture.
        EXPECT_FALSE(
            t.fake.files.Exists("uploads/item/i1.png.bytes") &&
            !TopicDownloader::IsCachedPicture(t.fake.services, "uploads/item/i1.png.bytes"));

        // Fixed on the server: the next tap downloads again, only what is still missing.
        t.fake.http.SetText(kCatalogueUrl, Catalogue(items));
        t.Serve(items, Png());
        auto again = t.downloads.StartDownloadTopic(101);
        ASSERT_TRUE(again);
        // The test still holds the first downloader, so its memory cannot be reused and a
        // different pointer really means a new object.
        EXPECT_NE(again, d);
        t.fake.http.Drain(1);
        EXPECT_EQ(again->state, State::Success);
        EXPECT_TRUE(t.fake.files.Exists("topic_101.json"));
    }
}

TEST_F(DownloadTest, HostilePictureNamesAreRefusedWithoutARequest) {
    // An empty name, an absolute path, a climb out of the directory in the middle, backslashes as
    // separators, and a climb at the very start. Joined to the cache directory, some of these
    // would point outside it.
    const std::string names[] = {"", "/etc/passwd", "uploads/../../evil.png.bytes",
                                 "uploads\\item\\evil.png.bytes", "../outside.png.bytes"};
    std::vector<Item> items;
    int id = 0;
    for (const auto& name : names) {
        Item item;
        item.id = ++id;
        item.image = name;
        item.thumb_bottom = name;
        items.push_back(item);
    }
    fake.http.SetText(kCatalogueUrl, Catalogue(items));
    plat::LogCapture capture;
    auto d = downloads.StartDownloadTopic(101);
    fake.http.Drain(1);
    EXPECT_EQ(d->state, State::Fail);
    // The count is of items dealt with, not of successes: it reaches 5 although each of them
    // failed.
    EXPECT_EQ(d->currentDownloaded, 5);
    EXPECT_EQ(test::Urls(fake.http), (std::vector<std::string>{kCatalogueUrl}));
    // Five items with two names each; their front picture is left empty and is not counted as
    // refused.
    EXPECT_EQ(d->failedFiles.size(), 10u);
    // The first letter is left out so that the text matches at the start of a sentence as well as
    // within one.
    EXPECT_GE(capture.Count("efused picture name"), 10u);
    EXPECT_FALSE(fake.files.Exists("topic_101.json"));
}

TEST_F(DownloadTest, OfflineCreatesNoDownloader) {
    fake.device.reachable = false;
    plat::LogCapture capture;
    EXPECT_EQ(downloads.StartDownloadTopic(101), nullptr);
    EXPECT_TRUE(downloads.currentTopicsDownloading.empty());
    // The network is checked before anything is sent, so not even the catalogue is requested.
    EXPECT_TRUE(fake.http.sent.empty());
    EXPECT_EQ(capture.Count("no network"), 1u);
}

TEST_F(DownloadTest, ListenersAreClearedOnASceneChangeAndByThePanel) {
    engine.scenes().Register("A", 0, [] { return std::make_unique<eng::Node>("A"); });
    engine.scenes().Register("B", 1, [] { return std::make_unique<eng::Node>("B"); });
    engine.scenes().LoadScene("A");
    // The scene change is carried out by a frame, so one is run after each LoadScene().
    engine.RunFrames(1);
    fake.http.SetText(kCatalogueUrl, Catalogue({PictureItem(1)}));
    auto d = downloads.StartDownloadTopic(101);
    int panel = 0, icon = 0;
    d->OnPanelUIChange = [&](TopicDownloader&) { ++panel; };
    d->OnIconUIChange = [&](TopicDownloader&) { ++icon; };
    // This clears the panel's listener alone; the icon keeps its own until the scene changes.
    downloads.DeleteUpdateUIAction();
    EXPECT_FALSE(d->OnPanelUIChange);
    EXPECT_TRUE(d->OnIconUIChange);
    engine.scenes().LoadScene("B");
    engine.RunFrames(1);
    EXPECT_FALSE(d->OnIconUIChange);
    // The catalogue arrives with no listener left, so the state change has to cope with empty
    // callbacks.
    fake.http.Poll();
    EXPECT_EQ(panel + icon, 0);
    EXPECT_EQ(d->state, State::DownloadItem);  // the download itself goes on
}

}  // namespace
}  // namespace glim
