#pragma once
// The one place a name from data becomes a path, and the one rule for what the game writes:
// reads stay inside their root directory (links that lead out are refused), and nothing written
// under a root follows a link — every folder on the way and the file itself are opened without
// following links, so a link planted there (to another folder, to a file, to a database) is
// refused instead of written through.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// True when `name` is a relative '/'-separated name with no empty, "." or ".." component, no
// backslash and no NUL. Names are taken literally ("%2e%2e" is a folder of that name).
bool IsSafeRelativeName(std::string_view name);

// The path of `name` under `root` with every existing link on the way resolved, or nothing when
// the name is refused or a link leads outside `root`; `why` then says which. Logs nothing.
std::optional<std::filesystem::path> ResolveConfined(const std::filesystem::path& root,
                                                     std::string_view name,
                                                     std::string* why = nullptr);
// The same, logging one line when the name is refused.
std::optional<std::filesystem::path> ConfinedPath(const std::filesystem::path& root,
                                                  std::string_view name);

// The regular files under `root`/`dir` as names relative to `root`, sorted; links are followed
// only when they stay inside `root`. A folder that cannot be read is skipped with one logged
// line, so one bad entry never ends the walk. Recursive walks go at most 16 folders deep.
std::vector<std::string> ListConfinedFiles(const std::filesystem::path& root,
                                           std::string_view dir = {}, bool recursive = false);

// ---- Writing under a root: no link is ever followed below it --------------------------------
// Each call returns false and leaves nothing half done when a folder on the way or the file
// itself is a link or not what it should be; `why` (when given) says so. WriteConfined logs
// its refusals itself; the others leave the one line to the caller.

// Writes atomically: a temporary file in the same directory, fsync, rename, fsync of the
// directory. Creates directories as needed.
bool WriteConfined(const std::filesystem::path& root, std::string_view name,
                   std::span<const uint8_t> bytes);
// Appends `text` to the file, creating it (owner-only) and its folders when missing.
bool AppendConfined(const std::filesystem::path& root, std::string_view name, std::string_view text,
                    std::string* why = nullptr);
// Renames within the root (the target is replaced).
bool RenameConfined(const std::filesystem::path& root, std::string_view from, std::string_view to,
                    std::string* why = nullptr);
// Removes a file (a link there is removed itself, never its target). True when it is gone.
bool RemoveConfined(const std::filesystem::path& root, std::string_view name,
                    std::string* why = nullptr);
// Creates the folder and those above it; `owner_only` also sets it to 0700.
bool MakeConfinedDir(const std::filesystem::path& root, std::string_view name,
                     bool owner_only = false, std::string* why = nullptr);
// The size of a regular file, nothing when it is missing, a link or not a regular file.
std::optional<uint64_t> ConfinedFileSize(const std::filesystem::path& root, std::string_view name);

}  // namespace plat
