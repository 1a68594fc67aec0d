/*
 * Keeps attribution records on the device: starts, events and ad revenue become JSON lines in one
 * log, and a state file marks the install as attributed. When Initialize finds no state file, it
 * writes one and queues an "Organic" result, which Poll later hands to the callback. A start that
 * finds the file queues nothing.
 */
#include "platform/desktop/local_attribution.h"

#include <nlohmann/json.hpp>
#include <span>

#include "platform/confined_path.h"
#include "platform/log.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStateName = "analytics/attribution_state.json";
constexpr const char* kLogName = "analytics/attribution.jsonl";

// Starting from an object makes empty params come out as {} and not as null.
nlohmann::ordered_json ToJson(const AttributionParams& params) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) out[key] = value;
    return out;
}

}  // namespace

fs::path LocalAttribution::LogPath(const fs::path& data_dir) {
    return data_dir / "analytics" / "attribution.jsonl";
}

LocalAttribution::LocalAttribution(fs::path data_dir, const Clock& clock)
    : root_(std::move(data_dir)), clock_(clock), log_(root_, kLogName, "Attribution") {}

void LocalAttribution::Append(const std::string& line) {
    log_.Append(line);
}

void LocalAttribution::Initialize(const std::string& app_token, bool sandbox) {
    if (initialized_) {
        Log().warn("Attribution: Initialize called twice; ignored");
        return;
    }
    // This flag covers repeated calls on one object; the state file covers later runs.
    initialized_ = true;
    nlohmann::ordered_json start;
    start["time"] = clock_.UtcNow();
    start["kind"] = "start";
    start["environment"] = sandbox ? "sandbox" : "production";
    start["app_token_set"] = !app_token.empty();  // the token itself stays out of the log
    Append(start.dump());

    // The install is attributed once per installation; later starts keep what was stored.
    std::error_code ec;  // the throwing form would take the game down over a state file
    // symlink_status looks at the entry itself, so a dangling link also counts as an existing
    // state file.
    if (fs::exists(fs::symlink_status(root_ / kStateName, ec))) return;
    AttributionInfo organic;
    organic.tracker_name = "Organic";
    organic.network = "Organic";
    nlohmann::json doc = {{"tracker_name", organic.tracker_name},
                          {"network", organic.network},
                          {"attributed_at", clock_.UtcNow()}};
    const std::string text = doc.dump(1);
    if (!WriteConfined(root_, kStateName,
                       std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
        Log().warn("Attribution: cannot keep the install attribution in {}",
                   (root_ / kStateName).string());
    }
    // Queued even when the write above failed, so this run still gets its result. The callback
    // runs from Poll and not in here, so it may be set after Initialize.
    to_report_.push_back(organic);
}

void LocalAttribution::TrackEvent(const std::string& token, const AttributionParams& partner_params,
                                  const AttributionParams& callback_params) {
    nlohmann::ordered_json event;
    event["time"] = clock_.UtcNow();
    event["kind"] = "event";
    event["token"] = token;
    event["partner_params"] = ToJson(partner_params);
    if (!callback_params.empty()) event["callback_params"] = ToJson(callback_params);
    // The token and params come from the caller and may hold invalid UTF-8; the replace handler
    // substitutes it, where a plain dump() would throw.
    Append(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
    nlohmann::ordered_json line;
    line["time"] = clock_.UtcNow();
    line["kind"] = "ad_revenue";
    line["source"] = record.source;
    line["revenue"] = record.revenue;
    line["currency"] = record.currency;
    line["network"] = record.network;
    line["ad_unit"] = record.ad_unit;
    line["placement"] = record.placement;
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Set the callback before the first Poll: entries leave the queue even when there is none to
// receive them.
void LocalAttribution::Poll() {
    while (!to_report_.empty()) {
        // Copied and popped before the callback runs, so a callback that calls Poll again does not
        // get the same entry twice.
        const AttributionInfo info = to_report_.front();
        to_report_.pop_front();
        if (on_changed_) on_changed_(info);
    }
}

}  // namespace plat
