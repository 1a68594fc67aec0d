#pragma once
// The device: network reachability, screen and safe area, identity, and the system's
// ways out of the game (open a web address, the app's settings page).
#include <string>
#include <string_view>

namespace plat {

// A rectangle in screen pixels with its origin at the bottom-left.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class Device {
  public:
    virtual ~Device() = default;

    virtual bool IsNetworkReachable() const = 0;

    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual float Dpi() const = 0;
    // The part of the screen clear of notches and rounded corners.
    virtual ScreenRect SafeArea() const = 0;

    virtual std::string AppVersion() const = 0;
    virtual std::string PackageId() const = 0;
    // The text the platform's own web requests identify themselves with.
    virtual std::string UserAgent() const = 0;
    // The device's advertising identifier (36-character GUID text); empty when the device
    // offers none.
    virtual std::string AdvertisingId() const = 0;

    // Opens an http, https or mailto address in the system's handler; false when refused.
    virtual bool OpenUrl(std::string_view url) = 0;
    // Opens the application's page in the system settings.
    virtual void OpenAppSettings() = 0;
};

}  // namespace plat
