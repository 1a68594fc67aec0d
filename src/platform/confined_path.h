#pragma once
// The one place a name from data becomes a path: it must stay inside its root directory.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace plat {

// True when `name` is a relative '/'-separated name with no empty, "." or ".." component, no
// backslash and no NUL. Names are taken literally ("%2e%2e" is a folder of that name).
bool IsSafeRelativeName(std::string_view name);

// The path of `name` under `root`, or nothing (and one logged line) when the name is refused
// or an existing symlink on the way leads outside `root`.
std::optional<std::filesystem::path> ConfinedPath(const std::filesystem::path& root,
                                                  std::string_view name);

// Writes atomically under `root`: a temporary file in the same directory, fsync, rename, fsync
// of the directory. Creates directories as needed.
bool WriteConfined(const std::filesystem::path& root, std::string_view name,
                   std::span<const uint8_t> bytes);

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path);

}  // namespace plat
