// glimmora-content check DIR — reports every content problem; exits 1 when there is any.
#include <CLI/CLI.hpp>
#include <iostream>

#include "content_checker.h"

int main(int argc, char** argv) {
    CLI::App app{"Glimmora content tools"};
    // Exactly one subcommand must be given, so the code after parsing can assume "check" ran.
    app.require_subcommand(1);
    std::string dir;
    auto* check = app.add_subcommand("check", "check a content directory");
    check->add_option("DIR", dir, "content directory (built-in content or a server export)")
        ->required();
    // On a parse error or --help this macro returns from main with CLI11's exit code; past it, the
    // required DIR has been written into dir.
    CLI11_PARSE(app, argc, argv);

    const auto problems = glim::ContentChecker(dir).Check();
    for (const auto& problem : problems) std::cout << glim::ContentChecker::Format(problem) << '\n';
    if (!problems.empty()) {
        std::cout << problems.size() << " problem(s) in " << dir << '\n';
        return 1;
    }
    std::cout << dir << ": no problems\n";
    return 0;
}
