#pragma once
// The gameplay screen: both category tab bars built from the task, the item list, the makeup
// tab bar, the buy and VIP popups, the submit confirmation, the waiting countdown before the
// verdict, the back key and the leave-match popup. It owns the gameplay state the rules read.
// Buying, hiring and the verdict are the match controller's; outfit rules the item controller's.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/signal.h"
#include "match/match_views.h"
#include "match/type_controller.h"
#include "state/interstitial_placement_name.h"
#include "state/picture.h"
#include "state/records/item.h"
#include "state/services.h"

namespace eng {
class Node;
class ScrollList;
class Text;
}  // namespace eng

namespace glim {

class ItemScrollView;
class ItemMakeUpScrollView;
class TypeMakeupController;
class PopupConfirmUpgradeVipMember;
class LoadingAdPanel;
class DragItemController;

class UIController : public eng::Component, public GameplayScreen {
  public:
    static constexpr const char* kLayout = "screens/match/gameplay.json";
    static constexpr std::array kNodes{"objBackground",
                                       "defaultBackground",
                                       "background",
                                       "topBar",
                                       "exitButton",
                                       "txtCash",
                                       "btnAddCash",
                                       "txtGem",
                                       "btnAddGem",
                                       "txtTrophy",
                                       "infoButton",
                                       "previewButton",
                                       "makeupButton",
                                       "submitButton",
                                       "lockMark",
                                       "lockText",
                                       "listPanel",
                                       "typeList",
                                       "itemList",
                                       "btnRemoveAll",
                                       "makeupPanel",
                                       "makeupTypeList",
                                       "makeupList",
                                       "makeupBackButton",
                                       "btnRemoveAllMakeup",
                                       "infoCardPlayer",
                                       "playerAvatar",
                                       "playerName",
                                       "infoCardCompetitor",
                                       "competitorAvatar",
                                       "competitorName",
                                       "leftScore",
                                       "rightScore",
                                       "popupTask",
                                       "taskCover",
                                       "taskDescription",
                                       "btnCloseTask",
                                       "confirmSubmitPanel",
                                       "btnConfirmSubmit",
                                       "btnCancelSubmit",
                                       "btnCloseSubmit",
                                       "noticePopup",
                                       "btnCloseNotice",
                                       "notHaveMakeupPopup",
                                       "btnCloseNoMakeup",
                                       "comfirmBackPopup",
                                       "btnLeaveMatch",
                                       "btnStayMatch",
                                       "waittingPanel",
                                       "txtWaiting",
                                       "popupComfirm",
                                       "buyText",
                                       "buyCash",
                                       "buyGem",
                                       "buyCashPrice",
                                       "buyGemPrice",
                                       "buyHireText",
                                       "buyHireButton",
                                       "buyHireDisabled",
                                       "buyCashButton",
                                       "buyGemButton",
                                       "btnCloseBuy",
                                       "popupComfirmItemVip",
                                       "btnUpgradeItemVip",
                                       "btnCloseItemVip",
                                       "popupConfirmUpgradeVipMember",
                                       "imgCover",
                                       "btnUpgradeVip",
                                       "btnCloseUpgradeVip",
                                       "popupAds",
                                       "objItemSoft",
                                       "objItemHard",
                                       "hireText",
                                       "buttonHire",
                                       "buttonHireDisable",
                                       "buttonBuy",
                                       "buttonBuyHard",
                                       "priceBuyText",
                                       "priceBuyTextHard",
                                       "btnClosePopupAds",
                                       "popupConfirmItemVip",
                                       "btnClosePopupConfirmItemVip",
                                       "btnUpgradePopupConfirmItemVip",
                                       "popupNoConnection",
                                       "btnCloseNoConnection",
                                       "lockItemToolTips",
                                       "buyParticle",
                                       "appearParticle",
                                       "dragCursor",
                                       "bottomButtons",
                                       "btnBackHome",
                                       "btnShare",
                                       "btnCamera"};
    // Shop and offer placements the screen opens.
    static constexpr int kAddGemGameplay = 0;
    static constexpr int kAddCashGameplay = 1;
    static constexpr int kBuyItemGem = 5;
    // The VIP offer opened from a VIP item.
    static constexpr int kOpenFromItemVip = 13;

    static UIController* instance;
    // After a VIP upgrade, by what asked for it.
    static eng::Signal<>& OnUpgradeVipMembeSucessAtCategoryDressup();
    static eng::Signal<>& OnUpgradeVipMembeSucessAtCategoryMakeup();
    static eng::Signal<>& OnUpgradeVipMembeSucessAtItemMakeUp();

    explicit UIController(const Services& services);
    ~UIController() override;

    STATE_GAMEPLAY state_gameplay = STATE_GAMEPLAY::DressUp;
    // 0 while a list or camera move runs, 1 with the list up, 2 in the whole-model preview.
    int previewState = 0;
    bool isMotion = false;
    bool isWaiting = false;
    float waitingTime = 0.0f;
    float tempStep = 0.0f;
    std::vector<std::unique_ptr<TypeController>> typeButton;
    std::vector<std::unique_ptr<TypeMakeupController>> typeMakeupButton;
    bool isShowComfirmBuyPopup = false;
    bool isShowConfirmItemVip = false;
    TYPE_UPGRADE cur_type = TYPE_UPGRADE::none;

    // The lists and widgets the match controller moves.
    ItemScrollView* dressList() const { return dressList_; }
    ItemMakeUpScrollView* makeupList() const { return makeupList_; }
    // The makeup tool's cursor.
    DragItemController* dragItem() const { return dragItem_; }
    eng::Node* Widget(const char* name) const;

    // ---- GameplayScreen ----
    STATE_GAMEPLAY GameplayState() const override { return state_gameplay; }
    void SetSubmitLocked(bool locked, const std::string& message = {}) override;

    // ---- item list, preview, makeup bar -----------------------------------------------------
    void ShowTapList();
    void HideListItem(bool isSubmit);
    void PreviewModel();
    void ShowMakeUpTab();
    void HideMakeUpTab();
    void MakeupModeOnClick();
    void BackMakeupOnClick();
    // The starting category.
    void AutoOnClickType();
    // Every tab of both bars in its unselected look.
    void ResetAllTypeButton();

    // ---- submit ----------------------------------------------------------------------------
    void PrepareForSubmit();
    void CancelSubmit();
    void NotFullDressedNotice();
    // The timed sequence after the submit: info cards, the waiting countdown.
    void SubmitScene();

    // ---- popups ----------------------------------------------------------------------------
    void ShowComfirmBuyPopup(int id, const Item& item);
    void CloseComfirmAdsBuyPopup();
    void ShowConfirmItemVip(int id, const Item& item);
    void CloseConfirmItemvip();
    void CloseMakeupVipPopup();
    void ShowComfirmUpgradeVipMember(const Picture& picture, TYPE_UPGRADE type);
    void ShowPopupPremium(int openAction);
    void ShowPopupPremiumItemVip();
    // The purchase service granted the full version.
    void UpgradeVipMemberSuccess();
    // The safe-area layout again (the banner came or went with VIP).
    void Layout();
    void ShowShopPanel(int placement);
    void ShowFreeCash(int actionSource);
    void AddGemOnClick();
    void AddCashOnClick();
    void CheckShowInterstitial(const std::string& placementName,
                               InterstitialPlacementName actionSource);
    // The loading-ad overlay plays an interstitial for the placement.
    void ShowLoadingAd(InterstitialPlacementName placement);
    void ShowPanel(eng::Node* panel);
    void ClosePanel(eng::Node* panel);
    void ShowTaskCard();
    // The bottom button bar (home, share, photo) grows in after the result.
    void ShowBottomButton();
    // Slides `out` away and `in` into its place.
    void ItemButtonMove(eng::Node* in, eng::Node* out);

    // ---- reports of purchases made from the screen -----------------------------------------
    void ReportPurchase(const char* event, int itemId) const;
    void PushPurchaseAttribution(bool cash, int itemId) const;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void FixedUpdate(float dt) override;
    void OnDestroy() override;

  private:
    void BindButtons();
    void BuildTabs();
    void BindTabBar(eng::ScrollList* bar, bool makeup);
    void SyncCounters();
    void BuyFromPopup(bool cash);
    void SlideTo(eng::Node* node, eng::Vec2 anchored, float seconds,
                 std::function<void()> done = {});
    // A bottom sheet (buy, VIP item) slides up over the submit and preview buttons, or back down
    // and away, giving them back unless the look is submitted.
    void OpenSheet(const char* name);
    void CloseSheet(const char* name);
    void PlaySound(const char* clip) const;
    bool TutorialDone() const;
    bool IsEventMatch() const;

    Services services_;
    std::map<std::string, eng::Node*> widgets_;
    ItemScrollView* dressList_ = nullptr;
    ItemMakeUpScrollView* makeupList_ = nullptr;
    PopupConfirmUpgradeVipMember* upgradeOffer_ = nullptr;
    LoadingAdPanel* loadingAdPanel_ = nullptr;
    DragItemController* dragItem_ = nullptr;
    eng::ScrollList* typeBar_ = nullptr;
    eng::ScrollList* makeupBar_ = nullptr;
    eng::Subscriptions subs_;
    int buyIndex_ = -1;
    Item buyItem_;
    int waitingTicks_ = 0;
};

}  // namespace glim
