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

    int time_between_ad = 120;
    int time_between_reward_inter = 0;
    int show_interstitial_after = 30;
    int level_win = 3;
    double value_exceeds = 0.001;
    float multiply_ads_softCurrency = 3.0f;
    double lost_percent_softCurrency = 0.25;
    float item_soft_price_ratio = 1.0f;
    float item_hard_price_ratio = 1.0f;
    int change_free_item_price = 0;
    int init_softCurrency = 1000;
    int init_hardCurrency = 10;
    std::string country = "ALL";
    std::string timeAPIUrl;
    std::string timeAPIUrlBackup;
    std::string serverApiUrl;
    std::string serverResourceUrl;
    float hireTime = 12.0f;
    std::string removedItem;
    int levelShowRatePanel = 3;
    // Empty until a remote value arrives.
    std::string versionControl;
    DailyMissionData dailyMissionData;
    std::string roadMapJson;
    std::string avatarLevelUnlock = kDefaultAvatarLevelUnlock;
    DailySpinData dailySpinData;
    RewardDailyVip rewardDailyVip;
    GiftBox giftBox;
    int sleepMode = 0;
    int attributionSandbox = 0;
    SortItemData sortItemData{3, 2};
    int activeBanner = 1;
    int activeInterstitial = 1;
    int optionShowRating = 2;
    bool sendAttributionEvent = false;
    bool ignoreTimeServer = false;
    int isShowGiftResult = 1;
    int isSelectXRewardResult = 1;
    int isJackpot = 1;
    int show_interstitial_category = 0;
    int sub_solution = 0;
    bool isSubSolution = false;
    int previewVipItem = 0;
    int enable_rent_item_by_reward = 1;
    int free_x_rewards = 0;
    MoregameData moregameData;
    // Absent when there is no sale-off campaign.
    std::optional<SaleOff> saleOff;
    std::string premiumPackage = "lumetra.premium3dollar.version.weekly";
    int useLocalizedPrice = 1;
    PackageDetail packageDetail;
    double monthly_cycles = 0.0;
    double store_comission_rate = 0.0;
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
        // Converts and stores the value; false when it cannot be converted.
        std::function<bool(const plat::RemoteValue&)> apply;
    };

    void BuildRows();
    void SetBuiltinDefaults();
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
