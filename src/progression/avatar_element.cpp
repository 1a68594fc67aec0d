/*
 * Shows one avatar cell and passes its clicks to the popup. Awake must run before the other
 * methods because it finds the nodes they use; Init then sets the look from the status, and
 * SetSelected colours the frame separately.
 */
#include "progression/avatar_element.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "progression/avatar_popup.h"
#include "progression/tool_tips.h"

namespace glim {

namespace {
const eng::Color kChosen{0.6886792f, 0.02273942f, 0.5877466f, 1.0f};
constexpr const char* kLockedLook = "builtin/ui/avatars/blank-picture-holder.png";
}  // namespace

void AvatarElement::Awake() {
    eng::Node* root = node();
    border = eng::FindNamed(root, "border");
    avatar = eng::FindNamed(root, "avatar");
    lockIcon_ = eng::FindNamed(root, "lockIcon");
    imgWatchAd = eng::FindNamed(root, "imgWatchAd");
    eng::Node* tips = eng::FindNamed(root, "toolTips");
    toolTips = tips->GetComponent<ToolTips>();
    if (toolTips == nullptr) toolTips = tips->AddComponent<ToolTips>();
    tips->SetActive(false);
    // The handler reads avatarID at the moment of the click, so a cell filled again for another
    // avatar reports the new id.
    click_ = eng::OnClick(root, [this] {
        if (AvatarPopup::instance) AvatarPopup::instance->SelectAvatar(avatarID);
    });
}

void AvatarElement::Init(eng::SpritePtr avatarSprite, int id, AvatarStatus status) {
    spriteAvatar = std::move(avatarSprite);
    avatarID = id;
    curStatus = status;
    const bool unlocked = status == AvatarStatus::unlock;
    if (auto* image = avatar->GetComponent<eng::Image>()) {
        image->sprite = unlocked ? spriteAvatar : eng::SpriteCache::Default().Get(kLockedLook);
    }
    // The lock shows for both lockavatar and nextUnlock; the latter adds the advert mark.
    lockIcon_->SetActive(!unlocked);
    imgWatchAd->SetActive(status == AvatarStatus::nextUnlock);
    // Hidden on each fill, so a bubble opened for one avatar does not stay when the cell shows
    // another.
    toolTips->node()->SetActive(false);
}

void AvatarElement::SetSelected(bool selected) {
    if (auto* image = border->GetComponent<eng::Image>()) {
        image->color = selected ? kChosen : eng::Color::White();
    }
}

void AvatarElement::ShowToolTip() {
    toolTips->node()->SetActive(true);
    toolTips->Init();
}

}  // namespace glim
