#pragma once
// The names the game state shares with the outside: preference keys and the settings it reads.
// Written once here, used by name everywhere. Remote-configuration keys live in the row table
// of RemoteConfigController; analytics names in services/tracking_names.h.

namespace glim {

namespace pref {
inline constexpr const char* kSoftCurrency = "SOFT_CURRENCY_VALUE";
inline constexpr const char* kHardCurrency = "HARD_CURRENCY_VALUE";
inline constexpr const char* kPlayerName = "PLAYER_NAME";
inline constexpr const char* kFirstTimePlayGame = "FIRST_TIME_PLAYGAME";
inline constexpr const char* kFullVersion = "FULL_VERSION";
inline constexpr const char* kIsTutDone = "IS_TUT_DONE";
inline constexpr const char* kAdsKey = "ADS_KEY";
inline constexpr const char* kSubSolution = "sub_solution";
inline constexpr const char* kUserCountry = "user_country";
}  // namespace pref

// Content files, built in, cached and served by the game server.
namespace content_file {
inline constexpr const char* kTopics = "topics.json";
inline constexpr const char* kTasks = "tasks.json";
inline constexpr const char* kTopicPrefix = "topic_";  // + id + ".json": a topic's catalogue
}  // namespace content_file

namespace setting {
inline constexpr const char* kAdsAppKey = "ads/app_key";
inline constexpr const char* kTimeApiUrl = "time_api_url";
inline constexpr const char* kTimeApiUrlBackup = "time_api_url_backup";
inline constexpr const char* kServerApiUrl = "server_api_url";
inline constexpr const char* kServerResourceUrl = "server_resource_url";
inline constexpr const char* kStoreListingUrl = "store_listing_url";
inline constexpr const char* kPrivacyPolicyUrl = "privacy_policy_url";
}  // namespace setting

}  // namespace glim
