/*
 * Reads a content directory's JSON records and the pictures and sounds that go with them, and
 * gathers what is wrong as a list of file, path and message instead of stopping at the first
 * fault. Check() tells from the directory's name whether it holds game content or a server's
 * export, and Run() then loads and checks everything in a fixed order. Loading passes through
 * ReadFile, Parse and Shape; a record that could not be read stays an empty optional, and checks
 * that need it are skipped. Id sets filled by the earlier checks are what the later ones compare
 * references against, so the order in Run() matters.
 */
#include "content_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "engine/sprite.h"
#include "platform/confined_path.h"
#include "platform/files.h"
#include "platform/json_reading.h"
#include "platform/log.h"
#include "platform/outside_file.h"
#include "state/records/records.h"

namespace glim {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// 64 MiB, or 67108864 bytes. The same cap is handed to the text reads and the picture reads.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
constexpr int kTypePositions = 36;  // positions 0 … 35
// An id, not a position: the pair {5, kAccessoryId} below says that types[5] must carry id 6. Keep
// the two kinds of number apart when editing these tables.
constexpr int kAccessoryId = 6;
// Positions whose category id the match rules name directly.
constexpr std::pair<int, int> kFixedTypeIds[] = {{5, kAccessoryId}, {24, 32}, {32, 41}};
// Positions in the types list, not ids. The category at each of them must have kAccessoryId as its
// parent_id.
constexpr int kAccessoryChildren[] = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 33, 35};

// Compared exactly, case included. CheckRoadMap lets an empty banner pass before it looks here, so
// the set needs no empty entry.
const std::set<std::string> kBannerKeys = {
    "REWARD_CASH",        "REWARD_GEM",        "REWARD_GEM_AND_CASH",   "UNLOCK_AVATAR",
    "UNLOCK_BAG",         "UNLOCK_BLUSH",      "UNLOCK_CITY_Berlin",    "UNLOCK_CITY_Dubai",
    "UNLOCK_CITY_London", "UNLOCK_CITY_Milan", "UNLOCK_CITY_NewDelh",   "UNLOCK_CITY_NewYork",
    "UNLOCK_CITY_Paris",  "UNLOCK_CITY_Rio",   "UNLOCK_CITY_Singapore", "UNLOCK_CITY_Sydney",
    "UNLOCK_CITY_Tokyo",  "UNLOCK_DAILYSPIN",  "UNLOCK_EARRINGS",       "UNLOCK_EVENT_MODE",
    "UNLOCK_EYEBROWS",    "UNLOCK_GLASS",      "UNLOCK_ITEMS",          "UNLOCK_NECKLACE",
    "UNLOCK_TATTOO"};
// Serves both the typeOfMissions list and the missionType of each mission, so a new kind has to be
// added here before either may use it.
const std::set<std::string> kMissionTypes = {"WIN_XXX_MATCHES",
                                             "WIN_XXX_MATCHES_IN_A_ROW",
                                             "COMPLETE_XXX_MATCHES",
                                             "EARN_XXX_SOFT_CURRENCY",
                                             "EARN_XXX_HARD_CURRENCY",
                                             "COLLECT_XXX_POINTS",
                                             "BUY_XXX_ITEM_AD",
                                             "BUY_XXX_ITEM_SOFT_CURRENCY",
                                             "BUY_XXX_ITEM_HARD_CURRENCY",
                                             "SHARE_XXX_TIME",
                                             "TAKE_XXX_PHOTO"};
// Starter-pack topic keys and the catalogues they name.
const std::map<std::string, int> kStarterTopics = {
    {"CASUAL", 1}, {"PARTY", 26}, {"BEACH", 3}, {"INDIA", 4}, {"EVENING", 2}};
// Thumb markers that name no picture of their own.
const std::set<std::string> kNoPictureMarkers = {"", "uploads/item/item_head.png.bytes",
                                                 "uploads/item/black.png.bytes.bytes"};

// An empty path gives the bare key, without a leading dot: Key("", "types") is "types", while
// Key("types[3]", "icon") is "types[3].icon".
std::string Key(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}
// With an empty path the result is just "[2]", which is how rows are named in a file whose top
// level is an array.
std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}
std::string Str(const std::string& s) {
    return "\"" + s + "\"";
}

bool IsFlag(int v) {
    return v == 0 || v == 1;
}

// A relative '/'-separated name that stays inside its directory, with no drive-style colon.
bool IsSafeName(const std::string& name) {
    return plat::IsSafeRelativeName(name) && name.find(':') == std::string::npos;
}

// An address the game may open: http(s), no spaces or control characters.
bool IsWebAddress(const std::string& url) {
    // The lambda takes an unsigned char so that the bytes of a non-ASCII letter count as 0x80 and
    // up. As a signed char they would be negative and fall under the 0x20 limit.
    return (url.starts_with("https://") || url.starts_with("http://")) &&
           std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// A store product id: letters, digits, dots and underscores.
bool IsProductId(const std::string& id) {
    // The empty test is needed because all_of is true for an empty range. The unsigned char
    // matters as well: isalnum is undefined for negative values other than EOF.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_';
    });
}

}  // namespace

// The state of one Check() call. The optionals also answer whether a table was loaded at all, and
// has_value() is passed on to Ref() for that purpose.
struct ContentChecker::Impl {
    // The directory as the caller gave it, used for listing catalogues and sounds and for the
    // catalogue existence test. Reads by name go through `root` instead.
    fs::path dir;
    fs::path root;  // the tree every read stays in (the server's content for its export/)
    // Decides where the remote records come from, where pictures are looked for, and which checks
    // run. Check() sets it before Run().
    bool server = false;
    std::vector<ContentProblem> problems;

    // Empty when the file is absent or could not be parsed. A record with unknown keys or values
    // of the wrong kind is still stored, so its contents get checked too.
    std::optional<TopicData> topics;
    std::optional<TaskData> tasks;
    // The map's ascending order also fixes the order of the reports and makes the lowest topic id
    // the reference when two catalogues disagree about an item.
    std::map<int, ItemData> catalogues;  // topic id → catalogue
    std::optional<ModelData> models;
    std::optional<GroupLevelTask> levelTasks;
    std::optional<GroupLevelTopic> levelTopics;
    std::optional<GroupTypeLevelData> typeLevels;
    std::optional<PackageDetail> packageDetail;
    std::optional<EventMode> eventMode;

    // Filled by CheckTypes, CheckTopics and CheckLevelTables. An empty set can simply mean that
    // its table did not load, which is why Ref() takes a separate `known` argument.
    std::set<int> topicIds, typeIds, levelTaskIds, levelTopicIds, typeLevelIds;

    void Add(const std::string& file, const std::string& path, const std::string& message) {
        problems.push_back({file, path, message});
    }

    // ---- reading -------------------------------------------------------------------

    // The file as the game (or the server) would reach it: inside the tree by the one
    // confinement rule, a regular file, under the size cap.
    std::optional<std::string> ReadFile(const std::string& file, bool required) {
        // Checker names are relative to `dir`; the server's configuration sits one level up.
        const bool above = server && file.starts_with("../");
        // For a server `root` is the parent of export/, so "tasks.json" becomes
        // "export/tasks.json" and "../config.json" becomes "config.json". For game content the
        // name is used as it stands, and a leading "../" is left for ResolveConfined to judge.
        const std::string rel = above ? file.substr(3) : (server ? "export/" : "") + file;
        std::string why;
        const std::optional<fs::path> path = plat::ResolveConfined(root, rel, &why);
        if (!path) {
            Add(file, "", "leads outside the content directory");
            return std::nullopt;
        }
        std::error_code ec;
        // symlink_status does not follow a final link, so a link whose target is gone counts as
        // present and moves on to the read instead of being called missing.
        if (!fs::exists(fs::symlink_status(*path, ec))) {
            // Only absence is forgiven for an optional file. One that is there but cannot be read
            // is reported below whether it was required or not.
            if (required) Add(file, "", "missing file");
            return std::nullopt;
        }
        std::optional<std::string> text = plat::ReadOutsideText(*path, kMaxFileBytes, &why);
        if (!text) Add(file, "", "cannot be read: " + why);
        return text;
    }

    // Compares the document with the record read back: keys the record lacks are unknown,
    // values of the wrong kind would read as absent.
    void Shape(const std::string& file, const std::string& path, const json& got,
               const json& want) {
        // The kind of the value in `want` picks the rule. The walk goes over the keys of the file,
        // so a key the file leaves out is not reported here, and an unknown key is reported once
        // without going into its value.
        if (want.is_object()) {
            if (!got.is_object()) return Add(file, path, "expected an object");
            for (const auto& [key, value] : got.items()) {
                auto it = want.find(key);
                if (it == want.end())
                    Add(file, Key(path, key), "unknown key");
                else
                    Shape(file, Key(path, key), value, *it);
            }
        } else if (want.is_array()) {
            if (!got.is_array()) return Add(file, path, "expected an array");
            // Stops at the shorter list, since indexing a const json array past its end is
            // undefined.
            for (size_t i = 0; i < got.size() && i < want.size(); ++i)
                Shape(file, Index(path, i), got[i], want[i]);
        } else if (want.is_number_integer() || want.is_number_unsigned()) {
            if (!got.is_number()) return Add(file, path, "expected a whole number");
            // One double covers signed, unsigned and fractional JSON numbers, and both int limits
            // are exact as doubles. So 3.0 passes, 3.5 is not whole, and 3000000000 is out of
            // range because it exceeds 2147483647.
            const double v = got.get<double>();
            if (got.is_number_float() && std::trunc(v) != v)
                Add(file, path, "expected a whole number");
            else if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                Add(file, path, "number out of range");
        } else if (want.is_number()) {
            // Whole numbers are fine for a fractional field: a 1 in the file passes where the
            // record writes back 1.0.
            if (!got.is_number()) Add(file, path, "expected a number");
        } else if (want.is_string()) {
            if (!got.is_string()) Add(file, path, "expected a text");
        } else if (want.is_boolean()) {
            // Any other kind in `want`, null for one, matches no branch and so asks nothing of the
            // file's value.
            if (!got.is_boolean()) Add(file, path, "expected true or false");
        }
    }

    // Reads `text` as record T; `wrapKey` names the key a bare array is wrapped under.
    template <class T>
    std::optional<T> Parse(const std::string& file, const std::string& prefix,
                           const std::string& text, const char* wrapKey = nullptr) {
        // Text that is not JSON, or whose top level is of the wrong kind, yields no record.
        // Differences found by Shape only add problems: the record is still returned, so the
        // caller can check the rest of it in the same run.
        std::string why;
        std::optional<json> parsed = plat::ParseJson(text, &why);
        if (!parsed) {
            Add(file, prefix, "not valid JSON: " + why);
            return std::nullopt;
        }
        json doc = std::move(*parsed);
        if (wrapKey) {
            if (!doc.is_array()) {
                Add(file, prefix, "expected a JSON array");
                return std::nullopt;
            }
            // The record types are objects, while these files hold a bare list. With the key
            // "models", [a, b] becomes {"models": [a, b]}, which from_json can then read like any
            // other record.
            doc = json{{wrapKey, std::move(doc)}};
        } else if (!doc.is_object()) {
            Add(file, prefix, "expected a JSON object");
            return std::nullopt;
        }
        T record;
        // The round trip shows what the record understood. Whatever from_json did not take up is
        // missing when to_json writes the record out again, and Shape compares the document with
        // that copy.
        from_json(doc, record);
        json back;
        to_json(back, record);
        // Only the inner list is compared, so that paths start at "[0]" and do not mention a
        // wrapping key that the file does not contain.
        if (wrapKey)
            Shape(file, prefix, doc[wrapKey], back[wrapKey]);
        else
            Shape(file, prefix, doc, back);
        return record;
    }

    // Joins ReadFile and Parse. No value comes back for an absent file as well as for an unusable
    // one; a missing optional file is the case that adds no problem.
    template <class T>
    std::optional<T> Load(const std::string& file, bool required, const char* wrapKey = nullptr) {
        auto text = ReadFile(file, required);
        if (!text) return std::nullopt;
        return Parse<T>(file, "", *text, wrapKey);
    }

    // ---- pictures ------------------------------------------------------------------

    std::map<std::string, std::string> pictureVerdicts;  // name → "" when sound

    // What is wrong with the picture `name` as the game (or the server) would load it: found by
    // the game's own lookup inside the tree, a regular file, a picture the game decodes. "" when
    // sound.
    std::string PictureVerdict(const std::string& name) {
        // try_emplace stores an empty text, which already means sound, and each failure below
        // writes its message through the iterator. A picture named by many items is thus read and
        // decoded once, and later callers get the stored verdict.
        auto [it, fresh] = pictureVerdicts.try_emplace(name);
        if (!fresh) return it->second;
        std::string refused;
        std::optional<fs::path> path;
        if (server) {
            // The server holds the picture under its name without the last ".bytes".
            std::string served = name;
            // "hat.png.bytes" is looked up as "hat.png", and "hat.png.bytes.bytes" as
            // "hat.png.bytes", since one ending is removed. The size test keeps a name that is
            // only ".bytes" from turning into an empty one.
            if (served.size() > 6 && served.ends_with(".bytes")) served.resize(served.size() - 6);
            path = plat::ResolveConfined(root, served, &refused);
            std::error_code ec;
            // Dropping the path sends an absent file into the same branch as a lookup that found
            // nothing. There `refused` decides between the two messages.
            if (path && !fs::exists(fs::symlink_status(*path, ec))) path.reset();
        } else {
            path = plat::FindBuiltin(root, name, &refused);
        }
        if (!path) {
            it->second = refused.empty()
                             ? "missing picture " + Str(name)
                             : "picture leads outside the content directory: " + Str(name);
            return it->second;
        }
        std::string why;
        const auto bytes = plat::ReadOutsideFile(*path, kMaxFileBytes, &why);
        if (!bytes) {
            it->second = "picture " + Str(name) + " cannot be read: " + why;
        } else if (bytes->empty()) {
            // Tested ahead of the decoder so that an empty file gets a message of its own.
            it->second = "picture " + Str(name) + " is empty";
        } else if (const std::string refusal = eng::Sprite::Refusal(*bytes); !refusal.empty()) {
            it->second = "picture " + Str(name) + " is " + refusal;  // the game would not draw it
        }
        return it->second;
    }

    // A picture a record names; `local` says whether this directory must hold it.
    void Picture(const std::string& file, const std::string& path, const std::string& name,
                 bool local, bool allowEmpty = true) {
        // An empty name ends the check either way; `allowEmpty` only decides whether it is also a
        // problem. Going on would look up a picture with no name.
        if (name.empty()) {
            if (!allowEmpty) Add(file, path, "no picture named");
            return;
        }
        // The name is judged before anything is looked up, and a bad one is reported even when the
        // picture is not expected in this directory.
        if (!IsSafeName(name))
            return Add(file, path, "picture name leaves the content directory: " + Str(name));
        // A server is searched for the picture whatever `local` says. In game content a picture
        // that is not local has only its name checked.
        if (local || server) {
            if (std::string verdict = PictureVerdict(name); !verdict.empty())
                Add(file, path, verdict);
        }
    }

    // A picture the game loads from its own content when `shipped`: the server need not hold it.
    void ShippedPicture(const std::string& file, const std::string& path, const std::string& name,
                        bool shipped, bool allowEmpty = true) {
        // On a server a shipped picture has just its name checked. The other cases go to
        // Picture(): in game content a shipped picture must be present and one that is not shipped
        // is checked by name, while a server must hold each picture that is not shipped.
        if (server && shipped) {
            if (name.empty() && !allowEmpty) Add(file, path, "no picture named");
            if (!name.empty() && !IsSafeName(name))
                Add(file, path, "picture name leaves the content directory: " + Str(name));
            return;
        }
        Picture(file, path, name, shipped, allowEmpty);
    }

    void Flag(const std::string& file, const std::string& path, int value) {
        if (!IsFlag(value)) Add(file, path, "flag must be 0 or 1, is " + std::to_string(value));
    }

    void Ref(const std::string& file, const std::string& path, int id, const std::set<int>& ids,
             bool known, const char* what) {
        // When the table behind `ids` did not load, `known` is false and nothing is reported.
        // Otherwise one broken tasks.json would add an "unknown type" problem for each reference
        // to a category.
        if (known && !ids.count(id))
            Add(file, path, std::string("unknown ") + what + " " + std::to_string(id));
    }

    template <class List, class Id>
    std::set<int> UniqueIds(const std::string& file, const std::string& path, const List& list,
                            Id id, const char* what) {
        // `id` picks the number out of a row, which lets one function serve rows of different
        // types. The first holder of an id is accepted and later ones are reported: with id 4 in
        // rows 1 and 5, the problem lands on "[5].id".
        std::set<int> ids;
        for (size_t i = 0; i < list.size(); ++i)
            if (!ids.insert(id(list[i])).second)
                Add(file, Index(path, i) + ".id",
                    std::string("duplicate ") + what + " " + std::to_string(id(list[i])));
        return ids;
    }

    // ---- the checks ----------------------------------------------------------------

    void LoadRemote() {
        // A server keeps these records as text values inside a single configuration document
        // instead of separate files, so the list below applies to game content alone.
        if (server) {
            LoadConfig();
            return;
        }
        levelTasks = Load<GroupLevelTask>("remote/group_level_task.json", true, "groupLevelTask");
        levelTopics =
            Load<GroupLevelTopic>("remote/group_level_topic.json", true, "groupLevelTopics");
        typeLevels =
            Load<GroupTypeLevelData>("remote/group_type_level_data.json", true, "groupLevelType");
        // This is the one place that loads the models, so on a server `models` stays empty and
        // Run() skips CheckModels.
        models = Load<ModelData>("models.json", true, "models");
        // Records whose rules need no other table are checked as soon as they are read.
        // packageDetail and eventMode are stored instead, because their checks look into topics,
        // tasks and catalogues that Run() loads later.
        if (auto v = Load<RoadMapPrizeData>("remote/road_map_json.json", true))
            CheckRoadMap("remote/road_map_json.json", "", *v);
        if (auto v = Load<DailyMissionData>("remote/daily_mission_json.json", true))
            CheckMissions("remote/daily_mission_json.json", "", *v);
        if (auto v = Load<DailySpinData>("remote/daily_spin_values.json", true))
            CheckSpin("remote/daily_spin_values.json", "", *v);
        // The result is dropped on purpose: loading alone reports a missing file, bad JSON,
        // unknown keys and values of the wrong kind, and there are no further rules for this
        // record.
        Load<RewardDailyVip>("remote/reward_daily_vip.json", true);
        Load<GiftBox>("remote/gift_box.json", true);
        if (auto v = Load<MoregameData>("remote/more_game.json", true))
            CheckMoreGame("remote/more_game.json", "", *v);
        if (auto v = Load<SaleOff>("remote/sale_off.json", true))
            CheckSaleOff("remote/sale_off.json", "", *v);
        packageDetail = Load<PackageDetail>("remote/package_detail.json", true);
        if (auto v = Load<DailyLogin>("remote/daily_login.json", true))
            CheckLogin("remote/daily_login.json", "", *v);
        if (auto v = Load<ChangeLog>("remote/data_change_log.json", true))
            CheckChangeLog("remote/data_change_log.json", "", *v);
        // The last argument is false here, so this file may be absent without a problem. The same
        // goes for the sort order and the event file below.
        Load<VersionControl>("remote/version_control.json", false);
        Load<SortItemData>("remote/sort_item.json", false);
        eventMode = Load<EventMode>("remote/event_mode_ver3.json", false);
    }

    // The server's remote-configuration document: key → value text.
    void LoadConfig() {
        const std::string file = "../config.json";
        // A server without this file is no problem. The level tables then stay empty, and
        // references into them go unchecked.
        auto text = ReadFile(file, false);
        if (!text) return;
        std::string why;
        const std::optional<json> parsed = plat::ParseJson(*text, &why);
        if (!parsed) return Add(file, "", "not valid JSON: " + why);
        const json& doc = *parsed;
        if (!doc.is_object()) return Add(file, "", "expected a JSON object");
        // Each value is JSON kept as text inside JSON, so it is parsed a second time by Parse(),
        // with the key as the prefix of its paths, as in "group_level_task[2].from". A missing key
        // is passed over silently, while a value that is not text is reported.
        auto value = [&](const char* key) -> std::optional<std::string> {
            auto it = doc.find(key);
            if (it == doc.end()) return std::nullopt;
            if (!it->is_string()) {
                Add(file, key, "expected the value as text");
                return std::nullopt;
            }
            return it->get<std::string>();
        };
        if (auto v = value("group_level_task"))
            levelTasks = Parse<GroupLevelTask>(file, "group_level_task", *v, "groupLevelTask");
        if (auto v = value("group_level_topic"))
            levelTopics = Parse<GroupLevelTopic>(file, "group_level_topic", *v, "groupLevelTopics");
        if (auto v = value("group_type_level_data"))
            typeLevels =
                Parse<GroupTypeLevelData>(file, "group_type_level_data", *v, "groupLevelType");
        if (auto v = value("road_map_json"))
            if (auto r = Parse<RoadMapPrizeData>(file, "road_map_json", *v))
                CheckRoadMap(file, "road_map_json", *r);
        if (auto v = value("daily_mission_json"))
            if (auto r = Parse<DailyMissionData>(file, "daily_mission_json", *v))
                CheckMissions(file, "daily_mission_json", *r);
        if (auto v = value("daily_spin_values"))
            if (auto r = Parse<DailySpinData>(file, "daily_spin_values", *v))
                CheckSpin(file, "daily_spin_values", *r);
        if (auto v = value("reward_daily_vip")) Parse<RewardDailyVip>(file, "reward_daily_vip", *v);
        if (auto v = value("gift_box")) Parse<GiftBox>(file, "gift_box", *v);
        if (auto v = value("more_game"))
            if (auto r = Parse<MoregameData>(file, "more_game", *v))
                CheckMoreGame(file, "more_game", *r);
        // An empty text means no offer to check. Parsing it would report invalid JSON, because
        // empty text is not a JSON document. event_mode_ver3 gets the same treatment below, and
        // the other keys do not.
        if (auto v = value("sale_off"); v && !v->empty())
            if (auto r = Parse<SaleOff>(file, "sale_off", *v)) CheckSaleOff(file, "sale_off", *r);
        if (auto v = value("package_detail"))
            packageDetail = Parse<PackageDetail>(file, "package_detail", *v);
        if (auto v = value("daily_login"))
            if (auto r = Parse<DailyLogin>(file, "daily_login", *v))
                CheckLogin(file, "daily_login", *r);
        if (auto v = value("data_change_log"))
            if (auto r = Parse<ChangeLog>(file, "data_change_log", *v))
                CheckChangeLog(file, "data_change_log", *r);
        if (auto v = value("version_control")) Parse<VersionControl>(file, "version_control", *v);
        if (auto v = value("sort_item")) Parse<SortItemData>(file, "sort_item", *v);
        if (auto v = value("event_mode_ver3"); v && !v->empty())
            eventMode = Parse<EventMode>(file, "event_mode_ver3", *v);
    }

    void CheckLevelTables() {
        if (levelTasks) {
            // Problems point at the place the table came from: "[2]" in its own file, or
            // "group_level_task[2]" in the server's configuration. The other tables that exist in
            // both forms use the same pair of names.
            const std::string file = server ? "../config.json" : "remote/group_level_task.json";
            const std::string base = server ? "group_level_task" : "";
            const auto& rows = levelTasks->groupLevelTask;
            levelTaskIds = UniqueIds(
                file, base, rows, [](const LevelTask& r) { return r.id; }, "row id");
            // The trophy ranges are collected apart from the rows so that they can be sorted. The
            // rows themselves may then stand in any order in the file.
            std::vector<std::pair<int, int>> ranges;
            for (size_t i = 0; i < rows.size(); ++i) {
                const auto& r = rows[i];
                const std::string p = Index(base, i);
                if (r.from > r.to) Add(file, p, "from is above to");
                if (r.winProbility < 0 || r.winProbility > 100)
                    Add(file, Key(p, "winProbility"), "must be 0 to 100");
                if (r.winWeight < 0 || r.winWeight > 100)
                    Add(file, Key(p, "winWeight"), "must be 0 to 100");
                if (r.reward < 0) Add(file, Key(p, "reward"), "must not be negative");
                ranges.emplace_back(r.from, r.to);
            }
            std::sort(ranges.begin(), ranges.end());
            // Every trophy count from 0 needs a row; wide enough for a row ending at INT_MAX.
            int64_t covered = -1;
            for (const auto& [from, to] : ranges) {
                // With rows 0-9 and 15-20, the first leaves covered at 9; then 15 > 10 reports "no
                // row for trophy counts 10 to 14". Rows that overlap are accepted.
                if (from > covered + 1)
                    Add(file, base,
                        "no row for trophy counts " + std::to_string(covered + 1) + " to " +
                            std::to_string(from - 1));
                // The maximum keeps a wide row in force when a shorter one follows it: after 0-50
                // and 10-20 the value is still 50, so a row starting at 51 leaves no gap.
                covered = std::max<int64_t>(covered, to);
            }
        }
        if (levelTopics) {
            const std::string file = server ? "../config.json" : "remote/group_level_topic.json";
            const std::string base = server ? "group_level_topic" : "";
            // CheckTopics later compares each topic's group_level_id with this set.
            levelTopicIds = UniqueIds(
                file, base, levelTopics->groupLevelTopics, [](const LevelTopic& r) { return r.id; },
                "group id");
            for (size_t i = 0; i < levelTopics->groupLevelTopics.size(); ++i)
                if (levelTopics->groupLevelTopics[i].level < 0)
                    Add(file, Key(Index(base, i), "level"), "must not be negative");
        }
        if (typeLevels) {
            const std::string file =
                server ? "../config.json" : "remote/group_type_level_data.json";
            const std::string base = server ? "group_type_level_data" : "";
            // CheckTypes later compares each category's lv_unlock_id with this set.
            typeLevelIds = UniqueIds(
                file, base, typeLevels->groupLevelType,
                [](const GroupTypeLevel& r) { return r.id; }, "group id");
            for (size_t i = 0; i < typeLevels->groupLevelType.size(); ++i)
                if (typeLevels->groupLevelType[i].level < 0)
                    Add(file, Key(Index(base, i), "level"), "must not be negative");
        }
    }

    void CheckTypes() {
        const std::string file = "tasks.json";
        const auto& types = tasks->types;
        // Filled before the loop below, so a category may name a parent that stands later in the
        // list. Topics, tasks, catalogues and models use the same set afterwards.
        typeIds = UniqueIds(
            file, "types", types, [](const Types& t) { return t.id; }, "type id");
        // A short list is reported once here. The two position checks that follow skip positions
        // past the end, which also keeps them from indexing outside the list.
        if (static_cast<int>(types.size()) < kTypePositions)
            Add(file, "types",
                "has " + std::to_string(types.size()) + " categories, positions 0 to 35 need 36");
        // For the pair {24, 32}, types[24] must exist and have id 32. Inserting or removing a
        // category shifts the later positions and shows up here.
        for (const auto& [position, id] : kFixedTypeIds)
            if (position < static_cast<int>(types.size()) &&
                types[static_cast<size_t>(position)].id != id)
                Add(file, Index("types", static_cast<size_t>(position)) + ".id",
                    "the category at this position must have id " + std::to_string(id));
        for (int position : kAccessoryChildren)
            if (position < static_cast<int>(types.size()) &&
                types[static_cast<size_t>(position)].parent_id != kAccessoryId)
                Add(file, Index("types", static_cast<size_t>(position)) + ".parent_id",
                    "an accessory category needs parent_id " + std::to_string(kAccessoryId));
        for (size_t i = 0; i < types.size(); ++i) {
            const auto& t = types[i];
            const std::string p = Index("types", i);
            if (t.category != "dress_up" && t.category != "make_up")
                Add(file, Key(p, "category"),
                    "must be \"dress_up\" or \"make_up\", is " + Str(t.category));
            Ref(file, Key(p, "lv_unlock_id"), t.lv_unlock_id, typeLevelIds, typeLevels.has_value(),
                "category unlock group");
            // A parent_id of 0 stands for no parent, so it is not looked up.
            if (t.parent_id != 0)
                Ref(file, Key(p, "parent_id"), t.parent_id, typeIds, true, "parent category");
            Flag(file, Key(p, "vip"), t.vip);
            // Passed as local without condition: category icons must be in the directory, in game
            // content as well as on a server.
            Picture(file, Key(p, "icon"), t.icon, true);
        }
    }

    void CheckTopics() {
        const std::string file = "topics.json";
        const auto& list = topics->topics;
        topicIds = UniqueIds(
            file, "topics", list, [](const Topic& t) { return t.id; }, "topic id");
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& t = list[i];
            const std::string p = Index("topics", i);
            Ref(file, Key(p, "group_level_id"), t.group_level_id, levelTopicIds,
                levelTopics.has_value(), "topic unlock group");
            Flag(file, Key(p, "vip"), t.vip);
            Flag(file, Key(p, "in_local"), t.in_local);
            if (t.countries.empty())
                Add(file, Key(p, "countries"), "no country listed (\"ALL\" for every country)");
            // typeIds comes from tasks.json, so these references are only judged when that file
            // loaded. Run() has CheckTypes go first for this reason.
            for (size_t f = 0; f < t.factor_types.size(); ++f)
                Ref(file, Index(Key(p, "factor_types"), f) + ".id", t.factor_types[f].id, typeIds,
                    tasks.has_value(), "type");
            // A topic with in_local 1 must have its image here. For others only the name is
            // checked in game content, while a server must hold the file.
            Picture(file, Key(p, "image"), t.image, t.in_local == 1);
        }
    }

    void CheckTasks() {
        const std::string file = "tasks.json";
        const auto& list = tasks->tasks;
        // The returned set is not kept, because no other check refers to tasks by id. The call is
        // made for the duplicates it reports.
        UniqueIds(
            file, "tasks", list, [](const TaskGame& t) { return t.id; }, "task id");
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& t = list[i];
            const std::string p = Index("tasks", i);
            Ref(file, Key(p, "require_topic"), t.require_topic, topicIds, topics.has_value(),
                "topic");
            Ref(file, Key(p, "group_level_id"), t.group_level_id, levelTaskIds,
                levelTasks.has_value(), "difficulty row");
            // `known` is plainly true here: this function runs only when tasks loaded, and the
            // category ids come from the same file.
            for (size_t f = 0; f < t.filter_types.size(); ++f)
                Ref(file, Index(Key(p, "filter_types"), f), t.filter_types[f], typeIds, true,
                    "type");
            Flag(file, Key(p, "in_local"), t.in_local);
            Picture(file, Key(p, "cover"), t.cover, t.in_local == 1);
            Picture(file, Key(p, "background"), t.background, t.in_local == 1);
            // Normal tasks are played from this directory's catalogues; the server serves all.
            if ((t.category_id == 1 || server) && !catalogues.count(t.require_topic)) {
                std::error_code ec;
                if (!fs::is_regular_file(
                        dir / ("topic_" + std::to_string(t.require_topic) + ".json"), ec))
                    Add(file, Key(p, "require_topic"),
                        "no catalogue topic_" + std::to_string(t.require_topic) + ".json");
            }
        }
    }

    void LoadCatalogues() {
        std::error_code ec;
        std::vector<std::pair<int, std::string>> files;
        // The error_code forms keep the listing from throwing. If the directory cannot be opened
        // or read further, the loop ends with the names found so far.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!name.starts_with("topic_") || !name.ends_with(".json")) continue;
            // 11 is the length of "topic_" (6) plus ".json" (5). "topic_26.json" has 13
            // characters, so two are taken from offset 6, giving "26"; "topic_.json" gives an
            // empty text, which the next test rejects.
            const std::string digits = name.substr(6, name.size() - 11);
            // Nine digits reach at most 999999999, which fits an int, so the stoi below cannot
            // throw for range or for characters that are not digits.
            if (digits.empty() || digits.size() > 9 ||
                !std::all_of(digits.begin(), digits.end(),
                             [](char c) { return c >= '0' && c <= '9'; })) {
                Add(name, "", "catalogue file name must be topic_<id>.json");
                continue;
            }
            files.emplace_back(std::stoi(digits), name);
        }
        // Directory order is unspecified. Sorting by the number puts topic 3 before topic 26 and
        // gives the same report on each run.
        std::sort(files.begin(), files.end());
        for (const auto& [id, name] : files)
            if (auto data = Load<ItemData>(name, true)) catalogues[id] = std::move(*data);
    }

    void CheckCatalogues() {
        std::map<int, std::pair<std::string, std::string>> seen;  // item id → (file, image)
        for (const auto& [topicId, data] : catalogues) {
            const std::string file = "topic_" + std::to_string(topicId) + ".json";
            if (topics && !topicIds.count(topicId))
                Add(file, "", "catalogue of a topic that topics.json does not list");
            // Starts as true so that a catalogue whose topic is unknown is still held to the
            // in_local of its items. If topics.json lists the topic, its own flag takes over.
            bool local = true;
            if (topics)
                for (const auto& t : topics->topics)
                    if (t.id == topicId) local = t.in_local == 1;
            // The accessory list repeats the items of its child categories.
            std::map<int, std::pair<int, std::string>> idsInFile;  // id → (type, image)
            // The parent of a category is known from tasks.json only. Without it the answer is no,
            // and no repeat within a file is excused.
            auto isAccessoryChild = [&](int typeId) {
                if (!tasks) return false;
                for (const auto& t : tasks->types)
                    if (t.id == typeId) return t.parent_id == kAccessoryId;
                return false;
            };
            for (size_t ti = 0; ti < data.types.size(); ++ti) {
                const auto& type = data.types[ti];
                const std::string tp = Index("types", ti);
                Ref(file, Key(tp, "type"), type.type, typeIds, tasks.has_value(), "type");
                for (size_t ii = 0; ii < type.items.size(); ++ii) {
                    const auto& item = type.items[ii];
                    const std::string p = Index(Key(tp, "items"), ii);
                    if (item.id <= 0) Add(file, Key(p, "id"), "item id must be positive");
                    // emplace leaves an existing entry alone, so later repeats are compared with
                    // the first place the id appeared in this file.
                    auto [inFile, first] =
                        idsInFile.emplace(item.id, std::make_pair(type.type, item.image));
                    if (!first) {
                        const int other = inFile->second.first;
                        // An id may appear twice only if both entries show the same image and one
                        // sits under type 6 while the other sits under a type whose parent_id is
                        // 6. The same id twice under one type, or with another image, is a
                        // duplicate.
                        const bool repeat =
                            other != type.type && inFile->second.second == item.image &&
                            ((other == kAccessoryId && isAccessoryChild(type.type)) ||
                             (type.type == kAccessoryId && isAccessoryChild(other)));
                        if (!repeat)
                            Add(file, Key(p, "id"), "duplicate item id " + std::to_string(item.id));
                    }
                    auto [it, fresh] = seen.emplace(item.id, std::make_pair(file, item.image));
                    // Catalogues may share an item as long as the image is the same. A different
                    // image means that two items use one id, and the later file is reported
                    // against the first. Clashes inside one file are left to the duplicate check
                    // above.
                    if (!fresh && it->second.second != item.image && it->second.first != file)
                        Add(file, Key(p, "id"),
                            "item id " + std::to_string(item.id) + " is another item in " +
                                it->second.first);
                    if (item.price < 0) Add(file, Key(p, "price"), "must not be negative");
                    if (item.price_unit != "1" && item.price_unit != "2")
                        Add(file, Key(p, "price_unit"),
                            "must be \"1\" or \"2\", is " + Str(item.price_unit));
                    if (item.level_unlock < 0)
                        Add(file, Key(p, "level_unlock"), "must not be negative");
                    if (item.styles.empty()) Add(file, Key(p, "styles"), "no style score");
                    Flag(file, Key(p, "vip"), item.vip);
                    Flag(file, Key(p, "in_local"), item.in_local);
                    // Both the topic and the item must be marked local before the pictures are
                    // required in game content. On a server Picture() looks for them regardless.
                    const bool itemLocal = local && item.in_local == 1;
                    Picture(file, Key(p, "image"), item.image, itemLocal, false);
                    Picture(file, Key(p, "thumb_bottom"), item.thumb_bottom, itemLocal, false);
                    // The markers are skipped because looking them up as pictures would report
                    // files that are not meant to exist. The empty text is one of them, so an item
                    // without a top thumb passes.
                    if (!kNoPictureMarkers.count(item.thumb_top))
                        Picture(file, Key(p, "thumb_top"), item.thumb_top, itemLocal);
                }
            }
        }
    }

    void CheckModels() {
        const std::string file = "models.json";
        const auto& list = models->models;
        // Used in this function alone, to make sure that model 1 exists. The base path is empty
        // because the file's top level is the list itself.
        std::set<int> ids = UniqueIds(
            file, "", list, [](const Model& m) { return m.id; }, "model id");
        if (!ids.count(1)) Add(file, "", "model 1 is missing");
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& m = list[i];
            const std::string p = Index("", i);
            // The main image must be named, whereas the thumb in the next line may be empty.
            Picture(file, Key(p, "image"), m.image, true, false);
            Picture(file, Key(p, "thumb"), m.thumb, true);
            for (size_t d = 0; d < m.default_items.size(); ++d) {
                const std::string dp = Index(Key(p, "default_items"), d);
                Ref(file, Key(dp, "type_id"), m.default_items[d].type_id, typeIds,
                    tasks.has_value(), "type");
                Picture(file, Key(dp, "image"), m.default_items[d].image, true, false);
            }
        }
    }

    void CheckRoadMap(const std::string& file, const std::string& base,
                      const RoadMapPrizeData& data) {
        if (data.roadMapPrizes.empty()) Add(file, Key(base, "roadMapPrizes"), "no prizes");
        // The lowest int lets the first prize pass at any level above it.
        int previous = std::numeric_limits<int>::min();
        for (size_t i = 0; i < data.roadMapPrizes.size(); ++i) {
            const auto& prize = data.roadMapPrizes[i];
            const std::string p = Index(Key(base, "roadMapPrizes"), i);
            if (prize.level <= previous) Add(file, Key(p, "level"), "levels must rise");
            // Updated even after a problem, so each prize is compared with its direct neighbour.
            // Levels 1, 5, 3, 4 give one problem, at the 3.
            previous = prize.level;
            // The pairs hold pointers because an initializer list copies its elements; this way
            // the banner texts are not copied, and the key travels along for the problem's path.
            for (const auto& [key, banner] : {std::pair{"banner_free", &prize.banner_free},
                                              std::pair{"banner_premium", &prize.banner_premium}})
                if (!banner->empty() && !kBannerKeys.count(*banner))
                    Add(file, Key(p, key), "unknown banner key " + Str(*banner));
            for (const auto& [key, list] :
                 {std::pair{"free", &prize.free}, std::pair{"premium", &prize.premium}})
                for (size_t r = 0; r < list->size(); ++r) {
                    const auto& reward = (*list)[r];
                    if (reward.type != "CASH" && reward.type != "GEM")
                        Add(file, Index(Key(p, key), r) + ".type",
                            "must be \"CASH\" or \"GEM\", is " + Str(reward.type));
                    if (reward.value < 0)
                        Add(file, Index(Key(p, key), r) + ".value", "must not be negative");
                }
        }
    }

    // For records that say SOFT or HARD: missions, spins and login rewards. Road map prizes and
    // free packs say CASH or GEM and are tested where they occur, so the two pairs of words are
    // not interchangeable.
    void Currency(const std::string& file, const std::string& path, const std::string& type) {
        if (type != "SOFT" && type != "HARD")
            Add(file, path, "must be \"SOFT\" or \"HARD\", is " + Str(type));
    }

    void CheckMissions(const std::string& file, const std::string& base,
                       const DailyMissionData& data) {
        for (size_t i = 0; i < data.typeOfMissions.size(); ++i)
            if (!kMissionTypes.count(data.typeOfMissions[i]))
                Add(file, Index(Key(base, "typeOfMissions"), i),
                    "unknown mission kind " + Str(data.typeOfMissions[i]));
        if (data.listMissionByDay.empty()) Add(file, Key(base, "listMissionByDay"), "no days");
        for (size_t d = 0; d < data.listMissionByDay.size(); ++d) {
            const auto& day = data.listMissionByDay[d];
            const std::string p = Index(Key(base, "listMissionByDay"), d);
            Currency(file, Key(p, "rewardType"), day.rewardType);
            if (day.missions.empty()) Add(file, Key(p, "missions"), "no missions");
            for (size_t m = 0; m < day.missions.size(); ++m) {
                const auto& mission = day.missions[m];
                const std::string mp = Index(Key(p, "missions"), m);
                Currency(file, Key(mp, "rewardType"), mission.rewardType);
                if (!kMissionTypes.count(mission.missionType))
                    Add(file, Key(mp, "missionType"),
                        "unknown mission kind " + Str(mission.missionType));
                // Zero is refused along with negative numbers.
                if (mission.require <= 0) Add(file, Key(mp, "require"), "target must be positive");
            }
        }
    }

    void CheckSpin(const std::string& file, const std::string& base, const DailySpinData& data) {
        int64_t total = 0;  // ratios are clamped ints: their sum may leave the int range
        for (size_t i = 0; i < data.dailySpinRewardData.size(); ++i) {
            const auto& s = data.dailySpinRewardData[i];
            const std::string p = Index(Key(base, "dailySpinRewardData"), i);
            Currency(file, Key(p, "reward_type"), s.reward_type);
            if (s.ratio < 0) Add(file, Key(p, "ratio"), "must not be negative");
            // A negative ratio is reported and still added, so the total matches what the file
            // says.
            total += s.ratio;
        }
        // Ratios of 50, 30 and 19 give "ratios add up to 99, not 100". An empty list adds up to 0
        // and is therefore reported as well.
        if (total != 100)
            Add(file, Key(base, "dailySpinRewardData"),
                "ratios add up to " + std::to_string(total) + ", not 100");
    }

    void CheckSaleOff(const std::string& file, const std::string& base, const SaleOff& s) {
        // Equal dates are accepted; only an end before the start is a problem.
        if (s.start_date > s.end_date) Add(file, Key(base, "end_date"), "ends before it starts");
        // The offer's pictures are shipped with the game (loaded as local ones): a served
        // offer can only have its names checked here.
        for (const auto& [key, name] :
             {std::pair{"url_title", &s.url_title}, std::pair{"url_frame", &s.url_frame},
              std::pair{"url_rope", &s.url_rope}})
            ShippedPicture(file, Key(base, key), *name, true);
        // Written as the negation of the valid range so that a NaN, for which both comparisons are
        // false, is reported too. 1 is accepted and 0 is not.
        if (!(s.discount_ratio > 0.0f && s.discount_ratio <= 1.0f))
            Add(file, Key(base, "discount_ratio"), "must be above 0 and at most 1");
    }

    // Cross-promotion: pictures inside the tree (shipped ones present), store links on the web.
    void CheckMoreGame(const std::string& file, const std::string& base, const MoregameData& m) {
        for (size_t i = 0; i < m.list_game.size(); ++i) {
            const auto& g = m.list_game[i];
            const std::string p = Index(Key(base, "list_game"), i);
            Flag(file, Key(p, "in_local"), g.in_local);
            ShippedPicture(file, Key(p, "icon"), g.icon, g.in_local == 1, false);
            ShippedPicture(file, Key(p, "banner"), g.banner, g.in_local == 1, false);
            for (const auto& [key, url] : {std::pair{"one_link_android", &g.one_link_android},
                                           std::pair{"one_link_ios", &g.one_link_ios}})
                if (!url->empty() && !IsWebAddress(*url))
                    Add(file, Key(p, key), "not a web address: " + Str(*url));
        }
    }

    // The change log names content files: plain names inside the tree.
    void CheckChangeLog(const std::string& file, const std::string& base, const ChangeLog& log) {
        // Only the form of each name is checked. Whether the file exists is not asked.
        for (size_t i = 0; i < log.changeLogs.size(); ++i)
            if (!IsSafeName(log.changeLogs[i].file))
                Add(file, Index(Key(base, "changeLogs"), i) + ".file",
                    "file name leaves the content directory: " + Str(log.changeLogs[i].file));
    }

    // The display-name lists the game draws competitors and leaderboards from.
    void CheckNames() {
        constexpr size_t kMaxNameBytes = 32;
        for (const char* file : {"names/competitor_names.json", "names/leaderboard_names.json"}) {
            const auto list = Load<NameList>(file, true);
            if (!list) continue;
            if (list->names.empty()) Add(file, "names", "no names");
            for (size_t i = 0; i < list->names.size(); ++i) {
                const std::string& name = list->names[i];
                const std::string p = Index("names", i);
                // find_first_not_of returns npos both for an empty text and for one made of spaces
                // alone. The tests form one chain, so a name yields at most one problem.
                if (name.find_first_not_of(' ') == std::string::npos)
                    Add(file, p, "empty name");
                else if (name.size() > kMaxNameBytes)
                    Add(file, p, "longer than " + std::to_string(kMaxNameBytes) + " bytes");
                else if (plat::Excerpt(name, kMaxNameBytes) != name)
                    Add(file, p, "holds control or invisible characters: " + plat::Excerpt(name));
            }
        }
    }

    // The base settings and the sounds, read as the game reads them.
    void CheckSettingsAndSounds() {
        // The file is optional, and only its outer form is checked: valid JSON with an object at
        // the top. Its keys are not compared with any record.
        if (auto text = ReadFile("settings.json", false)) {
            std::string why;
            const auto doc = plat::ParseJson(*text, &why);
            if (!doc)
                Add("settings.json", "", "not valid JSON: " + why);
            else if (!doc->is_object())
                Add("settings.json", "", "expected a JSON object");
        }
        std::error_code ec;
        // Without a sounds directory the iterator starts at its end and nothing is reported.
        // Subdirectories are not entered.
        for (fs::directory_iterator it(dir / "sounds", ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string file = "sounds/" + it->path().filename().string();
            const std::string ext = it->path().extension().string();
            if (ext != ".ogg" && ext != ".wav") continue;
            const auto text = ReadFile(file, true);
            if (!text) continue;
            // Ogg pages begin with the four bytes "OggS" and WAV files with "RIFF". A file saved
            // under the wrong extension is caught here, but the sound data behind the marker is
            // not decoded.
            if (!text->starts_with(ext == ".ogg" ? "OggS" : "RIFF"))
                Add(file, "", std::string("not an ") + (ext == ".ogg" ? "Ogg" : "RIFF") + " sound");
        }
    }

    void CheckLogin(const std::string& file, const std::string& base, const DailyLogin& l) {
        if (l.start_date > l.end_date) Add(file, Key(base, "end_date"), "ends before it starts");
        if (l.rewards.empty()) Add(file, Key(base, "rewards"), "no rewards");
        for (size_t i = 0; i < l.rewards.size(); ++i)
            Currency(file, Index(Key(base, "rewards"), i) + ".type", l.rewards[i].type);
    }

    void CheckPackageDetail() {
        // Runs after LoadCatalogues, because the starter pack's items are looked up in the loaded
        // catalogues.
        if (!packageDetail) return;
        const std::string file = server ? "../config.json" : "remote/package_detail.json";
        const std::string base = server ? "package_detail" : "";
        const auto& d = *packageDetail;
        // Only the free packs are bound to these two names; the soft and hard packs go through the
        // price checks alone.
        for (size_t i = 0; i < d.free_data.size(); ++i)
            if (d.free_data[i].name != "CASH" && d.free_data[i].name != "GEM")
                Add(file, Index(Key(base, "free_data"), i) + ".name",
                    "must be \"CASH\" or \"GEM\", is " + Str(d.free_data[i].name));
        for (const auto& [key, list] :
             {std::pair{"soft_data", &d.soft_data}, std::pair{"free_data", &d.free_data},
              std::pair{"hard_data", &d.hard_data}}) {
            if (list->empty()) Add(file, Key(base, key), "no packs");
            for (size_t i = 0; i < list->size(); ++i)
                if ((*list)[i].price < 0 || (*list)[i].value < 0)
                    Add(file, Index(Key(base, key), i), "price and value must not be negative");
        }
        for (const auto& [key, plan] : {std::pair{"week", &d.premium_access.week},
                                        std::pair{"month", &d.premium_access.month},
                                        std::pair{"year", &d.premium_access.year}})
            if (!IsProductId(plan->productID))
                Add(file, Key(base, std::string("premium_access.") + key + ".productID"),
                    "not a store product id: " + Str(plan->productID));
        const auto& plan = d.premium_access.package_default;
        if (plan != "week" && plan != "month" && plan != "year")
            Add(file, Key(base, "premium_access.package_default"),
                "must be \"week\", \"month\" or \"year\", is " + Str(plan));
        for (size_t i = 0; i < d.starter_pack.item_reward.size(); ++i) {
            const auto& reward = d.starter_pack.item_reward[i];
            const std::string p = Index(Key(base, "starter_pack.item_reward"), i);
            // The record names a catalogue by key, so "PARTY" leads to 26 and the item is searched
            // for in topic_26.json. A new key needs an entry in kStarterTopics first.
            auto topic = kStarterTopics.find(reward.item_topic);
            if (topic == kStarterTopics.end()) {
                Add(file, Key(p, "item_topic"), "unknown topic key " + Str(reward.item_topic));
                continue;
            }
            auto catalogue = catalogues.find(topic->second);
            // Without the loaded catalogue it cannot be said whether the item exists, so the
            // reward is passed over.
            if (catalogue == catalogues.end()) continue;
            bool found = false;
            for (const auto& type : catalogue->second.types)
                for (const auto& item : type.items) found = found || item.id == reward.item_id;
            if (!found)
                Add(file, Key(p, "item_id"),
                    "item " + std::to_string(reward.item_id) + " is not in topic_" +
                        std::to_string(topic->second) + ".json");
        }
    }

    void CheckEvents() {
        if (!eventMode) return;
        const std::string file = server ? "../config.json" : "remote/event_mode_ver3.json";
        const std::string base = server ? "event_mode_ver3" : "";
        for (const auto& [key, list] :
             {std::pair{"current", &eventMode->current}, std::pair{"next", &eventMode->next}})
            for (size_t i = 0; i < list->size(); ++i) {
                const auto& e = (*list)[i];
                const std::string p = Index(Key(base, key), i);
                Ref(file, Key(p, "topic_id"), e.topic_id, topicIds, topics.has_value(), "topic");
                if (tasks) {
                    // An event needs at least one task for its topic with a category_id other than
                    // 1. Tasks of category 1 are the normal ones and do not count.
                    bool playable = false;
                    for (const auto& t : tasks->tasks)
                        playable =
                            playable || (t.require_topic == e.topic_id && t.category_id != 1);
                    if (!playable)
                        Add(file, Key(p, "topic_id"),
                            "no event task plays topic " + std::to_string(e.topic_id));
                }
                // Event pictures live on the server only.
                Picture(file, Key(p, "banner"), e.banner, false);
                Picture(file, Key(p, "icon"), e.icon, false);
                Picture(file, Key(p, "thumb"), e.thumb, false);
                if (e.start_date > e.end_date)
                    Add(file, Key(p, "end_date"), "ends before it starts");
                Flag(file, Key(p, "vip"), e.vip);
                // The highest rank covered so far. Starting at 0 means that the first band must
                // begin at 1 or later.
                int worst = 0;
                for (size_t r = 0; r < e.rewards.size(); ++r) {
                    const auto& band = e.rewards[r];
                    // Bands 1-1, 2-5, 5-10 report the third, since its 5 is not above the 5
                    // already covered. A gap, such as 1-3 followed by 6-10, is accepted.
                    if (band.from > band.to || band.from <= worst)
                        Add(file, Index(Key(p, "rewards"), r),
                            "rank bands must rise without overlap");
                    // The maximum keeps a reversed band, already reported, from lowering the mark
                    // for the bands after it.
                    worst = std::max(worst, band.to);
                }
            }
    }

    // Each step relies on those before it. The level tables supply the unlock ids for types,
    // topics and tasks; types must be checked before topics, and topics before tasks, because each
    // fills the id set that the next one reads. Catalogues are loaded ahead of CheckTasks, which
    // asks for them, and the starter pack and the events come last as they look into nearly all of
    // it.
    void Run() {
        LoadRemote();
        CheckLevelTables();
        topics = Load<TopicData>("topics.json", true);
        tasks = Load<TaskData>("tasks.json", true);
        LoadCatalogues();
        if (tasks) CheckTypes();
        if (topics) CheckTopics();
        if (tasks) CheckTasks();
        CheckCatalogues();
        if (models) CheckModels();
        // Names, settings and sounds are checked in game content only, so a server's export may
        // lack them.
        if (!server) CheckNames();
        if (!server) CheckSettingsAndSounds();
        CheckPackageDetail();
        CheckEvents();
    }
};

ContentChecker::ContentChecker(fs::path dir) : dir_(std::move(dir)) {}

std::vector<ContentProblem> ContentChecker::Check() {
    // A fresh Impl for each call, so a second Check() starts without old problems or cached
    // picture verdicts.
    Impl impl;
    impl.dir = dir_;
    std::error_code ec;
    if (!fs::is_directory(dir_, ec)) return {{dir_.string(), "", "not a directory"}};
    // Resolving the path first makes "content/export/" and "content/export/." both end in
    // "export"; the raw forms have an empty or dot filename and would be taken for game content. A
    // link that leads to such a directory counts as well.
    const fs::path canonical = fs::weakly_canonical(dir_, ec);
    impl.server = canonical.filename() == "export";
    // The parent is chosen for a server because its configuration and its pictures are read from
    // there, outside export/ itself.
    impl.root = impl.server ? canonical.parent_path() : canonical;
    impl.Run();
    // The move is written out because returning a member of a local object would otherwise copy
    // the list.
    return std::move(impl.problems);
}

// Gives "tasks.json: types[3].icon: ..." for a problem with a path. One about the whole file has
// no path and gives "tasks.json: missing file".
std::string ContentChecker::Format(const ContentProblem& problem) {
    std::string line = problem.file + ": ";
    if (!problem.path.empty()) line += problem.path + ": ";
    return line + problem.message;
}

}  // namespace glim
