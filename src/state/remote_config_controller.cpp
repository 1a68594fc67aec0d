#include "state/remote_config_controller.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "state/hooks.h"
#include "state/records/parse_json.h"
#include "state/scene_names.h"
#include "state/world_time.h"

namespace glim {

RemoteConfigController* RemoteConfigController::instance = nullptr;

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Whole-number parsing: an optional sign and digits only ("12", "-3"; not "1.0" or "12a").
std::optional<int> ParseWholeNumber(std::string_view text) {
    text = Trim(text);
    // One sign at most: "+3" reads, "+-3" does not.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Decimal parsing with a point as the separator ("2.5", "3", "-0.25", "1e3").
std::optional<double> ParseDecimal(std::string_view text) {
    text = Trim(text);
    // One sign at most: "+3" reads, "+-3" does not.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

using Wrap = std::string (*)(std::string_view);

// A remote value holding a bare array is wrapped into the object its record reads.
template <class Record>
bool ReadRecord(const std::string& text, Record& out, const char* what, Wrap wrap) {
    if (wrap != nullptr) return ParseJson(wrap(text), out, what);
    return ParseJson(text, out, what);
}

template <class Row, class Map>
void FillMapById(const std::vector<Row>& rows, Map& out) {
    out.clear();
    for (const auto& row : rows) out[row.id] = row;
}

std::string LastPathComponent(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

RemoteConfigController::RemoteConfigController(const Services& services) : services_(services) {
    if (instance == nullptr) instance = this;
    BuildRows();
    SetBuiltinDefaults();
}

RemoteConfigController::~RemoteConfigController() {
    if (instance == this) instance = nullptr;
}

std::string RemoteConfigController::BuiltinText(const std::string& key) const {
    auto it = builtinTexts_.find(key);
    return it == builtinTexts_.end() ? std::string() : it->second;
}

void RemoteConfigController::BuildRows() {
    // Each row reads the service's text and converts it into its field; the order is the
    // order of reading, which matters when a value cannot be converted.
    auto intRow = [this](const char* key, int& field, int def) {
        rows_.push_back(
            {key, plat::RemoteDefaultValue(int64_t{def}), [&field](const plat::RemoteValue& v) {
                 auto parsed = ParseWholeNumber(v.text);
                 if (!parsed) return false;
                 field = *parsed;
                 return true;
             }});
    };
    auto floatRow = [this](const char* key, float& field, int def) {
        rows_.push_back(
            {key, plat::RemoteDefaultValue(int64_t{def}), [&field](const plat::RemoteValue& v) {
                 auto parsed = ParseDecimal(v.text);
                 // A number no float can hold cannot be converted either.
                 if (!parsed || std::abs(*parsed) > std::numeric_limits<float>::max()) {
                     return false;
                 }
                 field = static_cast<float>(*parsed);
                 return true;
             }});
    };
    auto numberRow = [this](const char* key, double& field, double def) {
        rows_.push_back({key, plat::RemoteDefaultValue(def), [&field](const plat::RemoteValue& v) {
                             field = v.AsNumber();
                             return true;
                         }});
    };
    auto boolRow = [this](const char* key, bool& field, int def) {
        rows_.push_back(
            {key, plat::RemoteDefaultValue(int64_t{def}), [&field](const plat::RemoteValue& v) {
                 field = v.AsNumber() == 1.0;
                 return true;
             }});
    };
    auto textRow = [this](const char* key, std::string& field, std::optional<std::string> def) {
        std::optional<plat::RemoteDefaultValue> registered;
        if (def) registered = plat::RemoteDefaultValue(*def);
        rows_.push_back({key, registered, [&field](const plat::RemoteValue& v) {
                             field = v.text;
                             return true;
                         }});
    };
    // A JSON value replaces its record when it reads; an empty text leaves the record as it is.
    auto jsonRow = [this](const char* key, auto& field, bool registerBuiltin,
                          Wrap wrapKey = nullptr) {
        std::optional<plat::RemoteDefaultValue> registered;
        if (registerBuiltin) registered = plat::RemoteDefaultValue(BuiltinText(key));
        rows_.push_back({key, registered, [&field, key, wrapKey](const plat::RemoteValue& v) {
                             if (v.text.empty()) return true;
                             return ReadRecord(v.text, field, key, wrapKey);
                         }});
    };
    // Built-in texts first: JSON rows register them as their defaults.
    for (const char* key :
         {"daily_mission_json", "road_map_json", "daily_spin_values", "reward_daily_vip",
          "gift_box", "more_game", "sale_off", "package_detail", "daily_login", "group_level_topic",
          "group_level_task", "group_type_level_data", "data_change_log"}) {
        std::optional<std::string> text;
        if (services_.files != nullptr) {
            text = services_.files->ReadBuiltinText(std::string("remote/") + key + ".json");
        }
        if (!text || text->empty()) {
            plat::Log().warn("Built-in remote value {} is missing", key);
            continue;
        }
        builtinTexts_[key] = *text;
    }

    const auto setting = [this](const char* path) {
        return services_.settings ? services_.settings->GetString(path) : std::string();
    };

    intRow("time_between_ad", time_between_ad, 120);
    intRow("time_between_reward_inter", time_between_reward_inter, 10);
    intRow("show_interstitial_after", show_interstitial_after, 30);
    intRow("level_win", level_win, 3);
    numberRow("value_exceeds", value_exceeds, 0.001);
    floatRow("multiply_ads_soft_currency", multiply_ads_softCurrency, 3);
    numberRow("lost_percent_soft_currency", lost_percent_softCurrency, 0.25);
    floatRow("item_soft_price_ratio", item_soft_price_ratio, 1);
    floatRow("item_hard_price_ratio", item_hard_price_ratio, 1);
    intRow("change_free_item_price", change_free_item_price, 0);
    intRow("init_soft_currency", init_softCurrency, 1000);
    intRow("init_hard_currency", init_hardCurrency, 10);
    textRow("country_filter", country, "ALL");
    rows_.push_back({kAdsAppKey, plat::RemoteDefaultValue(setting("ads/app_key")),
                     [this](const plat::RemoteValue& v) {
                         if (!v.text.empty() && services_.preferences != nullptr) {
                             services_.preferences->SetString("ADS_KEY", v.text);
                         }
                         return true;
                     }});
    textRow("time_api_url", timeAPIUrl, setting("time_api_url"));
    textRow("time_api_url_backup", timeAPIUrlBackup, setting("time_api_url_backup"));
    textRow("server_api_url", serverApiUrl, setting("server_api_url"));
    textRow("server_resource_url", serverResourceUrl, setting("server_resource_url"));
    floatRow("hire_time", hireTime, 12);
    textRow("item_removed", removedItem, std::string());
    intRow("level_show_rate_panel", levelShowRatePanel, 3);
    textRow("version_control", versionControl, std::nullopt);
    jsonRow("daily_mission_json", dailyMissionData, true);
    textRow("road_map_json", roadMapJson, BuiltinText("road_map_json"));
    textRow("avatar_level_unlock", avatarLevelUnlock, avatarLevelUnlock);
    jsonRow("daily_spin_values", dailySpinData, true);
    jsonRow("reward_daily_vip", rewardDailyVip, true);
    jsonRow("gift_box", giftBox, true);
    intRow("sleep_mode", sleepMode, 0);
    intRow(kAttributionSandboxKey, attributionSandbox, 0);
    rows_.push_back({"sort_item",
                     plat::RemoteDefaultValue(std::string(R"({"level":3,"itemCount":4})")),
                     [this](const plat::RemoteValue& v) {
                         if (v.text.empty()) return true;
                         return ReadRecord(v.text, sortItemData, "sort_item", nullptr);
                     }});
    intRow("active_banner", activeBanner, 1);
    intRow("active_interstitial", activeInterstitial, 1);
    intRow("option_show_rating", optionShowRating, 1);
    boolRow(kSendAttributionEventKey, sendAttributionEvent, 0);
    boolRow("ignore_time_server", ignoreTimeServer, 0);
    intRow("show_gift_result", isShowGiftResult, 1);
    intRow("select_xreward_result", isSelectXRewardResult, 1);
    intRow("is_jackpot", isJackpot, 1);
    intRow("show_interstitial_category", show_interstitial_category, 0);
    rows_.push_back(
        {"sub_solution", plat::RemoteDefaultValue(int64_t{0}), [this](const plat::RemoteValue& v) {
             auto parsed = ParseWholeNumber(v.text);
             if (!parsed) return false;
             sub_solution = *parsed;
             isSubSolution = sub_solution == 1;
             if (services_.preferences != nullptr) {
                 services_.preferences->SetBool("sub_solution", isSubSolution);
             }
             return true;
         }});
    intRow("preview_vip_item", previewVipItem, 0);
    intRow("enable_rent_item_by_reward", enable_rent_item_by_reward, 1);
    intRow("free_x_rewards", free_x_rewards, 0);
    jsonRow("more_game", moregameData, true);
    // No text means no sale-off campaign at all.
    rows_.push_back(
        {"sale_off", plat::RemoteDefaultValue(std::string()), [this](const plat::RemoteValue& v) {
             if (v.text.empty()) {
                 saleOff.reset();
                 return true;
             }
             SaleOff record;
             if (!ReadRecord(v.text, record, "sale_off", nullptr)) return false;
             saleOff = record;
             return true;
         }});
    textRow("premium_package", premiumPackage, premiumPackage);
    intRow("use_localized_price", useLocalizedPrice, 0);
    jsonRow("package_detail", packageDetail, true);
    numberRow("monthly_cycles", monthly_cycles, 3.0);
    numberRow("store_commission_rate", store_comission_rate, 0.85);
    jsonRow("daily_login", dailyLogin, true);
    rows_.push_back({"group_level_topic",
                     plat::RemoteDefaultValue(BuiltinText("group_level_topic")),
                     [this](const plat::RemoteValue& v) {
                         if (v.text.empty()) return true;
                         GroupLevelTopic record;
                         if (!ReadRecord(v.text, record, "group_level_topic", WrapGroupLevelTopic))
                             return false;
                         FillMapById(record.groupLevelTopics, groupLevelTopic);
                         return true;
                     }});
    rows_.push_back({"group_level_task", plat::RemoteDefaultValue(BuiltinText("group_level_task")),
                     [this](const plat::RemoteValue& v) {
                         if (v.text.empty()) return true;
                         GroupLevelTask record;
                         if (!ReadRecord(v.text, record, "group_level_task", WrapGroupLevelTask))
                             return false;
                         FillMapById(record.groupLevelTask, groupLevelTask);
                         return true;
                     }});
    rows_.push_back(
        {"group_type_level_data", plat::RemoteDefaultValue(BuiltinText("group_type_level_data")),
         [this](const plat::RemoteValue& v) {
             if (v.text.empty()) return true;
             GroupTypeLevelData record;
             if (!ReadRecord(v.text, record, "group_type_level_data", WrapGroupTypeLevelData))
                 return false;
             FillMapById(record.groupLevelType, groupTypeLevelData);
             return true;
         }});
    // The change log is merged: entries the remote value does not list stay.
    rows_.push_back({"data_change_log", std::nullopt, [this](const plat::RemoteValue& v) {
                         if (v.text.empty()) return true;
                         ChangeLog record;
                         if (!ReadRecord(v.text, record, "data_change_log", nullptr)) return false;
                         for (const auto& entry : record.changeLogs) {
                             changeLogData[LastPathComponent(entry.file)] = entry;
                         }
                         return true;
                     }});
    rows_.push_back({"event_mode_ver3", plat::RemoteDefaultValue(std::string()),
                     [this](const plat::RemoteValue& v) {
                         if (v.text.empty()) return true;
                         if (!ReadRecord(v.text, eventModeData, "event_mode_ver3", nullptr))
                             return false;
                         eventsApplied_ = true;
                         return true;
                     }});
}

void RemoteConfigController::SetBuiltinDefaults() {
    // URLs come from the settings until the service answers.
    if (services_.settings != nullptr) {
        timeAPIUrl = services_.settings->GetString("time_api_url");
        timeAPIUrlBackup = services_.settings->GetString("time_api_url_backup");
        serverApiUrl = services_.settings->GetString("server_api_url");
        serverResourceUrl = services_.settings->GetString("server_resource_url");
    }
    if (services_.preferences != nullptr) {
        isSubSolution = services_.preferences->GetBool("sub_solution", false);
    }
    roadMapJson = BuiltinText("road_map_json");
    const auto builtin = [this](const char* key, auto& field, Wrap wrapKey = nullptr) {
        const std::string text = BuiltinText(key);
        if (!text.empty()) ReadRecord(text, field, key, wrapKey);
    };
    builtin("daily_mission_json", dailyMissionData);
    builtin("daily_spin_values", dailySpinData);
    builtin("reward_daily_vip", rewardDailyVip);
    builtin("gift_box", giftBox);
    builtin("more_game", moregameData);
    builtin("package_detail", packageDetail);
    builtin("daily_login", dailyLogin);
    {
        const std::string text = BuiltinText("sale_off");
        SaleOff record;
        if (!text.empty() && ReadRecord(text, record, "sale_off", nullptr)) saleOff = record;
    }
    GroupLevelTopic topics;
    builtin("group_level_topic", topics, WrapGroupLevelTopic);
    FillMapById(topics.groupLevelTopics, groupLevelTopic);
    GroupLevelTask tasks;
    builtin("group_level_task", tasks, WrapGroupLevelTask);
    FillMapById(tasks.groupLevelTask, groupLevelTask);
    GroupTypeLevelData types;
    builtin("group_type_level_data", types, WrapGroupTypeLevelData);
    FillMapById(types.groupLevelType, groupTypeLevelData);
    ChangeLog changeLog;
    builtin("data_change_log", changeLog);
    for (const auto& entry : changeLog.changeLogs) {
        changeLogData[LastPathComponent(entry.file)] = entry;
    }
    LoadModels();
}

void RemoteConfigController::LoadModels() {
    if (services_.files == nullptr) return;
    auto text = services_.files->ReadBuiltinText("models.json");
    if (!text || text->empty()) {
        plat::Log().warn("Built-in models.json is missing");
        return;
    }
    const auto first = text->find_first_not_of(" \t\r\n");
    const bool bare = first != std::string::npos && (*text)[first] == '[';
    ModelData models;
    const std::string doc = bare ? WrapModelData(*text) : *text;
    if (!ParseJson(doc, models, "models.json")) return;
    std::stable_sort(models.models.begin(), models.models.end(),
                     [](const Model& a, const Model& b) { return a.sort_order < b.sort_order; });
    modelsData = std::move(models);
    modelsDic.clear();
    for (const auto& model : modelsData.models) modelsDic[model.id] = model;
}

plat::RemoteDefaults RemoteConfigController::Defaults() const {
    plat::RemoteDefaults defaults;
    for (const auto& row : rows_) {
        if (row.registered) defaults.emplace_back(row.key, *row.registered);
    }
    return defaults;
}

std::optional<int> RemoteConfigController::ChangeLogVersion(const std::string& fileName) const {
    auto it = changeLogData.find(fileName);
    if (it == changeLogData.end()) return std::nullopt;
    return it->second.version;
}

void RemoteConfigController::InitRemoteConfig() {
    sceneConnection_ = ConnectSceneChanged(
        services_, [this](const std::string& name) { OnActiveSceneChanged(name); });
    if (services_.remoteConfig == nullptr) {
        plat::Log().error("Remote configuration unavailable: no service");
        return;
    }
    const auto status = services_.remoteConfig->CheckDependencies();
    if (!status.available) {
        plat::Log().error("Could not resolve all remote configuration dependencies: {}",
                          status.text);
        return;
    }
    services_.remoteConfig->SetDefaults(Defaults());
    racing_ = true;
    raceDeadline_ = (services_.clock ? services_.clock->RunTime() : 0.0) + kFetchTimeoutSeconds;
    std::weak_ptr<char> alive = alive_;
    services_.remoteConfig->FetchAsync(0.0, [this, alive](bool success) {
        if (alive.expired()) return;
        OnFetchDone(success);
    });
}

void RemoteConfigController::OnFetchDone(bool success) {
    // A fetch that answers after the race was lost is not used, even when the frame has not
    // yet noticed that the time is up.
    if (!racing_) return;
    if (services_.clock != nullptr && services_.clock->RunTime() >= raceDeadline_) {
        Update();
        return;
    }
    racing_ = false;
    if (success) services_.remoteConfig->Activate();
    GetValue();
}

void RemoteConfigController::Update() {
    if (!racing_ || services_.clock == nullptr) return;
    if (services_.clock->RunTime() < raceDeadline_) return;
    racing_ = false;
    GetValue();
    if (services_.analytics != nullptr) services_.analytics->LogEvent("game_load_failed");
}

bool RemoteConfigController::GetValue() {
    if (services_.remoteConfig == nullptr) return false;
    eventsApplied_ = false;
    for (const auto& row : rows_) {
        const plat::RemoteValue value = services_.remoteConfig->GetValue(row.key);
        if (!row.apply(value)) {
            plat::Log().error("Remote value {} cannot be read: \"{}\"; later values not read",
                              row.key, value.text);
            return false;
        }
    }
    if (eventsApplied_) FilterEvents();

    auto* worldTime = WorldTime::instance;
    if (worldTime != nullptr && worldTime->currentState != WorldTime::State::Success) {
        // Ask again, now with the remote time addresses.
        worldTime->GetTime();
    } else if (Hooks::Get().eventModeInit) {
        Hooks::Get().eventModeInit();
    }
    if (Hooks::Get().enableNotifications) Hooks::Get().enableNotifications();
    isInitialize = true;
    if (services_.preferences != nullptr) services_.preferences->SetString("user_country", country);
    return true;
}

void RemoteConfigController::FilterEvents() {
    const auto keep = [this](const EventModel& event) {
        if (country == "ALL") return true;
        const auto& list = event.countries;
        return std::find(list.begin(), list.end(), "ALL") != list.end() ||
               std::find(list.begin(), list.end(), country) != list.end();
    };
    for (auto* events : {&eventModeData.current, &eventModeData.next}) {
        std::erase_if(*events, [&](const EventModel& event) { return !keep(event); });
    }
}

void RemoteConfigController::OnActiveSceneChanged(const std::string& sceneName) {
    if (isFirstLoadMenu || sceneName != kSceneMainMenu) return;
    isFirstLoadMenu = true;
    const double loadTime = WorldTime::instance ? WorldTime::instance->totalSecondToShowMenu : 0.0;
    if (services_.analytics != nullptr) {
        services_.analytics->LogEvent("main_menu_first_time_loaded", {{"load_time", loadTime}});
    }
    if (Hooks::Get().showBanner) Hooks::Get().showBanner();
}

}  // namespace glim
