/*
 * Appends lines to a file and moves it aside before a line would take it over the limit.
 */
#include "platform/desktop/line_log.h"

#include "platform/confined_path.h"
#include "platform/log.h"

namespace plat {

LineLog::LineLog(std::filesystem::path root, std::string name, std::string what)
    : root_(std::move(root)),
      name_(std::move(name)),
      older_(name_.substr(0, name_.size() - 6) + ".1.jsonl"),
      what_(std::move(what)) {}

void LineLog::Append(const std::string& line) {
    const std::optional<uint64_t> size = ConfinedFileSize(root_, name_);
    // The 1 is the newline. With a limit of 100, a 90-byte file still takes a 9-byte line, while a
    // 10-byte line moves it aside first.
    if (size && *size + line.size() + 1 > max_bytes_) RenameConfined(root_, name_, older_);
    std::string why;
    if (AppendConfined(root_, name_, line + "\n", &why) || failed_) return;
    failed_ = true;  // one line, not one per event
    Log().warn("{}: cannot append to {}: {}; events are not kept", what_, (root_ / name_).string(),
               why);
}

}  // namespace plat
