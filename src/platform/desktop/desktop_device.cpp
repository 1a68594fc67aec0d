/*
 * Answers questions about the machine and its window, and hands URLs to an external opener
 * program. The constructor copies what it needs from the settings, so later answers come from
 * members, and SetScreen replaces the size and dpi that SafeArea and the getters report. OpenUrl
 * has OpenUrlCommand vet the address, starts the result as a child process and keeps its pid in
 * openers_. Finished children are reaped on the next accepted OpenUrl, in WaitForOpeners or in the
 * destructor.
 */
#include "platform/desktop/desktop_device.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

#include "platform/log.h"

extern char** environ;

namespace plat {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // std::tolower is undefined for negative values, which a signed char gives for bytes above
        // 0x7f; hence the cast.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

DesktopDevice::DesktopDevice(const Settings& settings) {
    std::string mode = settings.GetString("network", "auto");
    if (mode == "on") {
        mode_ = NetworkMode::kOn;
    } else if (mode == "off") {
        mode_ = NetworkMode::kOff;
    } else if (mode != "auto") {
        Log().warn("Device: network setting \"{}\" is not auto, on or off; using auto", mode);
    }
    // The members' initial values (750 by 1334 at 320 dpi) serve as the fallbacks here.
    width_ = settings.GetAs("device/screen_width", width_);
    height_ = settings.GetAs("device/screen_height", height_);
    dpi_ = settings.GetAs("device/dpi", dpi_);
    inset_top_ = settings.GetAs("device/safe_area/top", 0.0f);
    inset_bottom_ = settings.GetAs("device/safe_area/bottom", 0.0f);
    inset_left_ = settings.GetAs("device/safe_area/left", 0.0f);
    inset_right_ = settings.GetAs("device/safe_area/right", 0.0f);
    package_id_ = settings.GetString(plat::kPackageIdSetting);
    opener_ = settings.GetString("device/url_opener", "xdg-open");
    advertising_id_ = settings.GetString("device/advertising_id");
}

std::string DesktopDevice::AdvertisingId() const {
    if (!advertising_id_.empty()) return advertising_id_;
    std::string machine;
    std::ifstream("/etc/machine-id") >> machine;
    // sodium_init returns 1 when the library is already set up, so a negative result alone means
    // failure.
    if (machine.empty() || sodium_init() < 0) return {};
    // A keyed hash, so the advertising id does not reveal the machine id.
    static constexpr char kPurpose[] = "glimmora advertising id";
    unsigned char digest[16];
    crypto_generichash(digest, sizeof digest,
                       reinterpret_cast<const unsigned char*>(machine.data()), machine.size(),
                       reinterpret_cast<const unsigned char*>(kPurpose), sizeof kPurpose - 1);
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    const std::string h(hex);
    // The 16 digest bytes give 32 hex digits, cut 8-4-4-4-12 like a UUID. Changing the key, the
    // digest size or this layout would give existing machines a new id.
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) +
           "-" + h.substr(20, 12);
}

DesktopDevice::~DesktopDevice() {
    // Reap what has finished; a still-running opener is left to init.
    for (int pid : openers_) ::waitpid(pid, nullptr, WNOHANG);
}

bool DesktopDevice::IsNetworkReachable() const {
    switch (mode_) {
        case NetworkMode::kOn:
            return true;
        case NetworkMode::kOff:
            return false;
        case NetworkMode::kAuto:
            break;
    }
    // Scanned afresh on each call, so a cable pulled while running shows up in the next answer.
    return AnyInterfaceUp();
}

bool DesktopDevice::AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        // getifaddrs may list an interface with a null address, which must be skipped before its
        // family is read.
        if (!it->ifa_addr) continue;
        int family = it->ifa_addr->sa_family;
        // A link without an IPv4 or IPv6 address does not count as a network.
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = it->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return up;
}

// The corner is the left and bottom inset, so y counts up from the bottom edge. With height 1334,
// top 40 and bottom 20, the area starts at y 20 and is 1274 high. Insets larger than the screen
// give size 0, not a negative one.
ScreenRect DesktopDevice::SafeArea() const {
    float w = std::max(0.0f, static_cast<float>(width_) - inset_left_ - inset_right_);
    float h = std::max(0.0f, static_cast<float>(height_) - inset_top_ - inset_bottom_);
    return {inset_left_, inset_bottom_, w, h};
}

void DesktopDevice::SetScreen(int width, int height, float dpi) {
    width_ = width;
    height_ = height;
    dpi_ = dpi;
}

std::string DesktopDevice::AppVersion() const {
    return GLIMMORA_VERSION;
}

std::string DesktopDevice::UserAgent() const {
    utsname u{};
    std::string system = "Linux";
    std::string machine;
    if (::uname(&u) == 0) {
        system = std::string(u.sysname) + " " + u.release;
        machine = u.machine;
    }
    return fmt::format("Glimmora/{} ({}; {}; {})", AppVersion(), system, machine, package_id_);
}

std::vector<std::string> DesktopDevice::OpenUrlCommand(std::string_view url,
                                                       std::string_view opener) {
    bool scheme_ok = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") ||
                     StartsWithNoCase(url, "mailto:");
    bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Compared as unsigned, since bytes above 0x7f could otherwise be negative and count as
        // control characters.
        return u <= 0x20 || u == 0x7f;
    });
    if (!scheme_ok || !clean || opener.empty()) return {};
    // The address is an argument of its own and starts with a known scheme, so the opener cannot
    // take it for an option.
    return {std::string(opener), std::string(url)};
}

bool DesktopDevice::OpenUrl(std::string_view url) {
    auto argv_text = OpenUrlCommand(url, opener_);
    if (argv_text.empty()) {
        Log().warn("Device: refused to open \"{}\": only http, https and mailto addresses open",
                   std::string(url.substr(0, 200)));
        return false;
    }
    // These pointers refer to the strings in argv_text, which must stay alive and unchanged until
    // the spawn; the final null ends the list.
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With /dev/null as its input, the opener cannot read from this program's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Reap earlier openers that have finished.
    std::erase_if(openers_, [](int p) { return ::waitpid(p, nullptr, WNOHANG) != 0; });
    // posix_spawnp returns the error number instead of setting errno, so rc is what goes to
    // strerror.
    if (rc != 0) {
        Log().warn("Device: cannot start {}: {}", argv_text[0], std::strerror(rc));
        return false;
    }
    openers_.push_back(pid);
    return true;
}

void DesktopDevice::WaitForOpeners() {
    // Blocks until each child ends; the list is then cleared so that no pid is waited for twice.
    for (int pid : openers_) ::waitpid(pid, nullptr, 0);
    openers_.clear();
}

void DesktopDevice::OpenAppSettings() {
    Log().info("Device: no system settings page for {} on the desktop", package_id_);
}

}  // namespace plat
