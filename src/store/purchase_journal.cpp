/*
 * Stores a purchase's grant so that an interrupted one can be finished later. Commit writes the
 * grant as JSON under one key and hands it to Apply; Recover reads the same key through Pending
 * and goes through the same Apply. There is room for a single entry, and a new Commit overwrites
 * it, so Recover has to run before the first Commit of a run.
 */
#include "store/purchase_journal.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/json_reading.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "store/store_names.h"

namespace glim::store {

namespace {

// An int write of 500 to key "a" for order "X" becomes
// {"order":"X","writes":[{"int":500,"key":"a"}]}. The member name, "int" or "list", is what tells
// FromText which kind it is reading.
std::string ToText(const Grant& grant) {
    nlohmann::json writes = nlohmann::json::array();
    for (const auto& w : grant.writes) {
        if (w.isList)
            writes.push_back({{"key", w.key}, {"list", w.list}});
        else
            writes.push_back({{"key", w.key}, {"int", w.value}});
    }
    return nlohmann::json{{"order", grant.orderId}, {"writes", writes}}.dump();
}

// A journal entry that does not read as one is reported and treated as none.
bool FromText(const std::string& text, Grant& grant) {
    const auto parsed = plat::ParseJson(text);
    if (!parsed) return false;
    const nlohmann::json& j = *parsed;
    // The shape is checked before any member is read, so the typed reads below meet the types they
    // expect.
    if (!j.is_object() || !j.contains("order") || !j["order"].is_string() ||
        !j.contains("writes") || !j["writes"].is_array()) {
        return false;
    }
    grant.orderId = j["order"].get<std::string>();
    for (const auto& w : j["writes"]) {
        // A failure here or further down can leave the grant partly filled, so the caller must
        // discard it when the result is false.
        if (!w.is_object() || !w.contains("key") || !w["key"].is_string()) return false;
        const std::string key = w["key"].get<std::string>();
        if (w.contains("int") && w["int"].is_number_integer()) {
            grant.writes.push_back(GrantWrite::Int(key, w["int"].get<int>()));
        } else if (w.contains("list") && w["list"].is_array()) {
            std::vector<int> list;
            for (const auto& v : w["list"]) {
                // One bad element rejects the whole entry; a grant is never applied with part of a
                // list missing.
                if (!v.is_number_integer()) return false;
                list.push_back(v.get<int>());
            }
            grant.writes.push_back(GrantWrite::List(key, std::move(list)));
        } else {
            return false;
        }
    }
    // An empty order id means "no grant" to Recover, so an entry carrying one cannot count as
    // valid.
    return !grant.orderId.empty();
}

}  // namespace

PurchaseJournal::PurchaseJournal(plat::Preferences& preferences, SetInt setInt)
    : preferences_(preferences), setInt_(std::move(setInt)) {
    if (!setInt_) {
        // The fallback captures this, so the journal must stay at the address where it was built.
        // The preferences are held by reference and must outlive it.
        setInt_ = [this](const std::string& key, int value) {
            return preferences_.SetInt(key, value);
        };
    }
}

// Apply adds an id only after every write of its grant succeeded, which is why finding the id is
// proof enough.
bool PurchaseJournal::IsGranted(const std::string& orderId) const {
    const auto ids = preferences_.GetStringList(kOrderIdKey);
    return std::find(ids.begin(), ids.end(), orderId) != ids.end();
}

// Stops at the first write that fails and leaves the journal entry in place, so the next Recover
// starts again from the first write.
bool PurchaseJournal::Apply(const Grant& grant) {
    for (const auto& w : grant.writes) {
        const bool ok = w.isList ? preferences_.SetIntList(w.key, w.list) : setInt_(w.key, w.value);
        if (!ok) {
            plat::Log().error("Purchase: could not store {} for order {}", w.key, grant.orderId);
            return false;
        }
    }
    // A run that ended after recording the id but before deleting the entry comes through here
    // again; the check keeps the id from being listed twice.
    if (!IsGranted(grant.orderId)) {
        auto ids = preferences_.GetStringList(kOrderIdKey);
        ids.push_back(grant.orderId);
        if (!preferences_.SetStringList(kOrderIdKey, ids)) {
            plat::Log().error("Purchase: could not record order {}", grant.orderId);
            return false;
        }
    }
    // The entry goes last, once nothing depends on it. If the deletion fails the result is false
    // although the values are stored, and repeating the grant is harmless.
    return preferences_.DeleteKey(kGrantJournalKey);
}

bool PurchaseJournal::Commit(const Grant& grant) {
    // Nothing else is touched until the entry is stored, so a failure here leaves balances and
    // items as they were.
    if (!preferences_.SetString(kGrantJournalKey, ToText(grant))) {
        plat::Log().error("Purchase: could not journal order {}; left unconfirmed", grant.orderId);
        return false;
    }
    return Apply(grant);
}

Grant PurchaseJournal::Pending() const {
    Grant grant;
    if (!preferences_.HasKey(kGrantJournalKey)) return grant;
    if (!FromText(preferences_.GetString(kGrantJournalKey), grant)) {
        plat::Log().error("Purchase: the grant journal does not read; ignoring it");
        // A fresh Grant is returned because FromText may already have filled in some fields.
        return Grant{};
    }
    return grant;
}

bool PurchaseJournal::Recover() {
    const Grant grant = Pending();
    if (grant.orderId.empty()) {
        // An entry that is present but unreadable is removed, otherwise it would be reported again
        // at every start.
        if (preferences_.HasKey(kGrantJournalKey)) preferences_.DeleteKey(kGrantJournalKey);
        return false;
    }
    plat::Log().info("Purchase: finishing the grant of order {} from the last run", grant.orderId);
    return Apply(grant);
}

}  // namespace glim::store
