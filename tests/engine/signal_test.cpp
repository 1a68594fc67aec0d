#include "engine/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
namespace {

TEST(Signal, ListenersRunInOrderWhileTheirConnectionLives) {
    Signal<int> changed;
    std::vector<std::string> heard;
    Connection menu = changed.Connect([&](int v) { heard.push_back("menu " + std::to_string(v)); });
    auto popup = std::make_unique<Connection>(
        changed.Connect([&](int v) { heard.push_back("popup " + std::to_string(v)); }));
    changed.Emit(1);
    popup.reset();  // the popup closed
    changed.Emit(2);
    Connection moved = std::move(menu);  // a moved connection keeps its listener
    changed.Emit(3);
    moved.Disconnect();
    changed.Emit(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"menu 1", "popup 1", "menu 2", "menu 3"}));
    EXPECT_EQ(changed.ListenerCount(), 0u);
}

TEST(Signal, ChangesDuringAnEmissionAreSafe) {
    // A listener that disconnects a later one stops it; one connected during the call waits for
    // the next emission; DisconnectAll rebinds.
    Signal<> clicked;
    std::vector<int> order;
    std::optional<Connection> second;
    Subscriptions later;
    Connection first = clicked.Connect([&] {
        order.push_back(1);
        second.reset();
        later += clicked.Connect([&] { order.push_back(3); });
    });
    second = clicked.Connect([&] { order.push_back(2); });
    clicked.Emit();
    EXPECT_EQ(order, (std::vector<int>{1}));
    clicked.DisconnectAll();
    Connection rebound = clicked.Connect([&] { order.push_back(4); });
    clicked.Emit();
    EXPECT_EQ(order, (std::vector<int>{1, 4}));
}

TEST(Signal, OwnerDestroyedByItsListenerOrBeforeItsConnections) {
    // A close button whose click destroys the button: the other listeners of that click still
    // run, and connections ending later touch nothing.
    auto button = std::make_unique<Signal<>>();
    int after = 0;
    Connection closes = button->Connect([&] { button.reset(); });
    Connection counts = button->Connect([&] { ++after; });
    button->Emit();
    EXPECT_EQ(button, nullptr);
    EXPECT_EQ(after, 1);
    closes.Disconnect();  // the signal is gone; nothing to unregister from
    EXPECT_FALSE(closes.connected());
}

}  // namespace
}  // namespace eng
