/*
 * Takes a picture of the screen with the game's mark on it and either shares it or saves it to the
 * gallery. Both buttons set busy_, swap the bottom buttons for the mark and start a sequence that
 * waits a frame before reading the screen. A share restores the screen by itself, while a photo
 * keeps the mark up until the player acknowledges the result popup, whose button runs whatever
 * resultAction_ holds at that moment. busy_ is held through the permission popup as well and is
 * released by Share or ShowResult.
 */
#include "services/social_share.h"

#include <charconv>
#include <cmath>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/tween.h"
#include "match/match_hooks.h"
#include "menus/home_hooks.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/gallery.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "platform/share.h"
#include "progression/daily_mission_counters.h"
#include "services/service_calls.h"
#include "services/sound_controller.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"

namespace glim {

SocialShare* SocialShare::instance = nullptr;

SocialShare::~SocialShare() {
    Release();
}

void SocialShare::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    waterMark = eng::FindNamed(root, "waterMark");
    flash_ = eng::FindNamed(root, "flashEffect");
    result_ = eng::FindNamed(root, "popupPhotoResult");
    attention_ = eng::FindNamed(root, "popupAttention");
    for (eng::Node* hidden : {waterMark, flash_, result_, attention_}) hidden->SetActive(false);
    clicks_ +=
        eng::OnClick(eng::FindNamed(root, "photoResultButton"), [this] { OnResultButton(); });
    // The attention popup's first button gives up, its second sends the player to the system
    // settings and asks once more when she is back.
    clicks_ += eng::OnClick(eng::FindNamed(root, "attentionCloseButton"), [this] {
        eng::ClosePanel(attention_);
        // The result popup's button still holds the action TakeScreenshot stored, so acknowledging
        // the failure also removes the mark.
        ShowResult(false, kNotSavedText);
    });
    clicks_ += eng::OnClick(eng::FindNamed(root, "attentionSettingsButton"), [this] {
        eng::ClosePanel(attention_);
        if (services_.device != nullptr) services_.device->OpenAppSettings();
        node()->StartSequence(AskAgainAfterSettings());
    });
    // Only the first object fills the hooks, and Release empties them only for that same object.
    if (instance != nullptr) return;
    instance = this;
    // The result's buttons in a match, the lookbook's on the home screen: one scene at a time.
    MatchHooks& hooks = MatchHooks::Get();
    hooks.shareLook = [this] { TakeScreenshotAndShare(); };
    hooks.takePhoto = [this] { TakeScreenshot(); };
    HomeHooks& home = HomeHooks::Get();
    home.shareLook = [this] { TakeScreenshotAndShare(); };
    home.takePhoto = [this] { TakeScreenshot(); };
}

void SocialShare::OnDestroy() {
    Release();
}

void SocialShare::Release() {
    // Called on destroy and again from the destructor; after the first call the slot is empty and
    // the second does nothing.
    if (instance != this) return;
    instance = nullptr;
    MatchHooks::Get().shareLook = nullptr;
    MatchHooks::Get().takePhoto = nullptr;
    HomeHooks::Get().shareLook = nullptr;
    HomeHooks::Get().takePhoto = nullptr;
}

// The topic comes from topicName when it is set, else from the loaded task. With neither the text
// is empty and only the topic label is hidden, not the whole mark.
void SocialShare::ShowMark(bool shown) {
    // The look is kept with the topic it was made for.
    const LoadDataController* loader = LoadDataController::instance;
    const std::string topic = topicName           ? topicName()
                              : loader != nullptr ? loader->task.name.en
                                                  : std::string();
    eng::Node* topicMark = eng::FindNamed(waterMark, "waterMarkTopic");
    topicMark->SetActive(!topic.empty());
    eng::SetLabel(topicMark, topic);
    waterMark->SetActive(shown);
    if (bottomButtons_ == nullptr) return;
    bottomButtons_->SetActive(!shown);
    if (!shown) {
        // The bar may have been hidden in the middle of a tween, so it is put back at full scale
        // rather than wherever that tween had left it.
        bottomButtons_->KillTweens();
        bottomButtons_->SetScale(1.0f);
    }
}

std::string SocialShare::PhotoFileName(double utcSeconds) {
    char digits[64];
    // Writes the shortest digits that read back as the same number, with a point whatever the
    // locale: 1700000000.25 gives "Glimmora - 1700000000.25.png". A time of 0, used when there is
    // no clock, gives "Glimmora - 0.png".
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, utcSeconds);
    const std::string time = error == std::errc() ? std::string(digits, end) : std::string("0");
    return std::string("Glimmora - ") + time + ".png";
}

std::vector<uint8_t> SocialShare::TakePicture() const {
    if (services_.screenPicture == nullptr) {
        plat::Log().warn("SocialShare: no screen picture in this run");
        return {};
    }
    std::optional<eng::RgbPicture> screen = services_.screenPicture->Take();
    // An empty result is the failure signal; Share and TakePhoto both test for it before writing
    // anything.
    if (!screen || screen->Empty()) return {};
    // The band at the bottom kept for the banner advert stays out of the picture.
    const int band = static_cast<int>(std::lround(GameManager::GetBannerAdsHeight() / 1334.0f *
                                                  static_cast<float>(screen->height)));
    return eng::EncodePng(eng::KeepRows(*screen, 0, screen->height - std::max(band, 0)));
}

// ---- share -------------------------------------------------------------------------------

void SocialShare::TakeScreenshotAndShare() {
    // A second tap during a running share or photo is dropped; otherwise two sequences would show
    // and hide the mark under each other.
    if (busy_ || node() == nullptr) return;
    busy_ = true;
    ReportEvent(ev::click_share);
    ShowMark(true);
    node()->StartSequence(Share());
}

eng::Sequence SocialShare::Share() {
    // The mark and the hidden buttons reach the screen before it is read.
    co_await eng::WaitFrames(1);
    const std::vector<uint8_t> png = TakePicture();
    bool shared = false;
    // Each step depends on the one before: the file has to be in the cache folder before its path
    // is handed to the share service, and a failed write means no share is attempted.
    if (!png.empty() && services_.files != nullptr && services_.share != nullptr &&
        services_.files->WriteBytes(kSharedFile, png, plat::Files::Area::kCache)) {
        const std::string link =
            services_.settings != nullptr ? services_.settings->GetString("share/store_link") : "";
        shared = services_.share
                     ->ShareFile(services_.files->CacheDir() / kSharedFile, kSubject,
                                 std::string(kShareText) + link)
                     .has_value();
    }
    // Restored before the outcome is looked at, so success and failure both leave the normal
    // screen and free the buttons.
    ShowMark(false);
    busy_ = false;
    if (shared) {
        DailyMissionCounters::LookShared(*services_.preferences);
    } else {
        plat::Log().warn("SocialShare: the look could not be shared");
        // Replaces any action left by an earlier photo, which would also touch the mark and
        // perhaps the camera button. Here the mark is already gone, so closing the popup is
        // enough.
        resultAction_ = [this] { eng::ClosePanel(result_); };
        ShowResult(false, kNotSharedText);
    }
}

// ---- photo -------------------------------------------------------------------------------

void SocialShare::TakeScreenshot() {
    if (busy_ || node() == nullptr) return;
    busy_ = true;
    ReportEvent(ev::click_camera);
    PlayEffect(SoundController::sfx_tap);
    ShowMark(true);
    // Stored before permission is asked, because the refusal paths go straight to ShowResult and
    // rely on this action to take the mark down.
    resultAction_ = [this] {
        eng::ClosePanel(result_);
        ShowMark(false);
    };
    plat::Gallery* gallery = services_.gallery;
    if (gallery != nullptr && gallery->RequestPermission(plat::GalleryAccess::kRead) ==
                                  plat::GalleryPermission::kGranted) {
        node()->StartSequence(TakePhoto());
        return;
    }
    // The object is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, whereas captures would die with this temporary lambda while the sequence is still
    // waiting.
    node()->StartSequence([](SocialShare* self) -> eng::Sequence {
        co_await eng::Wait(kPermissionPause);
        eng::ShowPanel(self->attention_);
    }(this));
}

// Asks a single time more. Another refusal ends in the failure notice instead of reopening the
// attention popup, and that notice also releases busy_.
eng::Sequence SocialShare::AskAgainAfterSettings() {
    co_await eng::Wait(kPermissionPause);
    plat::Gallery* gallery = services_.gallery;
    if (gallery != nullptr && gallery->RequestPermission(plat::GalleryAccess::kWrite) ==
                                  plat::GalleryPermission::kGranted) {
        node()->StartSequence(TakePhoto());
    } else {
        ShowResult(false, kNotSavedText);
    }
}

eng::Sequence SocialShare::TakePhoto() {
    // The popups are gone and the mark is on the screen before it is read.
    co_await eng::WaitFrames(1);
    const std::vector<uint8_t> png = TakePicture();
    const double now = services_.clock != nullptr ? services_.clock->UtcNow() : 0.0;
    // An empty picture or a missing gallery stops the chain before SaveImage, and both are
    // reported like a failed save.
    const bool saved = !png.empty() && services_.gallery != nullptr &&
                       services_.gallery->SaveImage(png, kAlbum, PhotoFileName(now)).has_value();
    if (!saved) {
        plat::Log().warn("SocialShare: the photo could not be saved");
        ShowResult(false, kNotSavedText);
        co_return;
    }
    // The mission is counted only past this point, after the gallery has accepted the image.
    ShowResult(true, kSavedText);
    DailyMissionCounters::PhotoSaved(*services_.preferences);
    // The flash starts a frame after the picture was read and saved, so it cannot appear in the
    // photo.
    co_await eng::WaitFrames(1);
    flash_->SetActive(true);
    flash_->SetAlpha(1.0f);
    eng::NodeRef flash = flash_->Ref();
    flash_->RunTween(eng::tween::FadeTo(0.0f, kFlashSeconds).OnDone([flash] {
        if (flash) flash->SetActive(false);
    }));
    PlayEffect(SoundController::camera1);
    // One photo per result: its camera button stays off once the notice is acknowledged.
    resultAction_ = [this] {
        eng::ClosePanel(result_);
        ShowMark(false);
        if (cameraButton_ != nullptr) eng::ButtonOf(cameraButton_)->interactable = false;
    };
}

void SocialShare::ShowResult(bool saved, const char* text) {
    // Every photo attempt ends here, so this is where the buttons are freed, although the mark
    // stays until the popup is acknowledged.
    busy_ = false;
    eng::FindNamed(result_, "photoSavedIcon")->SetActive(saved);
    eng::FindNamed(result_, "photoFailedIcon")->SetActive(!saved);
    eng::SetLabel(eng::FindNamed(result_, "photoResultText"), text);
    eng::ShowPanel(result_);
}

void SocialShare::OnResultButton() {
    PlayEffect(SoundController::sfx_tap);
    if (resultAction_) {
        resultAction_();
    } else {
        eng::ClosePanel(result_);
    }
}

}  // namespace glim
