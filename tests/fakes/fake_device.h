/*
 * Answers device queries straight from public fields, so a test can change the network state,
 * screen or identifiers at any moment and the next query sees it.
 */
#pragma once
// A device with fixed answers that tests set, recording every URL and settings-page request.
#include <string>
#include <vector>

#include "platform/device.h"

namespace plat {

class FakeDevice : public plat::Device {
  public:
    bool IsNetworkReachable() const override { return reachable; }
    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    float Dpi() const override { return dpi; }
    plat::ScreenRect SafeArea() const override {
        // Only the width decides. With the default fields this gives {0, 0, 750, 1334}, and it
        // follows later changes to width and height because it is worked out on each call.
        return safe_area.width > 0 ? safe_area
                                   : plat::ScreenRect{0, 0, float(width), float(height)};
    }
    std::string AppVersion() const override { return version; }
    std::string PackageId() const override { return package_id; }
    std::string UserAgent() const override { return user_agent; }
    std::string AdvertisingId() const override { return advertising_id; }
    bool OpenUrl(std::string_view url) override {
        // Recorded before the result is returned, so a test that makes opening fail can still see
        // which URL was tried. The view is copied into an owned string.
        opened_urls.emplace_back(url);
        return open_url_result;
    }
    void OpenAppSettings() override { ++settings_opened; }

    bool reachable = true;
    int width = 750;
    int height = 1334;
    float dpi = 320.0f;
    plat::ScreenRect safe_area;  // width 0: the whole screen
    std::string version = "1.0.0";
    std::string package_id = "com.lumetra.glimmora";
    std::string user_agent = "Glimmora/1.0.0";
    std::string advertising_id;
    bool open_url_result = true;
    std::vector<std::string> opened_urls;
    int settings_opened = 0;
};

}  // namespace plat
