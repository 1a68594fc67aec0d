// A --settings file merged over the built-in settings, then read by everything that takes
// its addresses and keys from the settings: the network options, the analytics upload, the
// device, the simulated advert, consent and store services, and every value by its path.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "platform/clock.h"
#include "platform/desktop/curl_http_client.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/local_analytics.h"
#include "platform/settings.h"
#include "sdk/sim_sdks.h"

namespace fs = std::filesystem;

namespace {

// Every value of the tree read by its path, as each kind the game asks for.
void ReadAll(const plat::Settings& settings, const nlohmann::json& node, const std::string& path,
             int depth) {
    if (!path.empty()) {
        settings.GetString(path);
        settings.GetInt(path);
        settings.GetDouble(path);
        settings.GetBool(path);
        settings.GetAs<int>(path, 0);
        settings.GetAs<float>(path, 0.0f);
        settings.Has(path);
    }
    if (!node.is_object() || depth > 8) return;
    for (const auto& [key, value] : node.items()) {
        ReadAll(settings, value, path.empty() ? key : path + "/" + key, depth + 1);
    }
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
    const fs::path file = dir / "settings.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const plat::Settings settings = plat::Settings::Load(plat::Settings::BuiltinPath(), file);
    ReadAll(settings, settings.Values(), "", 0);
    plat::HttpOptionsFromSettings(settings);
    plat::AnalyticsUploadFromSettings(settings);
    plat::DesktopDevice device(settings);
    device.AppVersion();
    plat::VirtualClock clock;
    sdk::SimSdks sdks(settings, dir / "data", clock);
    return 0;
}
