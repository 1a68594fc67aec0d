// Sharing the look and saving a photo of it: the picture the screen gives (the mark on, the
// buttons off, the advert band left out), the share sheet and the gallery, the permission
// detour through the system settings, and the mission counters, counted once per real share
// or saved photo and never for a failure.
#include "services/social_share.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/player_taps.h"
#include "engine/screen_layout.h"
#include "fakes/fake_gallery.h"
#include "fakes/fake_share.h"
#include "match/match_hooks.h"
#include "services_test_support.h"

namespace glim {
namespace {

// A screen of rows numbered by their red value; it notes what was on it when it was read.
struct FakeScreen : eng::ScreenPicture {
    // The two flags are sampled before the broken check, so a read that fails still counts as
    // taken and still records what was on the screen. They have to be caught here because the mark
    // is taken off again once the share ends.
    std::optional<eng::RgbPicture> Take() override {
        ++taken;
        if (share != nullptr) markOn = share->waterMark->activeSelf();
        if (buttons != nullptr) buttonsOn = buttons->activeSelf();
        if (broken) return std::nullopt;
        eng::RgbPicture picture{width, height, {}};
        // A row's red is its number cut to eight bits, so it repeats every 256 rows. Red 0 in the
        // first pixel therefore fits a picture that begins at row 0; a cut of 100 rows at the top
        // would show red 100 instead.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.pixels.insert(picture.pixels.end(), {uint8_t(y), 0, 0});
        return picture;
    }
    int width = 30, height = 200, taken = 0;
    bool broken = false, markOn = false, buttonsOn = true;
    // Both pointers stay null until ShareWorld has built its nodes; Take() skips the matching flag
    // while one is null.
    SocialShare* share = nullptr;
    eng::Node* buttons = nullptr;
};

// Height and first pixel's red of a PNG.
std::pair<int, int> Decoded(const std::vector<uint8_t>& png) {
    // The last argument makes SDL_image close the stream itself. The stream only borrows the bytes
    // of png, which outlive the call.
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    // A height of -1 matches no expected picture, so bytes that do not decode fail the comparison
    // instead of crashing it.
    if (s == nullptr) return {-1, -1};
    // Converting to RGB24 makes byte 0 the red of the top left pixel, whatever pixel format the
    // decoder chose.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    const std::pair<int, int> out{rgb->h, static_cast<const uint8_t*>(rgb->pixels)[0]};
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
    return out;
}

// The base class is built first and the members next, so the constructor body can hand out the
// addresses of sheet, gallery and screen. The service pointers and the store link are set before
// SocialShare is created with those services.
struct ShareWorld : test::ServicesWorld {
    ShareWorld() {
        EnterScene(kSceneGamePlay);
        MakeControllers();
        fake.services.share = &sheet;
        fake.services.gallery = &gallery;
        fake.services.screenPicture = &screen;
        fake.settings.Merge({{"share", {{"store_link", "https://glimmora.example/get"}}}});
        fake.device.height = 1334;
        eng::Node* root = engine.sceneRoot()->CreateUIChild("screen");
        root->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        buttons = root->CreateUIChild("bottomButtons");
        camera = buttons->CreateUIChild("btnCamera");
        camera->AddComponent<eng::Button>();
        // The component gets a node beside the buttons and not under them, so switching the
        // buttons off for the picture leaves its own node active.
        share =
            root->CreateUIChild("share")->AddComponent<SocialShare>(fake.services, buttons, camera);
        screen.share = share;
        screen.buttons = buttons;
        Pass(0.1);
    }
    bool Shown(const char* name) { return eng::test::Showing(engine, name); }
    // A player's tap, and the popup animations played out.
    void Tap(const char* name) {
        eng::test::Tap(engine, name);
        Pass(0.5);
    }
    std::string ResultText() { return eng::test::TextOf(engine, "photoResultText"); }
    // A counter that was not written yet reads as 0, the same as one stored as 0.
    int Counter(const char* key) { return fake.preferences.GetInt(key, 0); }

    plat::FakeShare sheet;
    plat::FakeGallery gallery;
    FakeScreen screen;
    eng::Node* buttons = nullptr;
    eng::Node* camera = nullptr;
    SocialShare* share = nullptr;
};

TEST(SocialShare, TheSharedLookIsTheMarkedScreenWithoutTheAdvertBand) {
    for (const bool vip : {false, true}) {
        SCOPED_TRACE(vip ? "VIP: no banner band" : "banner band left out");
        ShareWorld world;
        // The preference is set before the banner height is asked for, because the expected band
        // depends on it.
        world.fake.preferences.SetBool("FULL_VERSION", vip);
        // With a picture exactly 1334 rows high the band height can be used as a row count
        // directly. The photo test keeps the default 200 rows and has to scale it.
        world.screen.height = 1334;
        const int band = static_cast<int>(std::lround(GameManager::GetBannerAdsHeight()));
        // Makes sure the two runs really differ: if the band were 0 in both, the height check
        // further down would prove nothing about cutting it off.
        EXPECT_EQ(band > 0, !vip);
        // The share is started through the match hook, as a match would, so the connection between
        // the hook and the component is covered too. The mark is already up before a frame has
        // passed.
        CallHook(MatchHooks::Get().shareLook, "share");
        EXPECT_TRUE(world.Shown("waterMark"));
        world.Pass(0.2);
        EXPECT_EQ(world.screen.taken, 1);
        EXPECT_TRUE(world.screen.markOn);
        EXPECT_FALSE(world.screen.buttonsOn);
        ASSERT_EQ(world.sheet.shared.size(), 1u);
        const auto& shared = world.sheet.shared[0];
        EXPECT_EQ(shared.file, std::filesystem::path("/fake/cache/shared img.png"));
        EXPECT_EQ(shared.subject, "Play this game!");
        // The link comes from the settings that ShareWorld merged in and is appended to the fixed
        // text.
        EXPECT_EQ(shared.text,
                  std::string(SocialShare::kShareText) + "https://glimmora.example/get");
        // The top of the screen is kept, the band at the bottom goes.
        EXPECT_EQ(Decoded(world.fake.files.cache.at("shared img.png")),
                  std::make_pair(1334 - band, 0));
        EXPECT_EQ(world.Counter("SHARE_XXX_TIME"), 1);
        EXPECT_EQ(world.Last("click_share").name, "click_share");
        // A successful share ends with the screen as it was and without a result popup, unlike a
        // saved photo, which does announce itself.
        EXPECT_FALSE(world.Shown("waterMark"));
        EXPECT_TRUE(world.buttons->activeSelf());
        EXPECT_FALSE(world.Shown("popupPhotoResult"));
        // A second share overwrites the same file and counts again.
        CallHook(MatchHooks::Get().shareLook, "share");
        world.Pass(0.2);
        EXPECT_EQ(world.sheet.shared.size(), 2u);
        EXPECT_EQ(world.fake.files.cache.size(), 1u);
        EXPECT_EQ(world.Counter("SHARE_XXX_TIME"), 2);
    }
}

TEST(SocialShare, AShareThatFailsSaysSoAndCountsNothing) {
    // The two cases fail at different points: one after a picture was made and offered to the
    // sheet, the other before there is a picture at all. Both must end in the same message and
    // leave the counter alone.
    for (const char* why : {"sheet refuses", "screen unreadable"}) {
        SCOPED_TRACE(why);
        ShareWorld world;
        // The names are compared as std::string because comparing the const char pointers would
        // compare addresses.
        world.sheet.succeed = std::string(why) != "sheet refuses";
        world.screen.broken = std::string(why) == "screen unreadable";
        world.share->TakeScreenshotAndShare();
        world.Pass(0.6);
        EXPECT_TRUE(world.Shown("popupPhotoResult"));
        EXPECT_EQ(world.ResultText(), SocialShare::kNotSharedText);
        EXPECT_TRUE(world.Shown("photoFailedIcon"));
        EXPECT_EQ(world.Counter("SHARE_XXX_TIME"), 0);
        EXPECT_FALSE(world.Shown("waterMark"));
        world.Tap("photoResultButton");
        EXPECT_FALSE(world.Shown("popupPhotoResult"));
        EXPECT_TRUE(world.buttons->activeSelf());
    }
}

TEST(SocialShare, ASavedPhotoIsCountedOnceAndItsCameraStaysOff) {
    ShareWorld world;
    // Fixing the device clock makes the start of the file name predictable.
    world.fake.clock.SetDeviceUtc(1767225600.25);
    CallHook(MatchHooks::Get().takePhoto, "photo");
    world.Pass(0.1);
    // Comparing the whole list shows that read access was asked for exactly once and that write
    // access was not requested.
    EXPECT_EQ(world.gallery.requests, std::vector<plat::GalleryAccess>{plat::GalleryAccess::kRead});
    ASSERT_EQ(world.gallery.saved.size(), 1u);
    EXPECT_EQ(world.gallery.saved[0].album, "Glimmora");
    // Only the part up to the decimal point is compared, since Pass() moves the clock on from .25
    // and the fraction depends on the frame that names the file. Searching at position 0 alone
    // makes this a prefix test.
    EXPECT_EQ(world.gallery.saved[0].file_name.rfind("Glimmora - 1767225600.", 0), 0u);
    // The band is measured against a height of 1334 while this picture has 200 rows, so it is
    // scaled. A band of 100 would become 100 / 1334 * 200 = 14.99, rounded to 15 rows, and leave a
    // photo of 185.
    EXPECT_EQ(Decoded(world.gallery.saved[0].png).first,
              world.screen.height -
                  static_cast<int>(std::lround(GameManager::GetBannerAdsHeight() / 1334.0f * 200)));
    EXPECT_TRUE(world.screen.markOn);
    EXPECT_TRUE(world.Shown("popupPhotoResult"));
    EXPECT_EQ(world.ResultText(), "Image saved");
    EXPECT_TRUE(world.Shown("photoSavedIcon"));
    EXPECT_EQ(world.Counter("TAKE_XXX_PHOTO"), 1);
    EXPECT_EQ(world.Last("click_camera").name, "click_camera");
    world.Tap("photoResultButton");
    EXPECT_FALSE(world.Shown("popupPhotoResult"));
    EXPECT_FALSE(world.Shown("waterMark"));
    EXPECT_TRUE(world.buttons->activeSelf());
    // The row of buttons comes back, but the camera in it can no longer be pressed, so the same
    // look cannot be photographed and counted twice.
    EXPECT_FALSE(eng::ButtonOf(world.camera)->interactable);
    EXPECT_EQ(world.Counter("TAKE_XXX_PHOTO"), 1);
}

TEST(SocialShare, WithoutReadPermissionTheSettingsAreOfferedAndAFailureIsReported) {
    struct Case {
        const char* name;
        const char* button;
        // Read access is denied in all three cases; this is the answer for write access, which
        // decides the outcome once the player has been to the settings.
        plat::GalleryPermission write;
        bool saved;
    };
    const Case cases[] = {
        {"gives up", "attentionCloseButton", plat::GalleryPermission::kGranted, false},
        {"allows it in the settings", "attentionSettingsButton", plat::GalleryPermission::kGranted,
         true},
        {"refuses it in the settings too", "attentionSettingsButton",
         plat::GalleryPermission::kDenied, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShareWorld world;
        world.gallery.read = plat::GalleryPermission::kDenied;
        world.gallery.write = c.write;
        world.share->TakeScreenshot();
        // The popup comes with a delay: it is still absent after 0.4 s and must be up by 0.6 s.
        world.Pass(0.4);
        EXPECT_FALSE(world.Shown("popupAttention"));
        world.Pass(0.2);
        ASSERT_TRUE(world.Shown("popupAttention"));
        world.Tap(c.button);
        world.Pass(0.5);
        EXPECT_FALSE(world.Shown("popupAttention"));
        EXPECT_EQ(world.fake.device.settings_opened,
                  std::string(c.button) == "attentionSettingsButton");
        EXPECT_EQ(world.gallery.saved.size(), c.saved ? 1u : 0u);
        EXPECT_EQ(world.Counter("TAKE_XXX_PHOTO"), c.saved ? 1 : 0);
        // Each way out of the detour ends in the result popup, even closing the offer, which is
        // reported as a photo not saved.
        EXPECT_TRUE(world.Shown("popupPhotoResult"));
        EXPECT_EQ(world.ResultText(), c.saved ? "Image saved" : SocialShare::kNotSavedText);
        world.Tap("photoResultButton");
        EXPECT_TRUE(world.buttons->activeSelf());
        // Only a saved photo uses up the camera; after a failure the player can try again.
        EXPECT_EQ(eng::ButtonOf(world.camera)->interactable, !c.saved);
    }
}

TEST(SocialShare, PhotoNamesCarryTheUtcSecondsWithTheirFraction) {
    // A fraction is written as it is, while a whole number of seconds loses both its fraction and
    // the decimal point.
    EXPECT_EQ(SocialShare::PhotoFileName(1767225600.25), "Glimmora - 1767225600.25.png");
    EXPECT_EQ(SocialShare::PhotoFileName(1767225601.0), "Glimmora - 1767225601.png");
}

}  // namespace
}  // namespace glim
