// JSON the game keeps in its preferences and reads back at the next start: packed lists, the
// road map's claim journal, the store's grant journal, a joined event. Texts in that order.
// A packed list read back and stored again must read the same.
#include <cstddef>
#include <cstdint>

#include "events/event_test_support.h"
#include "fuzz_support.h"
#include "progression/progression_keys.h"
#include "progression/road_map_claims.h"
#include "store/purchase_journal.h"
#include "store/store_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static auto* w = new glim::test::EventWorld();
    auto& prefs = w->fake.preferences;
    const auto parts = fuzz::Parts(data, size, 5);

    prefs.SetString("ints", parts[0]);
    const auto ints = prefs.GetIntList("ints");
    prefs.SetIntList("ints", ints);
    if (prefs.GetIntList("ints") != ints) fuzz::Finding("an int list changes when stored again");
    prefs.SetString("texts", parts[1]);
    const auto texts = prefs.GetStringList("texts");
    prefs.SetStringList("texts", texts);
    if (prefs.GetStringList("texts") != texts)
        fuzz::Finding("a text list changes when stored again");

    prefs.SetString(glim::progression_keys::kRoadmapClaimJournal, parts[2]);
    glim::RoadMapClaims(w->fake.services).Recover();
    if (prefs.HasKey(glim::progression_keys::kRoadmapClaimJournal)) {
        fuzz::Finding("the road map journal stays after the recovery");
    }

    prefs.SetString(glim::store::kGrantJournalKey, parts[3]);
    glim::store::PurchaseJournal journal(prefs, {});
    journal.Recover();

    prefs.SetString("EVENT_DATA_1", parts[4]);
    w->events->StoredEvent(1);
    w->events->Init("fuzz");
    prefs.DeleteAll();
    fuzz::Forget(w->fake);
    w->notifications.sent.clear();
    return 0;
}
