#pragma once
// The desktop as a device: reachability from the network interfaces (or the "network"
// setting), screen and safe area from the window and the "device" settings, URLs through
// xdg-open.
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/settings.h"

namespace plat {

class DesktopDevice : public Device {
  public:
    explicit DesktopDevice(const Settings& settings);
    ~DesktopDevice() override;
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    bool IsNetworkReachable() const override;
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    float Dpi() const override { return dpi_; }
    ScreenRect SafeArea() const override;
    std::string AppVersion() const override;
    std::string PackageId() const override { return package_id_; }
    std::string UserAgent() const override;
    // "device/advertising_id" from the settings, else one derived from the machine's id (the
    // same on every run, not the machine id itself), else none.
    std::string AdvertisingId() const override;
    bool OpenUrl(std::string_view url) override;
    void OpenAppSettings() override;

    // The window reports its size here when it opens or changes.
    void SetScreen(int width, int height, float dpi);

    // The command that opens `url`, one argument per element and never through a shell; empty
    // when the address is refused (not http, https or mailto, or holding control characters).
    static std::vector<std::string> OpenUrlCommand(std::string_view url,
                                                   std::string_view opener = "xdg-open");
    // True when a non-loopback interface is up and running.
    static bool AnyInterfaceUp();
    // Waits for every opener started so far to finish (tests; shutdown does not wait).
    void WaitForOpeners();

  private:
    enum class NetworkMode { kAuto, kOn, kOff };
    NetworkMode mode_ = NetworkMode::kAuto;
    int width_ = 750;
    int height_ = 1334;
    float dpi_ = 320.0f;
    float inset_top_ = 0.0f, inset_bottom_ = 0.0f, inset_left_ = 0.0f, inset_right_ = 0.0f;
    std::string package_id_;
    std::string opener_;
    std::string advertising_id_;
    std::vector<int> openers_;  // process ids not yet reaped
};

}  // namespace plat
