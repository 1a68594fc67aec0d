/*
 * Reads a whole regular file into a byte vector or a string, up to a cap. ReadCapped opens the
 * path first and inspects the open descriptor, so its checks and reads concern the same file even
 * if the path is replaced meanwhile. The size from fstat gives an early refusal and the first
 * buffer size; the loop still reads to the end of the file and applies the cap again.
 */
#include "platform/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat {

namespace {

template <class Buffer>
std::optional<Buffer> ReadCapped(const std::filesystem::path& path, size_t max_bytes,
                                 std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<Buffer> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Non-blocking so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    // Closes the descriptor on every return below, after the failure text has been taken from
    // errno.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail("not a regular file");
    if (static_cast<uintmax_t>(st.st_size) > max_bytes)
        return fail("larger than " + std::to_string(max_bytes) + " bytes");
    Buffer out;
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // One byte past the cap tells a file that grew while it was read.
    while (true) {
        // A full buffer must grow before the next read, since a read of length zero returns 0 and
        // would look like the end of the file.
        if (done == out.size()) {
            if (out.size() > max_bytes)
                return fail("larger than " + std::to_string(max_bytes) + " bytes");
            // With a cap of 5000, a full 4096-byte buffer grows to 5001 rather than 8192; filling
            // that last byte proves the file too large.
            out.resize(std::min(max_bytes + 1, std::max<size_t>(out.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0) {
            // A signal interrupted the read before any data arrived, so it is simply repeated.
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    // Drops the unused room, also when the file shrank after fstat.
    out.resize(done);
    return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadOutsideFile(const std::filesystem::path& path,
                                                    size_t max_bytes, std::string* why) {
    return ReadCapped<std::vector<uint8_t>>(path, max_bytes, why);
}

std::optional<std::string> ReadOutsideText(const std::filesystem::path& path, size_t max_bytes,
                                           std::string* why) {
    return ReadCapped<std::string>(path, max_bytes, why);
}

}  // namespace plat
