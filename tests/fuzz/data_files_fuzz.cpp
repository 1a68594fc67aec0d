// The files the game keeps in its data folder besides the preferences, read back at the next
// start (texts in this order): the scheduled notifications, the remote values last activated,
// the consent answer, the simulated store's orders. Orders read and saved again must read back
// as the same orders.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fakes/fake_files.h"
#include "fakes/fake_http_client.h"
#include "fuzz_support.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/http_remote_config.h"
#include "platform/settings.h"
#include "sdk/sim_consent.h"
#include "sdk/sim_store_vault.h"

namespace fs = std::filesystem;

namespace {

void Put(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

bool SameOrders(const std::vector<sdk::SimOrder>& a, const std::vector<sdk::SimOrder>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].order_id != b[i].order_id || a[i].product_id != b[i].product_id ||
            a[i].type != b[i].type || a[i].purchase_time_ms != b[i].purchase_time_ms ||
            a[i].state != b[i].state || a[i].payload != b[i].payload) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    // A scratch folder where the harness runs (run_fuzzer.sh runs it in its work folder).
    static const fs::path dir = [] {
        const fs::path d = fs::current_path() / "scratch";
        fs::create_directories(d / "data");
        return d;
    }();
    const auto parts = fuzz::Parts(data, size, 4);

    plat::FakeFiles files;
    files.data[plat::DesktopNotifications::kFileName] =
        plat::Bytes(parts[0].begin(), parts[0].end());
    files.data[plat::HttpRemoteConfig::kStoreName] = plat::Bytes(parts[1].begin(), parts[1].end());
    const plat::Settings settings;
    plat::DesktopNotifications notifications(files, settings);
    notifications.Scheduled();
    plat::FakeHttpClient http;
    plat::HttpRemoteConfig remote(http, files, "http://config.test/");
    remote.GetValue("event_mode_ver3");

    Put(dir / "consent.json", parts[2]);
    sdk::SimConsent consent(sdk::SimConsentConfig{"EEA"}, dir / "consent.json");
    consent.CanRequestAds();

    fs::remove_all(dir / "simstore");
    fs::create_directories(dir / "simstore");
    Put(dir / "simstore" / sdk::SimStoreVault::kOrdersFile, parts[3]);
    std::vector<sdk::SimOrder> first;
    if (auto vault = sdk::SimStoreVault::Open(dir / "simstore")) {
        first = vault->Orders();
        vault->SaveOrders();
    }
    if (auto again = sdk::SimStoreVault::Open(dir / "simstore")) {
        if (!SameOrders(again->Orders(), first)) fuzz::Finding("orders change when saved again");
    }
    return 0;
}
