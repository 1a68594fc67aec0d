/*
 * Carries the player's stored values into memory and out to listeners and analytics. Start chooses
 * the avatar and makes sure a name exists, then GetValue sends the stored balances through the
 * same setters that later changes use, so loading also refreshes the counters. The static
 * functions work on `instance`, not on a particular object, and do nothing or return 0 when there
 * is none.
 */
#include "state/game_manager.h"

#include <charconv>

#include "engine/random.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "services/tracking_names.h"
#include "state/hooks.h"
#include "state/keys.h"
#include "state/records/parse_json.h"
#include "state/remote_config_controller.h"

namespace glim {

GameManager* GameManager::instance = nullptr;

namespace {
constexpr float kReferenceHeight = 1334.0f;
}

GameManager::GameManager(const Services& services) : services_(services) {
    // A copy that comes with a later load of the main menu stays inert.
    if (instance != nullptr) return;
    instance = this;
    // Parsed once, from the text the remote configuration holds at this moment; without that
    // controller the roadmap keeps its default contents.
    if (auto* remote = RemoteConfigController::instance) {
        ParseJson(remote->roadMapJson, roadMapData, "road_map_json");
    }
}

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
}

// The starting balance, used by GetValue as the default when no balance is stored; 1000 applies
// only when no remote configuration controller exists.
int GameManager::InitSoftCurrency() const {
    auto* remote = RemoteConfigController::instance;
    return remote ? remote->init_softCurrency : 1000;
}

int GameManager::InitHardCurrency() const {
    auto* remote = RemoteConfigController::instance;
    return remote ? remote->init_hardCurrency : 10;
}

// The member and the preference are both written before Emit, so a listener that reads either one
// sees the new balance.
void GameManager::softCurrencyChanged(int value) {
    softCurrency = value;
    if (services_.preferences) services_.preferences->SetInt(pref::kSoftCurrency, value);
    onSoftCurrencyChanged.Emit(value);
    if (services_.analytics && services_.preferences) {
        services_.analytics->SetUserProperty(
            user_property::cur_cash,
            std::to_string(services_.preferences->GetInt(pref::kSoftCurrency)));
    }
    SetUserPropertyOffline();
}

void GameManager::hardCurrencyChanged(int value) {
    hardCurrency = value;
    if (services_.preferences) services_.preferences->SetInt(pref::kHardCurrency, value);
    onHardCurrencyChanged.Emit(value);
    if (services_.analytics && services_.preferences) {
        services_.analytics->SetUserProperty(
            user_property::cur_gem,
            std::to_string(services_.preferences->GetInt(pref::kHardCurrency)));
    }
    SetUserPropertyOffline();
}

// The caller must have stored the new count under WIN_COUNT first: the analytics value is read
// from there, not from `value`.
void GameManager::trophiesChanged(int value) {
    trophies = value;
    onTrophiesChanged.Emit(value);
    if (services_.analytics && services_.preferences) {
        services_.analytics->SetUserProperty(
            user_property::cur_trophy, std::to_string(services_.preferences->GetInt(WIN_COUNT)));
    }
    SetUserPropertyOffline();
}

void GameManager::playerAvatarChange(Picture picture) {
    playerAvatar = std::move(picture);
    onPlayerAvatarChanged.Emit(playerAvatar);
}

std::vector<int> GameManager::ParseLevelUnlock(const std::string& text) {
    std::vector<int> levels;
    size_t start = 0;
    // `<=` also visits the piece after a trailing comma: "1,5," gives 1 and 5 and then one empty
    // piece, which is logged and skipped. An empty text likewise gives one log line and an empty
    // list.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string_view piece(text.data() + start, comma - start);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        int level = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), level);
        // The whole piece must be consumed: "12a" reads as 12 but stops before the "a", so it is
        // skipped, as is a number too large for an int.
        if (ec == std::errc() && end == piece.data() + piece.size() && !piece.empty()) {
            levels.push_back(level);
        } else {
            plat::Log().warn("avatar_level_unlock: \"{}\" is not a level, skipped", piece);
        }
        start = comma + 1;
    }
    return levels;
}

std::string GameManager::MakeDefaultName() const {
    eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
    return "Player" + std::to_string(random.Range(100000, 999999));
}

void GameManager::Start() {
    if (!IsInstance()) return;
    auto* prefs = services_.preferences;
    if (prefs && prefs->GetInt(pref::kFirstTimePlayGame, 0) != 0 && Hooks::Get().showUpdateNotice) {
        Hooks::Get().showUpdateNotice();
    }
    auto* remote = RemoteConfigController::instance;
    const std::string unlock = remote
                                   ? remote->avatarLevelUnlock
                                   : std::string(RemoteConfigController::kDefaultAvatarLevelUnlock);
    // The levels are appended to the list, so a second Start on the same object would enter each
    // of them twice.
    for (int level : ParseLevelUnlock(unlock)) levelUnlock.push_back(level);

    const int avatarId = prefs ? prefs->GetInt(avatarIDKey, 0) : 0;
    // The sign is tested before the cast, because a negative id would become a huge unsigned
    // index. A bad id shows avatar 0 but stays stored; with no sample avatars the current picture
    // is kept.
    if (avatarId >= 0 && static_cast<size_t>(avatarId) < sampleAvatars.size()) {
        playerAvatarChange(sampleAvatars[avatarId]);
    } else if (!sampleAvatars.empty()) {
        plat::Log().warn("AVATAR_ID {} has no avatar; showing avatar 0", avatarId);
        playerAvatarChange(sampleAvatars[0]);
    }

    // Made before GetValue, which uses it as the fallback name. It is stored only when no name is
    // there yet, so an existing name survives each start.
    defaultName = MakeDefaultName();
    if (prefs && prefs->GetString(pref::kPlayerName).empty())
        prefs->SetString(pref::kPlayerName, defaultName);
    GetValue();
}

void GameManager::GetValue() {
    auto* prefs = services_.preferences;
    if (prefs == nullptr) return;
    playerName = prefs->GetString(pref::kPlayerName, defaultName);
    // On a first run the defaults pass through the setters and are thereby stored, so a later
    // change of the remote starting amounts does not alter this player's balances.
    softCurrencyChanged(prefs->GetInt(pref::kSoftCurrency, InitSoftCurrency()));
    hardCurrencyChanged(prefs->GetInt(pref::kHardCurrency, InitHardCurrency()));
    trophiesChanged(prefs->GetInt(WIN_COUNT, 0));
}

void GameManager::SetUserPropertyOffline() {
    auto* self = instance;
    if (self == nullptr || self->services_.analytics == nullptr) return;
    // A missing device service counts as offline.
    const bool reachable = self->services_.device && self->services_.device->IsNetworkReachable();
    self->services_.analytics->SetUserProperty(user_property::is_offline, reachable ? "0" : "1");
}

float GameManager::GetNotchHeight() {
    auto* self = instance;
    if (self == nullptr || self->services_.device == nullptr) return 0.0f;
    const auto& device = *self->services_.device;
    const float height = static_cast<float>(device.ScreenHeight());
    if (height <= 0.0f) return 0.0f;
    const auto safe = device.SafeArea();
    const float top = safe.y + safe.height;
    // The safe area is measured from the bottom of the screen, so the band above its top is what
    // remains. On a 2668-pixel screen with y = 68 and a height of 2500 the top is 2568, and the
    // 100 pixels left are 50 reference units.
    return (height - top) * kReferenceHeight / height;
}

float GameManager::GetBannerAdsHeight() {
    auto* self = instance;
    if (self == nullptr || self->services_.device == nullptr) return 0.0f;
    if (self->services_.preferences &&
        self->services_.preferences->GetBool(pref::kFullVersion, false)) {
        return 0.0f;
    }
    const auto& device = *self->services_.device;
    const float height = static_cast<float>(device.ScreenHeight());
    if (height <= 0.0f) return 0.0f;
    const float bottom = device.SafeArea().y;
    // The banner is 50 units at 160 dpi, converted to pixels and then to the reference canvas,
    // plus a margin of 10. At 320 dpi on a 2668-pixel screen with a bottom inset of 68 pixels: 34
    // + 50 + 10 = 94.
    return bottom * kReferenceHeight / height +
           (device.Dpi() * 50.0f / 160.0f) * kReferenceHeight / height + 10.0f;
}

}  // namespace glim
