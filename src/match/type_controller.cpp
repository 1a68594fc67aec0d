/*
 * Turns one category of the task into a tab that can be clicked. Init decides from the stored win
 * count whether it starts locked, a click moves the selection to it and has ItemController show
 * the category, and Draw paints the result onto a list cell. Tabs of one bar share a static
 * signal, so a clicked tab tells the whole bar to unselect before it marks itself selected. A VIP
 * category clicked without the full version opens the upgrade offer instead, and the upgrade
 * signal later repeats the click on the tab that asked. Init has to run before a tab hears either
 * signal.
 */
#include "match/type_controller.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "engine/text.h"
#include "match/item_controller.h"
#include "match/match_hooks.h"
#include "match/type_index.h"
#include "match/ui_controller.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "state/game_manager.h"
#include "state/keys.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"

namespace glim {

namespace {
// Dress-up tab icons are drawn this wide.
constexpr float kDressUpIconWidth = 50.0f;
}  // namespace

eng::Signal<>& TypeController::OnClickType() {
    static eng::Signal<> clicks;
    return clicks;
}

TypeController::TypeController(const Services& services) : services_(services) {}

void TypeController::Init(const Types& types, int index) {
    data = types;
    typeIndex = index;
    // Clicks() and Upgrades() are virtual; calling them here and not in the constructor lets a
    // derived tab connect to the signals of its own bar.
    otherClick_ = Clicks().Connect([this] { OtherTypeClick(); });
    upgrade_ = Upgrades().Connect([this] { UpgradeVipMembeSucess(); });
    if (LoadDataController* loader = LoadDataController::instance) {
        // Until the callback delivers the picture, spriteType is empty and Draw hides the icon.
        loader->LoadSprite(
            types.icon, 1,
            [this](Picture picture) {
                spriteType = std::move(picture);
                Changed();
            },
            100.0f);
    }
    const RemoteConfigController* remote = RemoteConfigController::instance;
    // The VIP gate holds only while the remote config turns it on; with no config the category is
    // an ordinary one.
    isTypeVip = types.vip == 1 && remote != nullptr && remote->isSubSolution;
    const int level = ItemController::instance ? ItemController::instance->UnlockLevel(types) : 0;
    const int wins = services_.preferences->GetInt(GameManager::WIN_COUNT, 0);
    // With a level of 5, four wins lock the tab and five leave it open; without an ItemController
    // the level is 0 and nothing locks.
    if (wins < level) {
        status = STATUS_TYPE::unlock;
        lockText = (isTypeVip ? "Become a VIP Member and earn " : "Earn ") + std::to_string(level) +
                   " trophies to get this category.";
    }
}

void TypeController::OnClick(bool isAuto) {
    // A locked tab stays shut, and the tab already selected does not load its category again.
    if (status != STATUS_TYPE::unselect) return;
    UIController* ui = UIController::instance;
    if (isTypeVip && services_.preferences->GetInt(pref::kFullVersion, 0) != 1) {
        if (ui) ui->ShowComfirmUpgradeVipMember(spriteType, UpgradeKind());
        isCurTypeWhenUpgradeVimMember = true;
        return;
    }
    // This tab hears the signal too. Its status is still unselect, so OtherTypeClick leaves it
    // alone; had it been set to selected first, the emit would undo it.
    Clicks().Emit();
    status = STATUS_TYPE::selected;
    Changed();
    if (ItemController::instance) ItemController::instance->ChangeType(typeIndex);
    CallHook(MatchHooks::Get().tutorialTypeClick, "TutorialGameplay", typeIndex);
    ClosePopups();
    const RemoteConfigController* remote = RemoteConfigController::instance;
    if (remote && remote->show_interstitial_category == 1 && !isAuto && ui) {
        ui->CheckShowInterstitial("Category_click", InterstitialPlacementName::ChangeType);
    }
}

void TypeController::OtherTypeClick() {
    // Cleared ahead of the status test, because a tab waiting for an upgrade is itself unselected.
    isCurTypeWhenUpgradeVimMember = false;
    if (status != STATUS_TYPE::selected) return;
    status = STATUS_TYPE::unselect;
    Changed();
}

void TypeController::UpgradeVipMembeSucess() {
    if (!isCurTypeWhenUpgradeVimMember) return;
    // Cleared before the click, since OnClick sets it again if the full version is still not
    // stored.
    isCurTypeWhenUpgradeVimMember = false;
    OnClick(false);
}

eng::Signal<>& TypeController::Upgrades() const {
    return UIController::OnUpgradeVipMembeSucessAtCategoryDressup();
}

void TypeController::ClosePopups() const {
    if (UIController* ui = UIController::instance) {
        ui->CloseConfirmItemvip();
        ui->CloseComfirmAdsBuyPopup();
    }
}

void TypeController::Changed() const {
    if (onChanged) onChanged();
}

// The cell may have shown another tab before, so flags and opacity are written for both states,
// not just switched on.
void TypeController::Draw(eng::Node* cell) const {
    if (cell == nullptr) return;
    const bool locked = status == STATUS_TYPE::unlock;
    if (eng::Node* label = eng::FindNamed(cell, "label")) {
        if (auto* text = label->GetComponent<eng::Text>()) {
            text->SetText(std::string(CategoryLabel(typeIndex)));
        }
    }
    if (eng::Node* icon = eng::FindNamed(cell, "icon")) {
        auto* image = icon->GetComponent<eng::Image>();
        if (image) {
            image->sprite = spriteType;
            image->preserveAspect = true;
        }
        icon->SetActive(spriteType != nullptr);
        // A locked category's icon is drawn at half opacity.
        icon->SetAlpha(locked ? 0.5f : 1.0f);
        if (spriteType && FixedIconWidth()) {
            // A picture 200 wide and 100 high gives 0.5 and is drawn 50 by 25; the floor of 1
            // keeps a zero width from dividing.
            const float aspect = static_cast<float>(spriteType->height()) /
                                 static_cast<float>(std::max(1, spriteType->width()));
            icon->SetSizeDelta({kDressUpIconWidth, kDressUpIconWidth * aspect});
        } else if (spriteType && image) {
            image->SetNativeSize();
        }
    }
    if (eng::Node* vip = eng::FindNamed(cell, "vipMark")) vip->SetActive(isTypeVip);
    if (eng::Node* cover = eng::FindNamed(cell, "lockCover")) {
        cover->SetActive(locked);
        if (eng::Node* text = eng::FindNamed(cover, "lockText")) {
            if (auto* t = text->GetComponent<eng::Text>()) t->SetText(lockText);
        }
    }
    DrawSelection(cell);
}

void TypeController::DrawSelection(eng::Node* cell) const {
    const bool selected = status == STATUS_TYPE::selected;
    if (eng::Node* box = eng::FindNamed(cell, "box")) {
        if (auto* image = box->GetComponent<eng::Image>()) {
            image->sprite = selected ? spriteSelected : spriteUnselect;
        }
    }
    if (eng::Node* icon = eng::FindNamed(cell, "icon")) {
        if (auto* image = icon->GetComponent<eng::Image>()) {
            image->color = selected ? eng::Color{0, 0, 0, 1} : eng::Color{1, 1, 1, 1};
        }
    }
    // The label reads on either box.
    if (eng::Node* label = eng::FindNamed(cell, "label")) {
        if (auto* text = label->GetComponent<eng::Text>()) {
            text->color = selected ? eng::Color{0.68f, 0.08f, 0.34f, 1} : eng::Color{1, 1, 1, 1};
        }
    }
}

}  // namespace glim
