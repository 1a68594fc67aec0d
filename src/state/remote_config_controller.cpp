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
#include "services/tracking_names.h"
#include "state/hooks.h"
#include "state/keys.h"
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

// The rows of the by-id tables.
const std::vector<LevelTopic>& ListOf(const GroupLevelTopic& r) {
    return r.groupLevelTopics;
}
const std::vector<LevelTask>& ListOf(const GroupLevelTask& r) {
    return r.groupLevelTask;
}
const std::vector<GroupTypeLevel>& ListOf(const GroupTypeLevelData& r) {
    return r.groupLevelType;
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
    SetBeforeFetchValues();
}

RemoteConfigController::~RemoteConfigController() {
    if (instance == this) instance = nullptr;
}

std::string RemoteConfigController::BuiltinText(const std::string& key) const {
    auto it = builtinTexts_.find(key);
    return it == builtinTexts_.end() ? std::string() : it->second;
}

void RemoteConfigController::BuildRows() {
    // One row per remote key: its conversion into the field, the default registered with the
    // service, and the value in force before the fetch (the same unless given). The order of
    // the rows is the order of reading, which matters when a value cannot be converted.
    auto intRow = [this](const char* key, int& field, int def, std::optional<int> before = {}) {
        rows_.push_back({key, plat::RemoteDefaultValue(int64_t{def}),
                         [&field, value = before.value_or(def)] { field = value; },
                         [&field](const plat::RemoteValue& v) {
                             auto parsed = ParseWholeNumber(v.text);
                             if (!parsed) return false;
                             field = *parsed;
                             return true;
                         }});
    };
    auto floatRow = [this](const char* key, float& field, int def) {
        rows_.push_back({key, plat::RemoteDefaultValue(int64_t{def}),
                         [&field, def] { field = static_cast<float>(def); },
                         [&field](const plat::RemoteValue& v) {
                             auto parsed = ParseDecimal(v.text);
                             // A number no float can hold cannot be converted either.
                             if (!parsed || std::abs(*parsed) > std::numeric_limits<float>::max()) {
                                 return false;
                             }
                             field = static_cast<float>(*parsed);
                             return true;
                         }});
    };
    auto numberRow = [this](const char* key, double& field, double def,
                            std::optional<double> before = {}) {
        rows_.push_back({key, plat::RemoteDefaultValue(def),
                         [&field, value = before.value_or(def)] { field = value; },
                         [&field](const plat::RemoteValue& v) {
                             field = v.AsNumber();
                             return true;
                         }});
    };
    auto boolRow = [this](const char* key, bool& field, int def) {
        rows_.push_back({key, plat::RemoteDefaultValue(int64_t{def}),
                         [&field, def] { field = def == 1; },
                         [&field](const plat::RemoteValue& v) {
                             field = v.AsNumber() == 1.0;
                             return true;
                         }});
    };
    // def: none for a key that is not registered.
    auto textRow = [this](const char* key, std::string& field, std::optional<std::string> def,
                          std::string before) {
        std::optional<plat::RemoteDefaultValue> registered;
        if (def) registered = plat::RemoteDefaultValue(*def);
        rows_.push_back({key, registered, [&field, before] { field = before; },
                         [&field](const plat::RemoteValue& v) {
                             field = v.text;
                             return true;
                         }});
    };
    auto sameTextRow = [&textRow](const char* key, std::string& field, const std::string& def) {
        textRow(key, field, def, def);
    };
    // A JSON row reads its built-in text before the fetch as it reads a remote value;
    // `registered` is the default the service gets (none: not registered). An empty text
    // leaves the record as it is.
    auto jsonRow = [this](const char* key, std::optional<std::string> registered,
                          std::function<bool(const std::string&)> read) {
        std::optional<plat::RemoteDefaultValue> def;
        if (registered) def = plat::RemoteDefaultValue(*registered);
        auto apply = [read](const plat::RemoteValue& v) { return v.text.empty() || read(v.text); };
        rows_.push_back({key, def,
                         [apply, text = BuiltinText(key)] { apply(plat::RemoteValue{text}); },
                         apply});
    };
    // A record read as it is, its built-in text registered.
    auto recordRow = [this, &jsonRow](const char* key, auto& field) {
        jsonRow(key, BuiltinText(key), [&field, key](const std::string& text) {
            return ReadRecord(text, field, key, nullptr);
        });
    };
    // A list of records by id (the bare array wrapped), its built-in text registered.
    auto byIdRow = [this, &jsonRow](const char* key, auto& map, auto asRecord, Wrap wrap) {
        jsonRow(key, BuiltinText(key), [&map, asRecord, key, wrap](const std::string& text) {
            decltype(asRecord) record;
            if (!ReadRecord(text, record, key, wrap)) return false;
            FillMapById(ListOf(record), map);
            return true;
        });
    };

    // Built-in texts first: JSON rows read and register them.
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

    const auto fromSettings = [this](const char* path) {
        return services_.settings ? services_.settings->GetString(path) : std::string();
    };

    intRow("time_between_ad", time_between_ad, 120);
    // No extra wait after a rewarded advert until the configuration answers; a configuration
    // that leaves the key out keeps 10 s.
    intRow("time_between_reward_inter", time_between_reward_inter, 10, 0);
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
    sameTextRow("country_filter", country, "ALL");
    // Not a field: a non-empty key is stored for the advert controller.
    rows_.push_back({kAdsAppKey, plat::RemoteDefaultValue(fromSettings(setting::kAdsAppKey)), [] {},
                     [this](const plat::RemoteValue& v) {
                         if (!v.text.empty() && services_.preferences != nullptr) {
                             services_.preferences->SetString(pref::kAdsKey, v.text);
                         }
                         return true;
                     }});
    // Addresses come from the settings until the service answers.
    sameTextRow("time_api_url", timeAPIUrl, fromSettings(setting::kTimeApiUrl));
    sameTextRow("time_api_url_backup", timeAPIUrlBackup, fromSettings(setting::kTimeApiUrlBackup));
    sameTextRow("server_api_url", serverApiUrl, fromSettings(setting::kServerApiUrl));
    sameTextRow("server_resource_url", serverResourceUrl,
                fromSettings(setting::kServerResourceUrl));
    floatRow("hire_time", hireTime, 12);
    sameTextRow("item_removed", removedItem, std::string());
    intRow("level_show_rate_panel", levelShowRatePanel, 3);
    // Not registered, and empty until a remote value arrives: the boot sequence then knows
    // none was set.
    textRow("version_control", versionControl, std::nullopt, std::string());
    recordRow("daily_mission_json", dailyMissionData);
    sameTextRow("road_map_json", roadMapJson, BuiltinText("road_map_json"));
    sameTextRow("avatar_level_unlock", avatarLevelUnlock, kDefaultAvatarLevelUnlock);
    recordRow("daily_spin_values", dailySpinData);
    recordRow("reward_daily_vip", rewardDailyVip);
    recordRow("gift_box", giftBox);
    intRow("sleep_mode", sleepMode, 0);
    intRow(kAttributionSandboxKey, attributionSandbox, 0);
    // Two items per sort group until the configuration answers; a configuration that leaves
    // the key out asks for four.
    rows_.push_back({"sort_item",
                     plat::RemoteDefaultValue(std::string(R"({"level":3,"itemCount":4})")),
                     [this] {
                         sortItemData = SortItemData{3, 2};
                     },
                     [this](const plat::RemoteValue& v) {
                         if (v.text.empty()) return true;
                         return ReadRecord(v.text, sortItemData, "sort_item", nullptr);
                     }});
    intRow("active_banner", activeBanner, 1);
    intRow("active_interstitial", activeInterstitial, 1);
    // The second rating layout until the configuration answers; the registered default is
    // the first.
    intRow("option_show_rating", optionShowRating, 1, 2);
    boolRow(kSendAttributionEventKey, sendAttributionEvent, 0);
    boolRow("ignore_time_server", ignoreTimeServer, 0);
    intRow("show_gift_result", isShowGiftResult, 1);
    intRow("select_xreward_result", isSelectXRewardResult, 1);
    intRow("is_jackpot", isJackpot, 1);
    intRow("show_interstitial_category", show_interstitial_category, 0);
    // Until the configuration answers, the switch the last run read (kept in the preferences)
    // gates VIP content, so it does not change under the player at start-up.
    rows_.push_back({"sub_solution", plat::RemoteDefaultValue(int64_t{0}),
                     [this] {
                         sub_solution = 0;
                         isSubSolution = services_.preferences != nullptr &&
                                         services_.preferences->GetBool(pref::kSubSolution, false);
                     },
                     [this](const plat::RemoteValue& v) {
                         auto parsed = ParseWholeNumber(v.text);
                         if (!parsed) return false;
                         sub_solution = *parsed;
                         isSubSolution = sub_solution == 1;
                         if (services_.preferences != nullptr) {
                             services_.preferences->SetBool(pref::kSubSolution, isSubSolution);
                         }
                         return true;
                     }});
    intRow("preview_vip_item", previewVipItem, 0);
    intRow("enable_rent_item_by_reward", enable_rent_item_by_reward, 1);
    intRow("free_x_rewards", free_x_rewards, 0);
    recordRow("more_game", moregameData);
    // The built-in campaign runs until the configuration answers; a configuration that
    // leaves the key out has none (an empty text means no sale-off at all).
    const auto readSaleOff = [this](const plat::RemoteValue& v) {
        if (v.text.empty()) {
            saleOff.reset();
            return true;
        }
        SaleOff record;
        if (!ReadRecord(v.text, record, "sale_off", nullptr)) return false;
        saleOff = record;
        return true;
    };
    rows_.push_back(
        {"sale_off", plat::RemoteDefaultValue(std::string()),
         [readSaleOff, text = BuiltinText("sale_off")] { readSaleOff(plat::RemoteValue{text}); },
         readSaleOff});
    sameTextRow("premium_package", premiumPackage, "lumetra.premium3dollar.version.weekly");
    // Store prices are shown until the configuration answers; the registered default hides
    // them.
    intRow("use_localized_price", useLocalizedPrice, 0, 1);
    recordRow("package_detail", packageDetail);
    // The subscription value estimate stays at zero until the configuration answers.
    numberRow("monthly_cycles", monthly_cycles, 3.0, 0.0);
    numberRow("store_commission_rate", store_comission_rate, 0.85, 0.0);
    // The other plans' value estimates, keyed like the monthly one; 0 until the service answers.
    numberRow("weekly_cycles", weekly_cycles, 4.0, 0.0);
    numberRow("weekly_trial_convert_rate", weekly_trial_convert_rate, 0.3, 0.0);
    numberRow("monthly_trial_convert_rate", monthly_trial_convert_rate, 0.3, 0.0);
    numberRow("yearly_cycles", yearly_cycles, 1.0, 0.0);
    numberRow("yearly_trial_convert_rate", yearly_trial_convert_rate, 0.3, 0.0);
    recordRow("daily_login", dailyLogin);
    byIdRow("group_level_topic", groupLevelTopic, GroupLevelTopic{}, WrapGroupLevelTopic);
    byIdRow("group_level_task", groupLevelTask, GroupLevelTask{}, WrapGroupLevelTask);
    byIdRow("group_type_level_data", groupTypeLevelData, GroupTypeLevelData{},
            WrapGroupTypeLevelData);
    // Not registered; merged: entries the remote value does not list stay.
    jsonRow("data_change_log", std::nullopt, [this](const std::string& text) {
        ChangeLog record;
        if (!ReadRecord(text, record, "data_change_log", nullptr)) return false;
        for (const auto& entry : record.changeLogs) {
            changeLogData[LastPathComponent(entry.file)] = entry;
        }
        return true;
    });
    // No events until the configuration answers.
    rows_.push_back({"event_mode_ver3", plat::RemoteDefaultValue(std::string()), [] {},
                     [this](const plat::RemoteValue& v) {
                         if (v.text.empty()) return true;
                         if (!ReadRecord(v.text, eventModeData, "event_mode_ver3", nullptr))
                             return false;
                         eventsApplied_ = true;
                         return true;
                     }});
}

void RemoteConfigController::SetBeforeFetchValues() {
    for (const auto& row : rows_) row.beforeFetch();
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
    if (services_.analytics != nullptr) services_.analytics->LogEvent(ev::game_load_failed);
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
    // Read before the hooks run: the event controller starts only on read values.
    isInitialize = true;

    auto* worldTime = WorldTime::instance;
    if (worldTime != nullptr && worldTime->currentState != WorldTime::State::Success) {
        // Ask again, now with the remote time addresses.
        worldTime->GetTime();
    } else if (Hooks::Get().eventModeInit) {
        Hooks::Get().eventModeInit();
    }
    if (Hooks::Get().enableNotifications) Hooks::Get().enableNotifications();
    if (services_.preferences != nullptr)
        services_.preferences->SetString(pref::kUserCountry, country);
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
        services_.analytics->LogEvent(ev::main_menu_first_time_loaded,
                                      {{param::load_time, loadTime}});
    }
    if (Hooks::Get().showBanner) Hooks::Get().showBanner();
}

}  // namespace glim
