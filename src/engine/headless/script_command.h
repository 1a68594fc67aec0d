#pragma once
// One line of a headless script, split into its verb and arguments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct ScriptCommand {
    int line = 0;      // 1-based line number in the script
    std::string text;  // the command as written, without its comment
    std::string verb;  // "tap", "expect-text", ...
    std::vector<std::string> args;

    // Splits one script line. `#` starts a comment at the start of the line or after a space
    // (inside a word it is a child index: `list#2`). Blank and comment-only lines give nullopt.
    // The last argument of `type` and `expect-text` is the rest of the line; wrap it in double
    // quotes to keep leading or trailing spaces, an empty text or a " #".
    static std::optional<ScriptCommand> Parse(std::string_view line, int number);
};

}  // namespace eng
