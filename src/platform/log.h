#pragma once
// The engine log: one logger every layer writes to (stderr by default).
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog::sinks {
template <typename Mutex>
class ringbuffer_sink;
}

namespace plat {

// The process-wide logger, named "glimmora". Every message reaches the sinks as one line of at
// most kMaxLineBytes with control and invisible direction characters escaped, whatever it quotes.
inline constexpr size_t kMaxLineBytes = 64 * 1024;
spdlog::logger& Log();

// Outside text (a name, a token, a path from data) as it may appear in a log line: cut to
// `max_bytes` with the length left said, control and invisible direction characters and bytes
// that are not UTF-8 written as escapes, so one line stays one short readable line.
std::string Excerpt(std::string_view text, size_t max_bytes = 120);

// Collects every line logged while it lives; tests use it to check "logs one clear line".
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    // Number of captured lines containing `needle`.
    size_t Count(std::string_view needle) const;
    bool Contains(std::string_view needle) const { return Count(needle) > 0; }

  private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink<std::mutex>> sink_;
};

}  // namespace plat
