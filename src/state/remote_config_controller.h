#pragma once
// Every tunable value of the game, in force from the first frame with its built-in value and
// replaced by the remote value once the remote-configuration service answers. Also starts the
// fetch race and reports the first arrival at the main menu.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/connection.h"
#include "platform/remote_config.h"
#include "state/records/change_log.h"
#include "state/records/daily_mission.h"
#include "state/records/daily_reward.h"
#include "state/records/event_model.h"
#include "state/records/level_task.h"
#include "state/records/model.h"
#include "state/records/more_game.h"
#include "state/records/package_detail.h"
#include "state/records/topic.h"
#include "state/services.h"

namespace glim {

class RemoteConfigController {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static RemoteConfigController* instance;

    // Seconds the fetch may take before the values already active are used.
    static constexpr double kFetchTimeoutSeconds = 30.0;
    // Remote keys whose names are the game's choice.
    static constexpr const char* kAdsAppKey = "ads_app_key";
    static constexpr const char* kAttributionSandboxKey = "attribution_sandbox";
    static constexpr const char* kSendAttributionEventKey = "send_attribution_event";
    // Trophy counts at which the avatars unlock, in avatar order.
    static constexpr const char* kDefaultAvatarLevelUnlock =
        "0,0,7,7,10,10,20,20,26,26,37,37,44,44,53,53,63,63,72,72,82,82,90,90,99,99,109,109,121,"
        "128,138";

    // Creation: every built-in value, the built-in JSON defaults and the model table.
    explicit RemoteConfigController(const Services& services);
    ~RemoteConfigController();
    RemoteConfigController(const RemoteConfigController&) = delete;
    RemoteConfigController& operator=(const RemoteConfigController&) = delete;

    // The values of the remote keys. What each holds before the fetch and the default
    // registered with the service are declared once, in the row table (BuildRows).
    int time_between_ad{};
    int time_between_reward_inter{};
    int show_interstitial_after{};
    int level_win{};
    double value_exceeds{};
    float multiply_ads_softCurrency{};
    double lost_percent_softCurrency{};
    float item_soft_price_ratio{};
    float item_hard_price_ratio{};
    int change_free_item_price{};
    int init_softCurrency{};
    int init_hardCurrency{};
    std::string country;
    std::string timeAPIUrl;
    std::string timeAPIUrlBackup;
    std::string serverApiUrl;
    std::string serverResourceUrl;
    float hireTime{};
    std::string removedItem;
    int levelShowRatePanel{};
    std::string versionControl;
    DailyMissionData dailyMissionData;
    std::string roadMapJson;
    std::string avatarLevelUnlock;
    DailySpinData dailySpinData;
    RewardDailyVip rewardDailyVip;
    GiftBox giftBox;
    int sleepMode{};
    int attributionSandbox{};
    SortItemData sortItemData;
    int activeBanner{};
    int activeInterstitial{};
    int optionShowRating{};
    bool sendAttributionEvent{};
    bool ignoreTimeServer{};
    int isShowGiftResult{};
    int isSelectXRewardResult{};
    int isJackpot{};
    int show_interstitial_category{};
    int sub_solution{};
    bool isSubSolution{};
    int previewVipItem{};
    int enable_rent_item_by_reward{};
    int free_x_rewards{};
    MoregameData moregameData;
    // Absent when there is no sale-off campaign.
    std::optional<SaleOff> saleOff;
    std::string premiumPackage;
    int useLocalizedPrice{};
    PackageDetail packageDetail;
    double monthly_cycles{};
    double store_comission_rate{};
    // The other plans' value estimates (keys named like the monthly one).
    double weekly_cycles{};
    double weekly_trial_convert_rate{};
    double monthly_trial_convert_rate{};
    double yearly_cycles{};
    double yearly_trial_convert_rate{};
    DailyLogin dailyLogin;
    std::map<int, LevelTopic> groupLevelTopic;
    std::map<int, LevelTask> groupLevelTask;
    std::map<int, GroupTypeLevel> groupTypeLevelData;
    // Content file name (last path component) -> the version the server offers.
    std::map<std::string, DataVersion> changeLogData;
    EventMode eventModeData;
    ModelData modelsData;
    std::map<int, Model> modelsDic;
    // The topic list, filled by the content loader.
    TopicData topicData;
    bool isInitialize = false;
    bool isFirstLoadMenu = false;
    bool isInitAd = false;

    // Called once by the loading screen: registers the scene handler, the defaults, and races
    // the fetch against kFetchTimeoutSeconds.
    void InitRemoteConfig();
    // Reads every remote value into the fields, in table order; stops at a value that cannot
    // be converted. Returns false when it stopped.
    bool GetValue();
    // Once per frame: ends the fetch race when its time is up.
    void Update();
    // The active scene changed to `sceneName`.
    void OnActiveSceneChanged(const std::string& sceneName);

    // The change-log version of a content file, if the change log lists it.
    std::optional<int> ChangeLogVersion(const std::string& fileName) const;
    // The remote keys with their registered defaults, in table order.
    plat::RemoteDefaults Defaults() const;
    // True while the fetch race runs.
    bool IsFetching() const { return racing_; }

  private:
    struct Row {
        std::string key;
        // The default registered with the service; none for keys that are not registered.
        std::optional<plat::RemoteDefaultValue> registered;
        // Sets the value in force from creation until the first reading.
        std::function<void()> beforeFetch;
        // Converts and stores the value; false when it cannot be converted.
        std::function<bool(const plat::RemoteValue&)> apply;
    };

    void BuildRows();
    void SetBeforeFetchValues();
    std::string BuiltinText(const std::string& key) const;
    void LoadModels();
    void FilterEvents();
    void OnFetchDone(bool success);

    Services services_;
    std::vector<Row> rows_;
    std::map<std::string, std::string> builtinTexts_;
    bool eventsApplied_ = false;
    bool racing_ = false;
    double raceDeadline_ = 0.0;
    eng::Connection sceneConnection_;
    // Lets a fetch that answers after this object is gone do nothing.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glim
