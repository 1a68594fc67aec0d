/*
 * Turns a script line into a verb and its arguments. Parse drops the comment and the outer spaces,
 * then NextWord takes words off the front of one shrinking view until nothing is left; two verbs
 * take the tail as a single text instead.
 */
#include "engine/headless/script_command.h"

#include <cctype>

namespace eng {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Cuts the comment off, leaving quoted text alone.
std::string_view StripComment(std::string_view s) {
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        // A quote that is never closed keeps a later " #" as text.
        if (s[i] == '"') quoted = !quoted;
        if (!quoted && s[i] == '#' && (i == 0 || IsSpace(s[i - 1]))) return s.substr(0, i);
    }
    return s;
}

// Next word, or a double-quoted run, from `rest`.
std::string NextWord(std::string_view& rest) {
    rest = Trim(rest);
    std::string word;
    // An opening quote without a partner is read as part of a plain word. A closed pair may be
    // empty and still yields a word.
    if (!rest.empty() && rest.front() == '"') {
        const size_t end = rest.find('"', 1);
        if (end != std::string_view::npos) {
            word = std::string(rest.substr(1, end - 1));
            rest.remove_prefix(end + 1);
            return word;
        }
    }
    size_t n = 0;
    while (n < rest.size() && !IsSpace(rest[n])) ++n;
    word = std::string(rest.substr(0, n));
    rest.remove_prefix(n);
    return word;
}

std::string RestOfLine(std::string_view rest) {
    rest = Trim(rest);
    // The size test stops a lone quote from counting as both ends.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        return std::string(rest.substr(1, rest.size() - 2));
    return std::string(rest);
}

}  // namespace

std::optional<ScriptCommand> ScriptCommand::Parse(std::string_view line, int number) {
    std::string_view body = Trim(StripComment(line));
    if (body.empty()) return std::nullopt;
    ScriptCommand cmd;
    cmd.line = number;
    cmd.text = std::string(body);
    std::string_view rest = body;
    cmd.verb = NextWord(rest);
    // Texts run to the end of the line after their node.
    const bool text_last = cmd.verb == "type" || cmd.verb == "expect-text";
    while (!Trim(rest).empty()) {
        // One argument means the node is already read: "type field two words" gives "field" and
        // "two words".
        if (text_last && cmd.args.size() == 1) {
            cmd.args.push_back(RestOfLine(rest));
            break;
        }
        cmd.args.push_back(NextWord(rest));
    }
    // With nothing after the node an empty text is added, so "expect-text label" checks for an
    // empty label.
    if (text_last && cmd.args.size() == 1) cmd.args.emplace_back();
    return cmd;
}

}  // namespace eng
