/*
 * Keeps scheduled notifications and their channels in memory and in one JSON document; nothing
 * here delivers them. Load fills the members at construction, and RegisterChannel, Send and the
 * cancelling methods write the whole document back through Save. Send needs two earlier calls:
 * RequestPermission, with "allowed" as the configured answer, and RegisterChannel for the channel
 * it names, unless the document already holds that channel. PrintNotifications lists the same
 * document without needing an instance.
 */
#include "platform/desktop/desktop_notifications.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/log.h"

namespace plat {

using nlohmann::json;

namespace {

NotificationPermission ParseAnswer(const std::string& v) {
    if (v == "allowed") return NotificationPermission::kAllowed;
    if (v == "pending") return NotificationPermission::kPending;
    // An unknown word is treated as denied, so a mistyped setting does not grant permission.
    if (v != "denied") {
        Log().warn(
            "Notifications: permission setting \"{}\" is not allowed, denied or "
            "pending; using denied",
            v);
    }
    return NotificationPermission::kDenied;
}

json ToJson(const ScheduledNotification& n) {
    return {{"id", n.id},
            {"title", n.title},
            {"text", n.text},
            {"fire_time", n.fire_time},
            {"channel_id", n.channel_id}};
}

json ToJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"importance", c.importance},
            {"description", c.description}};
}

// Reads the stored document; nothing when it is absent, malformed documents log one line.
std::optional<json> ReadDocument(const Files& files) {
    auto text = files.ReadText(DesktopNotifications::kFileName);
    if (!text) return std::nullopt;
    // Set beforehand for text that is valid JSON but an array or a number, where there is no parse
    // error to quote.
    std::string why = "not a JSON object";
    auto doc = ParseJson(*text, &why);
    if (!doc || !doc->is_object()) {
        Log().warn("Notifications: {} is not readable ({}); starting with no notifications",
                   DesktopNotifications::kFileName, why);
        return std::nullopt;
    }
    return doc;
}

// Fields of the wrong kind read as absent; `wrong` hears of each.
std::vector<ScheduledNotification> ReadScheduled(const json& doc, const WrongKind& wrong = {}) {
    std::vector<ScheduledNotification> out;
    const auto list = doc.find("scheduled");
    // A missing list, or a value that is not an array, reads as no notifications.
    if (list == doc.end() || !list->is_array()) return out;
    for (const auto& item : *list) {
        if (!item.is_object()) continue;
        ScheduledNotification n;
        ReadField(item, "id", n.id, wrong);
        ReadField(item, "title", n.title, wrong);
        ReadField(item, "text", n.text, wrong);
        ReadField(item, "fire_time", n.fire_time, wrong);
        ReadField(item, "channel_id", n.channel_id, wrong);
        // An entry without its id cannot be cancelled: skipped, the others still count.
        if (n.id > 0) out.push_back(std::move(n));
    }
    return out;
}

// The id after `id` for the counter; the largest int has none, so the counter stops there.
int IdAfter(int id) {
    // Testing before adding matters because overflowing a signed int is undefined.
    return id < std::numeric_limits<int>::max() ? id + 1 : id;
}

void SortByFireTime(std::vector<ScheduledNotification>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        // Equal times are ordered by id, so ids 7 and 3 both due at 100 come out as 3, 7 whatever
        // order they were added in.
        return a.fire_time != b.fire_time ? a.fire_time < b.fire_time : a.id < b.id;
    });
}

}  // namespace

DesktopNotifications::DesktopNotifications(Files& files, const Settings& settings)
    : files_(files),
      answer_(ParseAnswer(settings.GetString("notifications/permission", "allowed"))) {
    // Load reads through files_, so it has to run after the members are initialized. The Files
    // object is held by reference and must outlive this one.
    Load();
}

void DesktopNotifications::Load() {
    auto doc = ReadDocument(files_);
    if (!doc) return;
    // A malformed part of a readable document is skipped rather than failing the whole file.
    std::string wrong_field;
    const WrongKind wrong = [&](std::string_view key, std::string_view) {
        // Keeps the first bad key alone, so a badly damaged document gives one log line at the end
        // instead of one per field.
        if (wrong_field.empty()) wrong_field = key;
    };
    scheduled_ = ReadScheduled(*doc, wrong);
    ReadField(*doc, "next_id", next_id_, wrong);
    // Ids start at 1, because Send takes 0 or less to mean that no id was given and returns 0 for
    // failure.
    next_id_ = std::max(1, next_id_);
    // Lifts a counter that lags behind the entries: a stored next_id of 3 beside a notification
    // with id 9 becomes 10, so a new notification does not replace that one.
    for (const auto& n : scheduled_) next_id_ = std::max(next_id_, IdAfter(n.id));
    if (auto channels = doc->find("channels"); channels != doc->end() && channels->is_array()) {
        for (const auto& c : *channels) {
            if (!c.is_object()) continue;
            NotificationChannel channel;
            ReadField(c, "id", channel.id, wrong);
            ReadField(c, "name", channel.name, wrong);
            ReadField(c, "importance", channel.importance, wrong);
            ReadField(c, "description", channel.description, wrong);
            channels_.push_back(std::move(channel));
        }
    }
    if (!wrong_field.empty())
        Log().warn("Notifications: {} has entries of the wrong kind (\"{}\"); read as absent",
                   kFileName, Excerpt(wrong_field));
}

bool DesktopNotifications::Save() {
    json doc{{"next_id", next_id_}, {"channels", json::array()}, {"scheduled", json::array()}};
    for (const auto& c : channels_) doc["channels"].push_back(ToJson(c));
    for (const auto& n : scheduled_) doc["scheduled"].push_back(ToJson(n));
    // By default dump throws on text that is not valid UTF-8; the replace handler writes a
    // substitute character, so one bad title cannot stop the save.
    return files_.WriteText(kFileName,
                            doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

void DesktopNotifications::RequestPermission() {
    requested_ = true;
    Log().info("Notifications: permission requested; the answer is {}",
               answer_ == NotificationPermission::kAllowed  ? "allowed"
               : answer_ == NotificationPermission::kDenied ? "denied"
                                                            : "still pending");
}

NotificationPermission DesktopNotifications::PermissionStatus() const {
    // The configured answer stays hidden until RequestPermission is called. The flag is not part
    // of the document, so permission must be requested again in each run before Send can work.
    return requested_ ? answer_ : NotificationPermission::kPending;
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    // Registering a known id replaces its entry, so a program that registers its channels at each
    // start does not pile up duplicates.
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
    Save();
}

// Returns the id under which the notification was stored, or 0 when it was not scheduled.
int DesktopNotifications::Send(const ScheduledNotification& notification) {
    if (PermissionStatus() != NotificationPermission::kAllowed) {
        Log().warn("Notifications: \"{}\" not scheduled: permission not granted",
                   notification.title);
        return 0;
    }
    if (std::none_of(channels_.begin(), channels_.end(),
                     [&](const auto& c) { return c.id == notification.channel_id; })) {
        Log().warn("Notifications: \"{}\" not scheduled: channel \"{}\" is not registered",
                   notification.title, notification.channel_id);
        return 0;
    }
    ScheduledNotification n = notification;
    // With next_id_ at 5, a notification without an id gets 5 and the counter moves to 6. One that
    // brings its own id 20 keeps it, and the counter moves to 21.
    if (n.id <= 0) n.id = next_id_;
    const int id = n.id;
    // Copies for undoing the change if the save fails, so that memory does not claim a
    // notification the document lacks.
    auto before = scheduled_;
    const int next_before = next_id_;
    next_id_ = std::max(next_id_, IdAfter(id));
    // Sending with an id already in use replaces the earlier notification instead of adding a
    // second.
    std::erase_if(scheduled_, [&](const auto& s) { return s.id == id; });
    scheduled_.push_back(std::move(n));
    SortByFireTime(scheduled_);
    if (!Save()) {
        scheduled_ = std::move(before);
        next_id_ = next_before;
        return 0;
    }
    return id;
}

void DesktopNotifications::Cancel(int id) {
    // An unknown id changes nothing, so the document is not rewritten.
    if (std::erase_if(scheduled_, [&](const auto& s) { return s.id == id; }) > 0) Save();
}

void DesktopNotifications::CancelAll() {
    // Channels and the counter are kept, so automatic ids carry on from where they were and do not
    // restart at 1.
    scheduled_.clear();
    Save();
}

std::vector<ScheduledNotification> DesktopNotifications::Scheduled() const {
    return scheduled_;
}

int PrintNotifications(const Files& files, std::ostream& out) {
    auto text = files.ReadText(DesktopNotifications::kFileName);
    // No document yet is a normal state and returns 0; one that cannot be parsed returns 1.
    if (!text) {
        out << "No notifications scheduled.\n";
        return 0;
    }
    auto doc = ParseJson(*text);
    if (!doc || !doc->is_object()) {
        out << "Cannot read " << DesktopNotifications::kFileName << " in "
            << files.DataDir().string() << "\n";
        return 1;
    }
    auto list = ReadScheduled(*doc);
    // Sorted again here, because the order in the document is not relied on.
    SortByFireTime(list);
    if (list.empty()) {
        out << "No notifications scheduled.\n";
        return 0;
    }
    out << list.size() << " notification" << (list.size() == 1 ? "" : "s") << " scheduled:\n";
    for (const auto& n : list) {
        std::time_t t = static_cast<std::time_t>(n.fire_time);
        std::tm utc{};
        // UTC keeps the listing the same whatever the machine's time zone; gmtime_r fills the
        // caller's buffer instead of a shared one.
        gmtime_r(&t, &utc);
        // With a four-digit year the text takes 23 characters and a terminator, which fits.
        char when[32];
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &utc);
        out << when << "  #" << n.id << "  [" << n.channel_id << "]  " << n.title << ": " << n.text
            << "\n";
    }
    return 0;
}

}  // namespace plat
