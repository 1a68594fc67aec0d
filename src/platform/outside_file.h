#pragma once
// Reading a file the game did not write itself (content, layouts, settings, saved answers):
// only a regular file is read, and only up to a size cap, so a FIFO, a device or a link to one
// never blocks start-up or fills memory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// The largest outside file read whole: far above any content file, far below memory.
inline constexpr size_t kMaxOutsideFileBytes = 32u << 20;

// The bytes of `path` (links followed), or nothing when it is missing, not a regular file or
// larger than `max_bytes`; `why` then says which. Never blocks on a special file.
std::optional<std::vector<uint8_t>> ReadOutsideFile(const std::filesystem::path& path,
                                                    size_t max_bytes = kMaxOutsideFileBytes,
                                                    std::string* why = nullptr);
// The same as text.
std::optional<std::string> ReadOutsideText(const std::filesystem::path& path,
                                           size_t max_bytes = kMaxOutsideFileBytes,
                                           std::string* why = nullptr);

}  // namespace plat
