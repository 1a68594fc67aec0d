/*
 * Runs all sockets on one polling thread and the requests on a pool of workers. Examine cuts
 * complete requests out of the arriving bytes and queues them in jobs_; Work passes each to the
 * handler and puts the answer in done_; a byte in the wake pipe then makes Run collect and send
 * it. A connection moves between kReading, kWorking and kWriting. While Run is active only its
 * thread touches connections_, so workers name a connection by id, and the mutex covers just the
 * two queues and workersEnd_. Bind must succeed before Run.
 */
#include "http_gate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/log.h"

namespace glim::server {

namespace {

// Adds to the flags already set. On the listening socket this is what lets Accept loop until
// nothing waits without blocking the poll thread.
void NonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// For a family other than IPv4 or IPv6 the text is empty and *port keeps its value.
std::string Address(const sockaddr_storage& a, int* port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (a.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&a);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        *port = ntohs(in->sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(&a);
        ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        *port = ntohs(in->sin6_port);
    }
    return text;
}

// Header names compare without case. The casts matter, as tolower is undefined for negative char
// values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Line ends go too, because Examine passes header lines with their terminators still on.
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The end of the head (just past its blank line) in `in`, or 0 when it has not arrived.
size_t HeadEnd(const std::string& in) {
    // Accepts bare line feeds as well as CRLF. In "GET / HTTP/1.1\r\n\r\n" the first line feed is
    // at 15, so the result is 18, the full length. A blank line split between two reads gives 0
    // until the rest arrives.
    for (size_t at = in.find('\n'); at != std::string::npos; at = in.find('\n', at + 1)) {
        if (at + 1 < in.size() && in[at + 1] == '\n') return at + 2;
        if (at + 2 < in.size() && in[at + 1] == '\r' && in[at + 2] == '\n') return at + 3;
    }
    return 0;
}

}  // namespace

HttpGate::HttpGate(GateLimits limits, Handler handler)
    : limits_(limits), handler_(std::move(handler)) {
    // Non-blocking at both ends: the drain loop in Run must stop at an empty pipe, and a full one
    // must not stall Wake.
    if (::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
}

HttpGate::~HttpGate() {
    Stop();
    for (auto& [id, c] : connections_) ::close(c.fd);
    if (listen_ >= 0) ::close(listen_);
    for (int fd : wake_)
        if (fd >= 0) ::close(fd);
}

bool HttpGate::Bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    // Tries the IPv4 and IPv6 addresses in the resolver's order and keeps the first that both
    // binds and listens.
    for (addrinfo* a = found; a && listen_ < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        // Allows a restart on the same port while old connections are still in TIME_WAIT.
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // A deep queue: a burst of connections waits to be accepted instead of being refused.
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, limits_.backlog) == 0) {
            listen_ = fd;
        } else {
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (listen_ < 0) return false;
    NonBlocking(listen_);
    sockaddr_storage bound{};
    socklen_t len = sizeof bound;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&bound), &len);
    Address(bound, &port_);
    return true;
}

void HttpGate::Stop() {
    // Set before the wake, so the loop finds it when it gets up. It is not reset: a gate that was
    // stopped does not run again.
    stopping_ = true;
    Wake();
}

void HttpGate::Wake() {
    // A failed write to a full pipe can be ignored, since the bytes already in it will wake the
    // loop.
    if (wake_[1] >= 0) (void)!::write(wake_[1], "x", 1);
}

void HttpGate::Run() {
    if (listen_ < 0 || stopping_) return;
    {
        std::lock_guard lock(mutex_);
        workersEnd_ = false;
    }
    for (int i = 0; i < std::max(1, limits_.workers); ++i)
        workers_.emplace_back([this] { Work(); });
    // The two lists run in parallel: fds holds the wake pipe, the listening socket if accepting,
    // then the connections, so ids[i] belongs to fds[first + i].
    std::vector<pollfd> fds;
    std::vector<uint64_t> ids;
    while (!stopping_) {
        fds.clear();
        ids.clear();
        fds.push_back({wake_[0], POLLIN, 0});
        // At the connection cap new ones wait in the listen queue.
        const bool accepting = connections_.size() < limits_.maxConnections;
        if (accepting) fds.push_back({listen_, POLLIN, 0});
        // The wait ends at the nearest deadline but after one second at the latest; a deadline
        // already past is clamped to no wait.
        auto next = Clock::now() + std::chrono::seconds(1);
        for (auto& [id, c] : connections_) {
            // A connection being worked on asks for no events, so further requests stay in its
            // socket until the answer is out.
            const short events = c.state == State::kReading   ? POLLIN
                                 : c.state == State::kWriting ? POLLOUT
                                                              : 0;
            fds.push_back({c.fd, events, 0});
            ids.push_back(id);
            if (c.state != State::kWorking) next = std::min(next, c.deadline);
        }
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
        ::poll(fds.data(), fds.size(),
               static_cast<int>(std::clamp<int64_t>(wait.count(), 0, 1000)));
        if (fds[0].revents) {
            char drain[256];
            // Drained before TakeDone: an answer posted after the drain leaves a new byte for the
            // next poll. The other way round, its byte could be swallowed while the answer stayed
            // queued.
            while (::read(wake_[0], drain, sizeof drain) > 0) {
            }
            TakeDone();
        }
        if (accepting && fds[1].revents) Accept();
        const size_t first = accepting ? 2 : 1;
        for (size_t i = 0; i < ids.size(); ++i) {
            // Looked up again because TakeDone may have closed it since the poll. Connections just
            // accepted are not in ids and wait for the next round.
            auto it = connections_.find(ids[i]);
            if (it == connections_.end()) continue;
            const short revents = fds[first + i].revents;
            Connection& c = it->second;
            if (c.state == State::kReading && (revents & (POLLIN | POLLHUP | POLLERR))) {
                Read(ids[i], c);
            } else if (c.state == State::kWriting && (revents & (POLLOUT | POLLHUP | POLLERR))) {
                Write(ids[i], c);
            }
        }
        // Deadlines: a request that does not arrive in time, an answer that is not taken.
        const auto now = Clock::now();
        // Collected first, since Close erases from the map being walked.
        std::vector<uint64_t> late;
        for (auto& [id, c] : connections_)
            if (c.state != State::kWorking && c.deadline <= now) late.push_back(id);
        for (uint64_t id : late) {
            Connection& c = connections_.at(id);
            // Only a request that has begun arriving earns a 408; an idle connection or an untaken
            // answer is just closed.
            if (c.state == State::kReading && !c.in.empty()) {
                Refuse(c, 408, "Request Timeout");
                Write(id, c);
            } else {
                Close(id);
            }
        }
    }
    {
        // Changed under the lock so that a worker between testing the condition and falling asleep
        // cannot miss the notification.
        std::lock_guard lock(mutex_);
        workersEnd_ = true;
    }
    work_.notify_all();
    // Workers empty the job queue before they end, but answers finished now are not sent: the
    // connections are closed next.
    for (auto& t : workers_) t.join();
    workers_.clear();
    while (!connections_.empty()) Close(connections_.begin()->first);
}

void HttpGate::Accept() {
    while (connections_.size() < limits_.maxConnections) {
        sockaddr_storage peer{};
        socklen_t len = sizeof peer;
        const int fd = ::accept4(listen_, reinterpret_cast<sockaddr*>(&peer), &len,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;  // nothing waiting, or out of descriptors until one closes
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        // Ids only count up, whereas the system reuses descriptor numbers, so an id cannot come to
        // mean a later connection.
        const uint64_t id = nextId_++;
        Connection& c = connections_[id];
        c.fd = fd;
        c.remoteIp = Address(peer, &c.remotePort);
        sockaddr_storage local{};
        len = sizeof local;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len);
        c.localIp = Address(local, &c.localPort);
        StartReading(id, c);
    }
}

void HttpGate::StartReading(uint64_t id, Connection& c) {
    c.state = State::kReading;
    c.out.clear();
    c.sent = 0;
    // A request already waiting (pipelined) gets the request deadline at once.
    c.deadline = Clock::now() + (c.in.empty() ? limits_.idleTimeout : limits_.readTimeout);
    // Bytes already buffered raise no new POLLIN, so a pipelined request has to be examined here.
    Examine(id, c);
}

void HttpGate::Read(uint64_t id, Connection& c) {
    char buf[64 * 1024];
    while (c.state == State::kReading) {
        const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            Close(id);  // the client went
            return;
        }
        if (n < 0) return;
        // The first byte swaps the idle deadline for the request deadline. Later bytes do not
        // extend it, so a request sent in a trickle must still be complete within readTimeout.
        if (c.in.empty()) c.deadline = Clock::now() + limits_.readTimeout;
        c.in.append(buf, static_cast<size_t>(n));
        // May queue the request or refuse it; either changes the state and ends the loop.
        Examine(id, c);
        // Never more than one request's worth waits here: the rest stays in the socket.
        if (c.in.size() > limits_.maxHeadBytes + limits_.maxBodyBytes) return;
    }
}

// Looks at what has arrived: refuses a head that is too large or malformed as soon as that is
// clear, and hands a complete request to a worker.
void HttpGate::Examine(uint64_t id, Connection& c) {
    if (c.state != State::kReading || c.in.empty()) return;
    // Zero means the head is still to be parsed. That happens once per request; later calls only
    // wait for the body.
    if (c.headEnd == 0) {
        const size_t end = HeadEnd(c.in);
        if (end == 0) {
            if (c.in.size() > limits_.maxHeadBytes)
                Refuse(c, 431, "Request Header Fields Too Large");
            return;
        }
        // Checked again because an oversized head can arrive complete in one read, without passing
        // the test above.
        if (end > limits_.maxHeadBytes) return Refuse(c, 431, "Request Header Fields Too Large");
        const std::string_view head(c.in.data(), end);
        std::string kept;
        std::string length;
        bool expectContinue = false, transferCoding = false;
        size_t count = 0;
        size_t start = head.find('\n') + 1;  // past the request line
        kept.append(head.substr(0, start));
        while (start < head.size()) {
            // The head ends in a line feed, so every line has an end to find.
            size_t stop = head.find('\n', start);
            const std::string_view line = head.substr(start, stop - start + 1);
            start = stop + 1;
            const size_t colon = line.find(':');
            if (colon == std::string_view::npos) {
                kept.append(line);  // the blank line (anything else the library refuses)
                continue;
            }
            ++count;
            const std::string_view name = line.substr(0, colon);
            const std::string_view value = Trim(line.substr(colon + 1));
            if (SameName(name, "Content-Length")) {
                // Digits only, as stoull would also accept a sign.
                if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
                    return Refuse(c, 400, "Bad Request");
                // Two different lengths leave the body's end to guesswork.
                if (!length.empty() && length != value) return Refuse(c, 400, "Bad Request");
                length = std::string(value);
            } else if (SameName(name, "Transfer-Encoding")) {
                transferCoding = true;
            } else if (SameName(name, "Expect")) {
                expectContinue = SameName(value, "100-continue");
                continue;  // answered here, not by the library
            }
            kept.append(line);
        }
        if (count > limits_.maxHeaderCount)
            return Refuse(c, 431, "Request Header Fields Too Large");
        // Bodies come with their length; a coded body's end is not known before reading it.
        if (transferCoding) return Refuse(c, length.empty() ? 411 : 400, "Length Required");
        // Leading zeros do not count: "0005" has one significant digit. At most 18 always fit in
        // 64 bits, so stoull cannot throw; the real limit is tested after it.
        const size_t digits = length.find_first_not_of('0');
        if (digits != std::string::npos && length.size() - digits > 18)
            return Refuse(c, 413, "Payload Too Large");
        c.bodyBytes = length.empty() ? 0 : std::stoull(length);
        if (c.bodyBytes > limits_.maxBodyBytes) return Refuse(c, 413, "Payload Too Large");
        c.headEnd = end;
        c.head = std::move(kept);
        c.continueSent = false;
        // Not sent when the whole body is already here, as the client is then not waiting for it.
        if (expectContinue && c.in.size() < end + c.bodyBytes) {
            static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            (void)!::send(c.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
        }
    }
    // With a head of 100 bytes and a length of 20 this waits for 120; anything from the 121st on
    // stays in c.in as the next request.
    if (c.in.size() < c.headEnd + c.bodyBytes) return;
    GateRequest request;
    request.bytes = std::move(c.head);
    request.bytes.append(c.in, c.headEnd, c.bodyBytes);
    c.in.erase(0, c.headEnd + c.bodyBytes);
    c.headEnd = 0;
    c.bodyBytes = 0;
    c.head.clear();
    request.remoteIp = c.remoteIp;
    request.remotePort = c.remotePort;
    request.localIp = c.localIp;
    request.localPort = c.localPort;
    // With a limit of 3 the third request carries the flag, and so does any request queued once
    // the gate is stopping.
    request.lastOnConnection = ++c.served >= limits_.maxRequestsPerConnection || stopping_.load();
    c.state = State::kWorking;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({id, std::move(request)});
    }
    work_.notify_one();
}

// Only prepares the answer; Write sends it, at once after a timeout or else when poll reports the
// socket writable. Clearing the input keeps what followed a refused request from being read as
// another one.
void HttpGate::Refuse(Connection& c, int status, const char* reason) {
    c.out = "HTTP/1.1 " + std::to_string(status) + " " + reason +
            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    c.sent = 0;
    c.closeAfter = true;
    c.in.clear();
    c.state = State::kWriting;
    c.deadline = Clock::now() + limits_.writeTimeout;
}

// Sends as much as the socket takes and resumes from c.sent on the next call. MSG_NOSIGNAL turns a
// vanished client into an error instead of a SIGPIPE. The connection may be closed on return, so
// callers must not use c afterwards.
void HttpGate::Write(uint64_t id, Connection& c) {
    while (c.sent < c.out.size()) {
        const ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        if (n <= 0) {
            Close(id);
            return;
        }
        c.sent += static_cast<size_t>(n);
    }
    if (c.closeAfter) {
        Close(id);
        return;
    }
    StartReading(id, c);
}

// The id comes by value, so it stays valid when the entry it was read from is erased.
void HttpGate::Close(uint64_t id) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    ::close(it->second.fd);
    connections_.erase(it);
}

void HttpGate::TakeDone() {
    std::deque<Done> done;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that the sends below run without the lock and workers can go on posting
        // answers.
        done.swap(done_);
    }
    for (Done& d : done) {
        auto it = connections_.find(d.id);
        if (it == connections_.end()) continue;
        Connection& c = it->second;
        c.out = std::move(d.answer.bytes);
        c.sent = 0;
        c.closeAfter = d.answer.close;
        c.state = State::kWriting;
        c.deadline = Clock::now() + limits_.writeTimeout;
        // Tried at once; only what the socket does not take waits for the next poll.
        Write(d.id, c);
    }
}

void HttpGate::Work() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [this] { return workersEnd_ || !jobs_.empty(); });
            // Tests the queue and not the flag: jobs still waiting at shutdown are finished before
            // the thread ends.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        GateAnswer answer;
        // An exception leaving a thread function would end the process, so a failing handler
        // becomes a 500 that closes only its own connection.
        try {
            answer = handler_(job.request);
        } catch (const std::exception& e) {
            plat::Log().error("Server: a request failed: {}", plat::Excerpt(e.what()));
            answer = {
                "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n"
                "Connection: close\r\n\r\n",
                true};
        }
        {
            std::lock_guard lock(mutex_);
            done_.push_back({job.id, std::move(answer)});
        }
        // After the push, so the loop finds the answer when it wakes.
        Wake();
    }
}

}  // namespace glim::server
