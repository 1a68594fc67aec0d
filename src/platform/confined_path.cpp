/*
 * Turns names from data into file operations that stay below a root folder. Listing and path
 * lookup resolve existing links and compare the result with the real root. The writing calls work
 * on descriptors instead: they split the name, open the folder chain with OpenDirNoFollow, then
 * act on the leaf relative to that descriptor, so a folder swapped after the open does not
 * redirect them. The name check must come first, because the splitting and opening steps rely on
 * plain components. No state is kept between calls.
 */
#include "platform/confined_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <random>
#include <string>

#include "platform/log.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// Counts levels below the starting folder, which is depth 0, so folders at depth 16 are still read
// but theirs are not queued.
constexpr int kMaxWalkDepth = 16;

// Compares whole components, not characters: with root /a/b, the path /a/bc shares the text prefix
// but fails at "b" against "bc". A path equal to the root counts as inside. Both paths need to be
// resolved already, since a ".." would be compared as an ordinary component.
bool IsInside(const fs::path& root, const fs::path& path) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        // A root written as /a/b/ ends in an empty component that a path such as /a/b/c lacks;
        // comparing it would reject what is really inside.
        if (r->empty() && std::next(r) == root.end()) break;  // trailing separator of root
        if (p == path.end() || *r != *p) return false;
    }
    return true;
}

// The root may itself be reached through links, so it has to be resolved before it can be compared
// with resolved paths. When that fails, only the text of the path is tidied.
fs::path RealRoot(const fs::path& root) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(root, ec);
    return ec ? root.lexically_normal() : real;
}

// Always returns false, so a caller can record the reason and fail in one return statement; a null
// `why` just drops the reason.
bool Fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

// One write may take only part of the bytes, so this goes on from where the last one stopped. An
// interrupted call is retried; on another error errno is left for the caller to report. Empty
// input succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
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

// Closes a descriptor when it goes.
struct Fd {
    // A negative value means no descriptor, either because an open failed or because ownership was
    // moved away.
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Fd& operator=(Fd&& o) noexcept {
        // Swapping hands the old descriptor to the source object, whose destructor closes it. With
        // a temporary on the right, as in OpenDirNoFollow, that happens at the end of the
        // statement.
        std::swap(fd, o.fd);
        return *this;
    }
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    bool ok() const { return fd >= 0; }
};

// "a/b/c.txt" -> {"a/b", "c.txt"}; "c.txt" -> {"", "c.txt"}.
std::pair<std::string_view, std::string_view> SplitLeaf(std::string_view name) {
    // The two parts are views into `name`, so they last only as long as its text. They are not
    // NUL-terminated either, which is why callers copy them into strings before a system call.
    const size_t slash = name.rfind('/');
    if (slash == std::string_view::npos) return {{}, name};
    return {name.substr(0, slash), name.substr(slash + 1)};
}

// The folder `dir` below `root` ("" is the root itself), opened one component at a time without
// following a link, created on the way when `create`. The root itself is the caller's choice
// and may be reached through links.
Fd OpenDirNoFollow(const fs::path& root, std::string_view dir, bool create, std::string* why) {
    // The error is ignored here because the open below fails as well and reports the reason.
    if (create) {
        std::error_code ec;
        fs::create_directories(root, ec);
    }
    Fd fd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.ok()) {
        Fail(why, root.string() + ": " + std::strerror(errno));
        return Fd();
    }
    // Each step opens one component relative to the descriptor of the folder before it. For "a/b",
    // `a` is opened below the root and `b` below `a`; an empty `dir` skips the loop and returns
    // the root's own descriptor.
    size_t start = 0;
    while (start < dir.size()) {
        size_t end = dir.find('/', start);
        if (end == std::string_view::npos) end = dir.size();
        const std::string part(dir.substr(start, end - start));
        start = end + 1;
        if (part.empty() || part == "." || part == "..") {
            Fail(why, "not a plain folder name");
            return Fd();
        }
        int next = ::openat(fd.fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && create) {
            // EEXIST means that another process made the entry between the open and this call.
            // That is accepted, because the second open still refuses it if it is a link or not a
            // folder.
            if (::mkdirat(fd.fd, part.c_str(), 0755) != 0 && errno != EEXIST) {
                Fail(why, "cannot create " + part + ": " + std::strerror(errno));
                return Fd();
            }
            next = ::openat(fd.fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) {
            // The link check makes its own system call, which can change errno. RemoveConfined
            // later tests errno for ENOENT, so the value from the failed open has to survive.
            const int err = errno;  // kept for the caller past the check below
            struct stat st {};
            // The open's error alone may not tell a link from a plain file, so the entry itself is
            // examined to give the right reason.
            const bool link = ::fstatat(fd.fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                              S_ISLNK(st.st_mode);
            Fail(why, link ? "\"" + part + "\" is a link, which is never followed"
                           : part + ": " + std::strerror(err));
            errno = err;
            return Fd();
        }
        // The new folder takes over, and the parent's descriptor is closed through the swap in the
        // move assignment.
        fd = Fd(next);
    }
    return fd;
}

// Refuses a leaf that is a link or a folder (an absent one is fine).
bool LeafWritable(int dir_fd, const std::string& leaf, std::string* why) {
    struct stat st {};
    // A failed lookup is passed as writable: usually the file does not exist yet, and for other
    // errors the create or rename that follows reports the problem.
    if (::fstatat(dir_fd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return true;
    if (S_ISLNK(st.st_mode)) return Fail(why, "it is a link, which is never followed");
    if (!S_ISREG(st.st_mode)) return Fail(why, "it is not a regular file");
    return true;
}

// A fresh ".<leaf>.tmp-XXXXXX" in the directory, owner-only; its name goes to `tmp`.
int CreateTemporary(int dir_fd, const std::string& leaf, std::string& tmp) {
    // The array also holds a terminating NUL, hence the `sizeof kChars - 1` below, which leaves 62
    // characters to pick from.
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = "." + leaf + ".tmp-";
        for (int i = 0; i < 6; ++i) tmp += kChars[random() % (sizeof kChars - 1)];
        // O_EXCL makes the call fail when something already has this name, a link included, so an
        // existing file is never opened or truncated.
        const int fd = ::openat(dir_fd, tmp.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name collision is worth another attempt; success and other errors go straight
        // back, with errno still set for the caller's message.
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
        // Examines one component per round. "a//b" fails on its empty middle part and "a/" on its
        // empty last part, while "a/b" passes once the part without a further slash has been
        // checked.
        std::string_view part = name.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

std::optional<fs::path> ResolveConfined(const fs::path& root, std::string_view name,
                                        std::string* why) {
    if (!IsSafeRelativeName(name)) {
        Fail(why, "it could leave " + root.string());
        return std::nullopt;
    }
    const fs::path real_root = RealRoot(root);
    std::error_code ec;
    // Resolves every symlink that already exists on the way, the last component included.
    fs::path resolved = fs::weakly_canonical(real_root / fs::path(std::string(name)), ec);
    // The root itself is refused too: a link below it that points back at the root would resolve
    // to a folder that is inside but is no entry of it.
    if (ec || !IsInside(real_root, resolved) || resolved == real_root) {
        Fail(why, "a link leads outside " + root.string());
        return std::nullopt;
    }
    return resolved;
}

std::optional<fs::path> ConfinedPath(const fs::path& root, std::string_view name) {
    std::string why;
    auto path = ResolveConfined(root, name, &why);
    if (!path) Log().warn("Files: refused the name \"{}\": {}", Excerpt(name), why);
    return path;
}

// Walks breadth first with a queue rather than by recursion. An empty result can mean a refused or
// unreadable `dir` as well as an empty one. A link to a file inside the root is listed under its
// own name, so the link and its target can both appear.
std::vector<std::string> ListConfinedFiles(const fs::path& root, std::string_view dir,
                                           bool recursive) {
    std::vector<std::string> out;
    if (!dir.empty() && !ResolveConfined(root, dir)) return out;
    std::deque<std::pair<std::string, int>> folders{{std::string(dir), 0}};
    while (!folders.empty()) {
        // Copied, not bound by reference, because pop_front destroys the element on the next line.
        const auto [rel, depth] = folders.front();
        folders.pop_front();
        const fs::path folder = rel.empty() ? root : root / rel;
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
            const std::string name =
                (rel.empty() ? "" : rel + "/") + it->path().filename().string();
            // Kept apart from `ec`, which controls the loop, so that one entry that cannot be
            // examined does not stop the folder.
            std::error_code entry_ec;
            // Reports on the entry itself, not on what a link points to; otherwise a link to a
            // folder would be queued and walked.
            const fs::file_status own = it->symlink_status(entry_ec);
            if (fs::is_directory(own)) {
                if (recursive && depth < kMaxWalkDepth) folders.push_back({name, depth + 1});
            } else if (fs::is_regular_file(own)) {
                out.push_back(name);
            } else if (fs::is_symlink(own)) {
                // A link counts when it stays inside and leads to a file (folders through links
                // are not walked: a loop would never end).
                std::string why;
                auto target = ResolveConfined(root, name, &why);
                if (target && fs::is_regular_file(*target, entry_ec))
                    out.push_back(name);
                else if (!target)
                    Log().warn("Files: {} leads outside {}; skipped", Excerpt(name),
                               Excerpt(root.string(), 300));
            }
        }
        // Reached when the folder could not be opened or when stepping failed midway; names
        // gathered before the failure stay in the result.
        if (ec)
            Log().warn("Files: cannot read the folder {}: {}; skipped",
                       Excerpt(folder.string(), 300), ec.message());
    }
    // Directory order is up to the file system; sorting makes the result the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// The content goes to a temporary file first and takes the real name only once it is complete, so
// a reader finds the old content or the new, not a mixture. The finished file keeps the
// temporary's owner-only mode, whatever mode the replaced file had.
bool WriteConfined(const fs::path& root, std::string_view name, std::span<const uint8_t> bytes) {
    std::string why;
    auto refuse = [&](const std::string& reason) {
        Log().warn("Files: refused the name \"{}\": {}", Excerpt(name), reason);
        return false;
    };
    if (!IsSafeRelativeName(name)) return refuse("it could leave " + root.string());
    const auto [dir, leaf_view] = SplitLeaf(name);
    const std::string leaf(leaf_view);
    // Every folder on the way is opened without following links, so a folder that is (or is
    // swapped for) a link cannot carry the write outside.
    const Fd dir_fd = OpenDirNoFollow(root, dir, true, &why);
    if (!dir_fd.ok()) return refuse(why);
    // The rename below would replace a link rather than follow it; this check turns such a leaf
    // into a refusal before a temporary is made.
    if (!LeafWritable(dir_fd.fd, leaf, &why)) return refuse(why);
    std::string tmp;
    const Fd fd(CreateTemporary(dir_fd.fd, leaf, tmp));
    if (!fd.ok()) {
        Log().warn("Files: cannot write {}/{}: {}", Excerpt(root.string(), 300), Excerpt(name),
                   std::strerror(errno));
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content.
    bool ok = WriteAll(fd.fd, text) && ::fsync(fd.fd) == 0;
    // Saved now, because removing the temporary can overwrite errno before the message is logged.
    int saved_errno = errno;
    // Both names are relative to the same open folder, so the rename stays within one file system
    // and replaces the target in one step.
    if (ok && ::renameat(dir_fd.fd, tmp.c_str(), dir_fd.fd, leaf.c_str()) != 0) {
        saved_errno = errno;
        ok = false;
    }
    if (!ok) {
        ::unlinkat(dir_fd.fd, tmp.c_str(), 0);
        Log().warn("Files: cannot write {}/{}: {}", Excerpt(root.string(), 300), Excerpt(name),
                   std::strerror(saved_errno));
        return false;
    }
    ::fsync(dir_fd.fd);
    return true;
}

// O_APPEND puts each write at the current end of the file, so earlier content is not overwritten
// when another process appends too.
bool AppendConfined(const fs::path& root, std::string_view name, std::string_view text,
                    std::string* why) {
    if (!IsSafeRelativeName(name)) return Fail(why, "not a plain name");
    const auto [dir, leaf_view] = SplitLeaf(name);
    const std::string leaf(leaf_view);
    const Fd dir_fd = OpenDirNoFollow(root, dir, true, why);
    if (!dir_fd.ok()) return false;
    // Non-blocking: a FIFO put in the file's place refuses at once instead of waiting.
    const Fd fd(::openat(dir_fd.fd, leaf.c_str(),
                         O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                         0600));
    if (!fd.ok()) {
        return Fail(why, errno == ELOOP ? "it is a link, which is never followed"
                                        : std::string(std::strerror(errno)));
    }
    struct stat st {};
    // Checks the opened descriptor rather than the name, so the thing examined is the thing
    // written to. It also catches a FIFO that already has a reader, which the non-blocking open
    // accepts.
    if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return Fail(why, "it is not a regular file");
    if (!WriteAll(fd.fd, text)) return Fail(why, std::strerror(errno));
    return true;
}

bool RenameConfined(const fs::path& root, std::string_view from, std::string_view to,
                    std::string* why) {
    if (!IsSafeRelativeName(from) || !IsSafeRelativeName(to)) return Fail(why, "not a plain name");
    const auto [from_dir, from_leaf] = SplitLeaf(from);
    const auto [to_dir, to_leaf] = SplitLeaf(to);
    // The source folder is not created: if it is missing there is nothing to rename, and the call
    // ends before making folders for the target.
    const Fd from_fd = OpenDirNoFollow(root, from_dir, false, why);
    if (!from_fd.ok()) return false;
    const Fd to_fd = OpenDirNoFollow(root, to_dir, true, why);
    if (!to_fd.ok()) return false;
    if (::renameat(from_fd.fd, std::string(from_leaf).c_str(), to_fd.fd,
                   std::string(to_leaf).c_str()) != 0)
        return Fail(why, std::strerror(errno));
    return true;
}

bool RemoveConfined(const fs::path& root, std::string_view name, std::string* why) {
    if (!IsSafeRelativeName(name)) return Fail(why, "not a plain name");
    const auto [dir, leaf] = SplitLeaf(name);
    // Held separately so that `why` stays untouched when a missing folder turns out to be a
    // success.
    std::string reason;
    const Fd dir_fd = OpenDirNoFollow(root, dir, false, &reason);
    // With a folder on the way missing, the file cannot exist either, which is the state asked
    // for.
    if (!dir_fd.ok()) return errno == ENOENT || Fail(why, reason);
    if (::unlinkat(dir_fd.fd, std::string(leaf).c_str(), 0) != 0 && errno != ENOENT)
        return Fail(why, std::strerror(errno));
    return true;
}

bool MakeConfinedDir(const fs::path& root, std::string_view name, bool owner_only,
                     std::string* why) {
    if (!IsSafeRelativeName(name)) return Fail(why, "not a plain name");
    // The whole name is a folder here, so it is opened without splitting off a leaf. A folder that
    // already exists counts as success.
    const Fd fd = OpenDirNoFollow(root, name, true, why);
    if (!fd.ok()) return false;
    // Set through the descriptor, so it applies to the folder just opened, also when it existed
    // before. The folders above it keep their modes.
    if (owner_only && ::fchmod(fd.fd, 0700) != 0) return Fail(why, std::strerror(errno));
    return true;
}

std::optional<uint64_t> ConfinedFileSize(const fs::path& root, std::string_view name) {
    if (!IsSafeRelativeName(name)) return std::nullopt;
    const auto [dir, leaf] = SplitLeaf(name);
    const Fd dir_fd = OpenDirNoFollow(root, dir, false, nullptr);
    struct stat st {};
    if (!dir_fd.ok() ||
        ::fstatat(dir_fd.fd, std::string(leaf).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

}  // namespace plat
