#include "platform/confined_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "platform/log.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// Shows a refused name in the log without its control bytes.
std::string Printable(std::string_view name) {
    std::string out;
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
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty() && std::next(r) == root.end()) break;  // trailing separator of root
        if (p == path.end() || *r != *p) return false;
    }
    return true;
}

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

// The directory `rel` below `root`, opened one component at a time without following a link;
// -1 when a component is missing, not a directory, or a link.
int OpenInside(const fs::path& root, const fs::path& rel) {
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const auto& part : rel) {
        if (fd < 0) break;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            ::close(fd);
            return -1;
        }
        const int next =
            ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    return fd;
}

// A fresh ".<leaf>.tmp-XXXXXX" in the directory, owner-only; its name goes to `tmp`.
int CreateTemporary(int dir_fd, const std::string& leaf, std::string& tmp) {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = "." + leaf + ".tmp-";
        for (int i = 0; i < 6; ++i) tmp += kChars[random() % (sizeof kChars - 1)];
        const int fd = ::openat(dir_fd, tmp.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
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

    // From here on the write goes through directory descriptors opened without following
    // links, so a folder swapped for a link after the check cannot carry it outside.
    fs::path real_root = fs::weakly_canonical(root, ec);
    if (ec) real_root = root.lexically_normal();
    const int dir_fd = OpenInside(real_root, dir.lexically_relative(real_root));
    if (dir_fd < 0) {
        Log().warn("Files: refused the name \"{}\": its folder changed while writing {}",
                   Printable(name), root.string());
        return false;
    }
    const std::string leaf = target->filename().string();
    std::string tmp;
    const int fd = CreateTemporary(dir_fd, leaf, tmp);
    if (fd < 0) {
        Log().warn("Files: cannot write {}: {}", target->string(), std::strerror(errno));
        ::close(dir_fd);
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int saved_errno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::renameat(dir_fd, tmp.c_str(), dir_fd, leaf.c_str()) != 0) {
        saved_errno = errno;
        ok = false;
    }
    if (!ok) {
        ::unlinkat(dir_fd, tmp.c_str(), 0);
        ::close(dir_fd);
        Log().warn("Files: cannot write {}: {}", target->string(), std::strerror(saved_errno));
        return false;
    }
    ::fsync(dir_fd);
    ::close(dir_fd);
    return true;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> out((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return out;
}

}  // namespace plat
