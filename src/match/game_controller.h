#pragma once
// The match from scene load to the return home: it restores the bought and hired registers
// (and is their only writer), opens the scene, sells and hires items, carries the dressed model
// from the submit to the verdict, books the verdict and leaves.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/geometry.h"
#include "engine/sequence.h"
#include "state/date_time.h"
#include "state/records/item.h"
#include "state/services.h"

namespace eng {
class Animator;
class Canvas;
class Image;
class Node;
class SpriteRenderer;
}  // namespace eng

namespace glim {

class GameController : public eng::Component {
  public:
    // The first created keeps the slot; freed when it goes.
    static GameController* instance;
    // Side numbers of the scorekeeper.
    static constexpr int PlayerID = 0;
    static constexpr int CompetitorID = 1;

    explicit GameController(const Services& services);
    ~GameController() override;

    // Ids bought for good, in purchase order.
    std::vector<int> saveID;
    // The hire register: entry k is the hired id, its expiry (local date text) and the price the
    // item had before the hire.
    std::vector<int> saveHireID;
    std::vector<std::string> saveHireTime;
    std::vector<int> saveOldPrice;
    const std::string idKey = "ITEM_BOUGHT";
    const std::string saveHireIDKey = "HIRE_ID";
    const std::string saveHireTimeKey = "HIRE_TIME";
    const std::string saveOldPriceKey = "OLD_PRICE";
    // The prize of this match: an amount and "SOFT" or "HARD".
    int rewardValue = 0;
    std::string rewardType;
    // Started from a daily mission, which set its own prize.
    bool isSpecialPlay = false;
    // The task card was loaded and is offered.
    bool isShowPopupTask = false;
    // Which list asked for the hire advert now running: "clothes" or "makeup".
    std::string currentTypeItemHire;

    // The scene's parts, bound by the match scene (null in rule tests): the player's model,
    // its canvas and shadow, the competitor's model and its animation, the backdrop.
    eng::Node* transformPlayer = nullptr;
    eng::Canvas* canvasPlayer = nullptr;
    eng::SpriteRenderer* playerShadow = nullptr;
    eng::Node* transformCompetitor = nullptr;
    eng::Animator* animatorCompetitor = nullptr;
    eng::Node* objBackground = nullptr;
    eng::Image* background = nullptr;
    eng::Image* defaultBackground = nullptr;

    // Where the models stand, in world units, and how large they are drawn.
    static constexpr eng::Vec2 kPlayerHome{-1.1f, 0.35f};
    static constexpr float kModelScale = 0.8f;
    // Makeup mode: the camera close on the face.
    static constexpr eng::Vec2 kPlayerFace{0.0f, -9.6f};
    static constexpr float kFaceScale = 2.8f;
    // After the submit the two models stand side by side; the winner steps to the middle.
    static constexpr eng::Vec2 kPlayerSubmit{-1.75f, 0.35f};
    static constexpr eng::Vec2 kCompetitorSubmit{1.75f, 0.35f};
    static constexpr float kSubmitScale = 0.7f;
    static constexpr float kWinnerX = 0.0f;
    static constexpr float kLoserX = 2.6f;

    // ---- the scene -----------------------------------------------------------------------
    // Ends dressing and starts the verdict (once per match).
    void Submit();
    bool submitted() const { return submitted_; }
    // Enters makeup mode; with isUnpreview only the camera moves.
    void ZoomToFace(bool isUnpreview);
    // Leaves makeup mode.
    void ZoomOutFace(bool isUnpreview);
    // The model back to its dress-up framing.
    void FrameModelForDressUp();
    // Asks whether to leave the match.
    void PrepareBackHome();
    // Leaves to the main menu; isBackButton when the player leaves before the verdict.
    void ReturnHome(bool isBackButton);
    // The waiting countdown ran out: the competitor appears, then the grading show.
    void ScoreCounting();
    // The competitor's model is made visible (its appearance animation still hides it).
    void ShowCompetitor();
    void ResetAllTypeButton();

    void Awake() override;
    void Start() override;

    // ---- registers -----------------------------------------------------------------------
    // Scene start: the bought register applied (price 0), then the hire register loaded,
    // cleaned of expired hires and applied (price -1).
    void RestoreRegisters();
    // "ITEM_BOUGHT" into saveID / saveID into it.
    void GetSaveItem();
    void SetSaveItem();
    // The three hire keys into their lists (cut to the shortest when they disagree) / stored
    // together.
    void GetHireItem();
    void SetHireItem();
    bool CheckSaveItem(int idKey) const;
    // The expiry of the hire of the item at `itemIndex` of the current category.
    std::optional<DateTime> GetDateTimeItem(int itemIndex) const;
    // Drops the hires whose expiry has passed (or cannot be read) and gives their items back
    // their old price.
    void SetPriceHireItem();
    // "yyyy-MM-dd HH-mm-ss", zero-padded, from wall-clock fields.
    static std::string ConvertDateToString(DateTime date);
    // The exact pattern above, nothing else.
    static std::optional<DateTime> ConvertStringToDate(const std::string& text);
    // The device's local wall clock now.
    DateTime LocalNow() const;

    // ---- selling and hiring ----------------------------------------------------------------
    // Sells item `itemIndex` of the current category. Acts only while the item is for sale and
    // the balance covers it; "ITEM_BOUGHT" is stored before the balance.
    void BuyItem(int itemIndex, const Item& item, const std::string& typeItem,
                 const std::string& price_unit);
    // A rewarded advert that hires the item the popup is about; the item is taken now and hired
    // when the reward arrives, if it is still for sale then.
    void WatchAds(const std::string& typeItem);
    // Hires item `itemIndex` of the current category.
    void HireItem(int itemIndex);

    // ---- prize and verdict -----------------------------------------------------------------
    // The prize: a daily mission's stored one (its keys deleted), else the task's level row.
    void FixPrize();
    // Books the verdict: trophy, counters, analytics. Once per match.
    void Winner(bool isPlayer);
    bool verdictBooked() const { return verdictBooked_; }

  private:
    struct PendingHire {
        int typeId = 0;
        int typeIndex = 0;
        int itemIndex = 0;
        int itemId = 0;
        std::string list;
    };
    void Hire(const PendingHire& hire);
    void AfterOwnershipChange(int typeIndex, int itemIndex, int itemId, const std::string& list);
    int CellKey(int typeIndex, int itemId) const;
    void Increment(const char* key, int by = 1) const;
    bool IsEventMatch() const;
    std::string TopicName() const;
    // The purchase sparkle over the bought item's cell.
    void PlayPurchaseEffect(int typeIndex, int itemId, const std::string& list) const;

    eng::Sequence Opening();
    void LoadTaskPictures();
    void SlideBackdrop(float x, std::function<void()> done = {});
    void MoveModel(eng::Node* model, eng::Vec2 to, float scale, std::function<void()> done = {});
    void SetTouch(bool on) const;
    bool TutorialDone() const;

    Services services_;
    std::optional<PendingHire> pendingHire_;
    bool verdictBooked_ = false;
    bool submitted_ = false;
};

}  // namespace glim
