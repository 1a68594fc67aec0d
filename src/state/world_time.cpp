/*
 * Fetches the time from a web service, notes the run time at which the answer was read, and from
 * then on derives the current time from those two values. A fetch tries the primary URL and, if
 * that answer fails, the backup URL once; regaining focus starts a new attempt while the state is
 * still Failed. A remote switch bypasses the service, and the time getters then read the device's
 * local clock.
 */
#include "state/world_time.h"

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/log.h"
#include "state/game_manager.h"
#include "state/hooks.h"
#include "state/records/parse_json.h"
#include "state/records/server_answer.h"
#include "state/remote_config_controller.h"
#include "state/scene_names.h"

namespace glim {

WorldTime* WorldTime::instance = nullptr;

WorldTime::WorldTime(const Services& services) : services_(services) {
    if (instance == nullptr) instance = this;
}

WorldTime::~WorldTime() {
    if (instance == this) instance = nullptr;
}

double WorldTime::RunTime() const {
    return services_.clock ? services_.clock->RunTime() : 0.0;
}

bool WorldTime::IgnoreTimeServer() const {
    auto* remote = RemoteConfigController::instance;
    return remote != nullptr && remote->ignoreTimeServer;
}

void WorldTime::Start() {
    GetTime();
}

void WorldTime::GetTime() {
    request_.Cancel();
    if (IgnoreTimeServer()) {
        currentState = State::Success;
        OnSuccess();
        return;
    }
    // Leaving here keeps the state as it was. It begins as Failed, so a start without network is
    // picked up by OnApplicationFocus later.
    if (services_.device == nullptr || !services_.device->IsNetworkReachable()) {
        plat::Log().debug("WorldTime: no network, server time not requested");
        return;
    }
    auto* remote = RemoteConfigController::instance;
    if (remote == nullptr || remote->timeAPIUrl.empty()) return;
    Request(remote->timeAPIUrl, false);
}

void WorldTime::Request(const std::string& url, bool isBackup) {
    if (services_.http == nullptr) return;
    request_ = services_.http->Get(url, [this, isBackup](const plat::HttpResponse& response) {
        OnAnswer(response, isBackup);
    });
}

void WorldTime::OnAnswer(const plat::HttpResponse& response, bool isBackup) {
    TimeData answer;
    // A failed request has no body; an answer without a positive time is as unreadable as
    // garbage (a zero time would put every daily clock in 1970).
    bool readable =
        response.ok && ParseJson(response.body, answer, "TimeData") && answer.unixtime > 0;
    if (readable) {
        // The run time and the server time must be stored as a pair, because both getters measure
        // the elapsed time from this moment.
        totalSecondSinceLoad = RunTime();
        realTime = ConvertUnixToDateTime(answer.unixtime);
        lastFetchUnixTime = answer.unixtime;
        currentState = State::Success;
        OnSuccess();
        return;
    }
    currentState = State::Failed;
    realTime.reset();
    plat::Log().debug("XXXXX Exception timeAPI: {}",
                      response.ok ? std::string("unreadable answer") : response.error_text);
    // The backup's own failure ends the attempt, so the two URLs cannot keep calling each other.
    if (isBackup) return;
    auto* remote = RemoteConfigController::instance;
    if (remote == nullptr || remote->timeAPIUrlBackup.empty()) return;
    Request(remote->timeAPIUrlBackup, true);
}

void WorldTime::OnSuccess() {
    // The event and mission hooks run only when the time arrives in the main menu; an answer in
    // another scene just updates the clock.
    if (ActiveSceneName(services_) != kSceneMainMenu) return;
    auto& hooks = Hooks::Get();
    if (hooks.eventModeInit) hooks.eventModeInit();
    if (hooks.dailyMissionsRecheck) hooks.dailyMissionsRecheck();
}

int64_t WorldTime::GetCurrentUnixTime() const {
    if (IgnoreTimeServer()) return GetLocalUnixTime();
    // An answer of 1700000000 read at run time 12.9 gives 1700000060 at run time 72.1: 72 - 12 =
    // 60, as each run time is cut to whole seconds first.
    return lastFetchUnixTime + static_cast<int64_t>(RunTime()) -
           static_cast<int64_t>(totalSecondSinceLoad);
}

DateTime WorldTime::GetCurrentDateTime() const {
    if (IgnoreTimeServer()) {
        const double local =
            services_.clock ? services_.clock->UtcNow() + services_.clock->UtcOffsetSeconds() : 0.0;
        return DateTimeFromSeconds(local);
    }
    const DateTime base = realTime.value_or(DateTime{});
    // Keeps milliseconds, unlike the Unix variant. Without a server time the count starts from a
    // default DateTime.
    return base + std::chrono::milliseconds(
                      static_cast<int64_t>((RunTime() - totalSecondSinceLoad) * 1000.0));
}

int64_t WorldTime::GetLocalUnixTime() const {
    return services_.clock ? services_.clock->LocalUnixTime() : 0;
}

DateTime WorldTime::ConvertUnixToDateTime(int64_t t) {
    return DateTime(std::chrono::seconds(t));
}

int64_t WorldTime::RoundDownUnixTime(int64_t t) {
    return t / 86400 * 86400;
}

int64_t WorldTime::RoundUpUnixTime(int64_t t) {
    // The result is later than t even on an exact midnight: 90000 and 86400 both give 172800.
    return RoundDownUnixTime(t) + 86400;
}

int64_t WorldTime::GetDayFromUnixTime(int64_t t) {
    return t / 86400;
}

void WorldTime::OnApplicationFocus(bool focus) {
    if (!focus) return;
    GameManager::SetUserPropertyOffline();
    auto* remote = RemoteConfigController::instance;
    if (remote == nullptr || !remote->isInitialize) return;
    // Only a failed attempt is repeated, and one still in flight is left to finish, since GetTime
    // would cancel it.
    if (currentState != State::Failed || IsFetching()) return;
    if (services_.device == nullptr || !services_.device->IsNetworkReachable()) return;
    GetTime();
}

void WorldTime::Update(double deltaSeconds) {
    auto* remote = RemoteConfigController::instance;
    // The count stops growing once the first menu load is flagged; without remote values it keeps
    // running.
    if (remote != nullptr && remote->isFirstLoadMenu) return;
    totalSecondToShowMenu += deltaSeconds;
}

}  // namespace glim
