// glimmora: the game in a window, or headless driven by a script.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/app_options.h"
#include "app/app_runner.h"
#include "platform/analytics.h"
#include "platform/desktop/desktop_files.h"
#include "platform/notifications.h"

// Fills an AppOptions from the command line and takes one of two ways: the events and
// notifications subcommands print what a data directory holds and end there, while a plain run
// goes to app::Run, whose result becomes the exit code. The options write into their fields during
// parsing, so nothing may read them before CLI11_PARSE.
int main(int argc, char** argv) {
    app::AppOptions options;
    CLI::App cli{"Glimmora, a fashion dress-up game"};
    cli.add_flag("--headless", options.headless, "Run without a window, driven by --script");
    cli.add_option("--script", options.script, "Headless script file ('-' reads standard input)");
    cli.add_option("--seed", options.seed, "Seed of the game's random source");
    cli.add_option("--data-dir", options.data_dir,
                   "Directory for saved data (preferences, caches)");
    cli.add_option("--start-time", options.start_time,
                   "Headless: virtual clock start, Unix seconds");
    cli.add_option("--settings", options.settings_file,
                   "Settings file merged over the built-in one")
        ->check(CLI::ExistingFile);
    cli.add_option("--content-dir", options.content_dir, "Content directory")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--scene", options.scene, "Start in this scene instead of the boot (\"Demo\")");
    cli.add_option("--task", options.task, "Start straight into the match of this task id");
    cli.add_flag("--verbose,-v", options.verbose, "Log debug lines");
    cli.add_flag("--report-usage", options.report_usage,
                 "Print the time to the first frame and the peak memory on exit");
    // The same 150 to 8192 as WindowSizeFits in window_size.h; change both together, or a size
    // accepted here could be one that is not remembered.
    cli.add_option("--width", options.width, "Window width in points")
        ->check(CLI::Range(150, 8192));
    cli.add_option("--height", options.height, "Window height in points")
        ->check(CLI::Range(150, 8192));
    // The lower bound of 0.2 keeps the width at the 150 minimum: 750 x 0.2 is 150, and 1334 x 0.2
    // rounds to 267.
    cli.add_option("--scale", options.scale,
                   "Show the 750 x 1334 canvas at this scale (0.2 to 2), for small screens")
        ->check(CLI::Range(0.2, 2.0));

    // Inspection commands over a data directory: what the game logged and scheduled.
    cli.fallthrough();
    int tail = 0;
    CLI::App* events =
        cli.add_subcommand("events", "Print the analytics and attribution event log");
    events->add_option("--tail", tail, "Only the last N events")->check(CLI::NonNegativeNumber);
    CLI::App* notifications =
        cli.add_subcommand("notifications", "List the scheduled local notifications");
    // The macro returns from main itself on a bad argument or --help, so the code below sees only
    // options that passed their checks.
    CLI11_PARSE(cli, argc, argv);

    if (*events || *notifications) {
        plat::FileLocations where;
        where.data_dir = options.data_dir;
        plat::DesktopFiles files(where);
        // With both subcommands on one line the event log wins and the notifications are not
        // printed.
        if (*events) return plat::PrintEventLog(files.DataDir().string(), tail, std::cout);
        return plat::PrintNotifications(files, std::cout);
    }
    if (options.headless && options.script.empty()) {
        std::fprintf(stderr, "--headless needs --script FILE (or '-' for standard input)\n");
        return 2;
    }
    return app::Run(options);
}
