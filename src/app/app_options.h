#pragma once
// What the command line asked for.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
    bool headless = false;
    std::string script;                 // headless: script file, "-" for standard input
    std::optional<uint64_t> seed;       // random seed; from the clock when absent
    std::string data_dir;               // empty: the user's data directory
    std::optional<int64_t> start_time;  // headless: virtual clock start (Unix seconds)
    std::string settings_file;          // overrides merged over the built-in settings
    std::string content_dir;            // empty: the content of this build
    std::string scene;                  // the first scene; empty: the boot ("Loading")
    bool verbose = false;
    bool report_usage = false;  // print startup time and peak memory on exit
    std::optional<int> task;    // start straight into this task's match
    // Window size in points; without them the window opens at the size it was last closed at.
    std::optional<int> width;
    std::optional<int> height;
    // The canvas (750 x 1334) shown at this scale, for small screens; wins over the sizes.
    std::optional<float> scale;
};

}  // namespace app
