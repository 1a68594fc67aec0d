#pragma once
// An ordered list of callbacks that can be added to, cleared and invoked (button clicks,
// end-edit, scene changes). Invoking runs a snapshot, so a callback may rebind the list.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <typename... Args>
class Action {
  public:
    using Fn = std::function<void(Args...)>;

    // Returns an id for Remove.
    uint64_t Add(Fn fn) {
        entries_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void Remove(uint64_t id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e.fn) e.fn(args...);
        }
    }

  private:
    struct Entry {
        uint64_t id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    uint64_t lastId_ = 0;
};

}  // namespace eng
