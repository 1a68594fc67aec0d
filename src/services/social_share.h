#pragma once
// Sharing the look from the result screen, or saving a photo of it to the gallery. Both take a
// picture of the screen with the game's mark on it and without the bottom buttons and the
// advert band, and count toward the daily missions once they have really happened: a share
// that could not be made or a photo that could not be saved says so and counts nothing.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/render/screen_picture.h"
#include "engine/sequence.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class SocialShare : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/services/social_share.json";
    static constexpr std::array kNodes{
        "socialShare",       "waterMark",      "waterMarkTopic",       "flashEffect",
        "popupPhotoResult",  "photoSavedIcon", "photoFailedIcon",      "photoResultText",
        "photoResultButton", "popupAttention", "attentionCloseButton", "attentionSettingsButton"};
    static constexpr const char* kSharedFile = "shared img.png";
    static constexpr const char* kSubject = "Play this game!";
    static constexpr const char* kShareText =
        "What an awesome trending fashion game! Very funny, exicting, and challenge! Check it "
        "Out! 👉Glimmora👈 ";
    static constexpr const char* kAlbum = "Glimmora";
    static constexpr const char* kSavedText = "Image saved";
    static constexpr const char* kNotSavedText = "Image not saved";
    static constexpr const char* kNotSharedText = "Your look could not be shared";
    // Seconds before the attention popup, and before asking again after the system settings.
    static constexpr double kPermissionPause = 0.5;
    static constexpr float kFlashSeconds = 0.4f;

    static SocialShare* instance;

    // `bottomButtons` is the result's bar (hidden while the picture is taken); `cameraButton`
    // is switched off once a photo has been saved from this result.
    SocialShare(const Services& services, eng::Node* bottomButtons, eng::Node* cameraButton)
        : services_(services), bottomButtons_(bottomButtons), cameraButton_(cameraButton) {}
    ~SocialShare() override;

    eng::Node* waterMark = nullptr;
    // The topic the mark names; without it, the topic of the match being played.
    std::function<std::string()> topicName;

    // The share button.
    void TakeScreenshotAndShare();
    // The camera button.
    void TakeScreenshot();
    // The picture the two buttons take, PNG encoded: the screen without the band kept for the
    // banner advert; empty when the screen cannot be read.
    std::vector<uint8_t> TakePicture() const;
    // "Glimmora - " + the UTC Unix time in seconds with its fraction + ".png".
    static std::string PhotoFileName(double utcSeconds);
    bool busy() const { return busy_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Sequence Share();
    eng::Sequence TakePhoto();
    eng::Sequence AskAgainAfterSettings();
    // Bottom buttons hidden and the mark shown, or the other way round.
    void ShowMark(bool shown);
    void ShowResult(bool saved, const char* text);
    void OnResultButton();
    void Release();

    Services services_;
    eng::Node* bottomButtons_ = nullptr;
    eng::Node* cameraButton_ = nullptr;
    eng::Node* flash_ = nullptr;
    eng::Node* result_ = nullptr;
    eng::Node* attention_ = nullptr;
    // What the result popup's button does now (it changes once a photo is saved).
    std::function<void()> resultAction_;
    bool busy_ = false;
    eng::Subscriptions clicks_;
};

}  // namespace glim
