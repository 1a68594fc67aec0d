/*
 * Resolves names from data to paths below a root and writes or reads whole files by path. A write
 * resolves its target through ConfinedPath, makes the folders, resolves again, then fills a
 * temporary file beside the target and renames it into place. Links that stay inside the root are
 * followed, so the path written to can differ from the name given. ReadWholeFile stands apart: it
 * applies no root check and uses the path as it gets it.
 */
#include "platform/desktop/confined_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/log.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// Shows a refused name in the log without its control bytes.
std::string Printable(std::string_view name) {
    std::string out;
    // Taken as unsigned so that UTF-8 bytes from 0x80 up are not negative and pass through
    // unchanged. A newline, 0x0a, comes out as the four characters \x0a and cannot break the log
    // line.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool IsInside(const fs::path& root, const fs::path& path) {
    auto r = root.begin();
    // Walks both paths component by component, so /data/saves2 is not taken to be inside
    // /data/saves.
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty() && std::next(r) == root.end()) break;  // trailing separator of root
        if (p == path.end() || *r != *p) return false;
    }
    return true;
}

// Continues after short writes and interrupted calls; on failure errno still holds the cause.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename in the folder last through a crash. It is best effort: by then the file is in
// place, so a failure here is not reported.
void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool IsSafeRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (true) {
        size_t end = name.find('/', start);
        std::string_view part = name.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Refusing ".." on the text alone matters because the path may not exist yet, and then
        // there is no link for the later resolution to examine.
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

std::optional<fs::path> ConfinedPath(const fs::path& root, std::string_view name) {
    if (!IsSafeRelativeName(name)) {
        Log().warn("Files: refused the name \"{}\": it could leave {}", Printable(name),
                   root.string());
        return std::nullopt;
    }
    std::error_code ec;
    fs::path real_root = fs::weakly_canonical(root, ec);
    if (ec) real_root = root.lexically_normal();
    // Resolves every symlink that already exists on the way, the last component included.
    fs::path resolved = fs::weakly_canonical(real_root / fs::path(std::string(name)), ec);
    if (ec || !IsInside(real_root, resolved) || resolved == real_root) {
        Log().warn("Files: refused the name \"{}\": a link leads outside {}", Printable(name),
                   root.string());
        return std::nullopt;
    }
    return resolved;
}

bool WriteConfined(const fs::path& root, std::string_view name, std::span<const uint8_t> bytes) {
    auto target = ConfinedPath(root, name);
    if (!target) return false;
    std::error_code ec;
    // The target is already resolved, so for a link inside the root this is the folder of the file
    // it leads to, not that of the link.
    fs::path dir = target->parent_path();
    fs::create_directories(dir, ec);
    if (ec) {
        Log().warn("Files: cannot create {}: {}", dir.string(), ec.message());
        return false;
    }
    // The directories were made through the checked path; check again in case one of them was
    // a link created meanwhile.
    auto checked = ConfinedPath(root, name);
    if (!checked || *checked != *target) return false;

    std::string leaf = ".";
    leaf += target->filename().string();
    leaf += ".tmp-XXXXXX";
    // Placed in the target's own folder because a rename is atomic only within one file system.
    // mkostemp replaces the six X characters in this string, which then holds the real name for
    // the rename or the unlink.
    std::string tmpl = (dir / leaf).string();
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        Log().warn("Files: cannot write {}: {}", target->string(), std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int saved_errno = errno;
    // The close comes first in the expression so that it runs even after a failed write; its own
    // failure also keeps the file from being renamed into place.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmpl.c_str(), target->c_str()) != 0) {
        saved_errno = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        Log().warn("Files: cannot write {}: {}", target->string(), std::strerror(saved_errno));
        return false;
    }
    SyncDirectory(dir);
    return true;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& path) {
    std::error_code ec;
    // Turns away missing paths, folders and devices before reading. An empty regular file still
    // gives an empty vector, which differs from nullopt.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> out((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return out;
}

}  // namespace plat
