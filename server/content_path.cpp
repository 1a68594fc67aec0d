/*
 * Resolves a request path in two passes: first its text is checked segment by segment, then the
 * path the filesystem resolves it to.
 */
#include "content_path.h"

#include <algorithm>

namespace glim::server {

namespace fs = std::filesystem;

std::optional<fs::path> ContentPath(const fs::path& root, std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    size_t start = 0;
    // The bound is inclusive so that a trailing slash still yields an empty last segment: for "a/"
    // the second round starts at 2, the size, and refuses it.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view part = relative.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." ||
            part.find_first_of(std::string_view("\\\0:", 3)) != std::string_view::npos)
            return std::nullopt;
        start = end + 1;
    }
    std::error_code ec;
    const fs::path base = fs::canonical(root, ec);
    if (ec) return std::nullopt;
    const fs::path file = fs::canonical(base / fs::path(relative), ec);
    if (ec || !fs::is_regular_file(file, ec)) return std::nullopt;
    // The resolved file must still lie under the resolved root.
    auto [rootEnd, fileIt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    // An unfinished root means the paths parted early, as /srv/a and /srv/ab do.
    if (rootEnd != base.end()) return std::nullopt;
    return file;
}

}  // namespace glim::server
