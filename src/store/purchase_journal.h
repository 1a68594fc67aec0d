#pragma once
// Makes a paid order's grant happen exactly once across kills and restarts. The grant is
// decided as absolute values (the balances after it, the owned-item list after it), written
// as one journal entry first, then applied key by key, then the order id is recorded and the
// entry removed. A start that finds an entry applies it again: the values are absolute, so a
// second application changes nothing that the first one already wrote.
#include <functional>
#include <string>
#include <vector>

namespace plat {
class Preferences;
}

namespace glim::store {

// One stored value a grant sets: an int (bools as 1/0) or an int list.
struct GrantWrite {
    std::string key;
    int value = 0;
    bool isList = false;
    std::vector<int> list;

    static GrantWrite Int(std::string key, int value) { return {std::move(key), value, false, {}}; }
    static GrantWrite List(std::string key, std::vector<int> list) {
        return {std::move(key), 0, true, std::move(list)};
    }
};

struct Grant {
    std::string orderId;
    std::vector<GrantWrite> writes;
};

class PurchaseJournal {
  public:
    // setInt stores one int value (the game routes the balances through its currency
    // setters); it returns false when the value could not be stored.
    using SetInt = std::function<bool(const std::string& key, int value)>;

    PurchaseJournal(plat::Preferences& preferences, SetInt setInt);

    // True when the order's grant is wholly stored.
    bool IsGranted(const std::string& orderId) const;
    // Journal, apply, record the order id, clear the journal. False when any step could not
    // be stored: the order must stay unconfirmed (an entry left behind is finished at the
    // next start).
    bool Commit(const Grant& grant);
    // Finishes the grant a previous run decided but did not wholly store; true when there
    // was one and it is now complete.
    bool Recover();
    // The grant waiting in the journal (empty order id when none).
    Grant Pending() const;

  private:
    bool Apply(const Grant& grant);

    plat::Preferences& preferences_;
    SetInt setInt_;
};

}  // namespace glim::store
