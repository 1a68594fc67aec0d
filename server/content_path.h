#pragma once
// Maps a request path onto a file inside one directory, refusing anything that leaves it.
#include <filesystem>
#include <optional>
#include <string_view>

namespace glim::server {

// The regular file `relative` names under `root`, or nothing when the name is empty, absolute,
// holds "." / ".." / empty segments, backslashes or NULs, or resolves (through symlinks) outside
// `root`.
std::optional<std::filesystem::path> ContentPath(const std::filesystem::path& root,
                                                 std::string_view relative);

}  // namespace glim::server
