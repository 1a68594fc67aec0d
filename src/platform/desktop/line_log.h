#pragma once
// An append-only log of JSON lines under the data directory, cut at a size: the full file
// becomes "<name>.1.jsonl" (the one before that is dropped), so it never fills the disk. Written
// without following links (the data directory's rule); a failed write logs one line per run.
#include <cstdint>
#include <filesystem>
#include <string>

namespace plat {

class LineLog {
  public:
    // `name` is relative to `root` and ends in ".jsonl" ("analytics/events.jsonl").
    LineLog(std::filesystem::path root, std::string name, std::string what);

    void Append(const std::string& line);
    void SetMaxBytes(std::uintmax_t bytes) { max_bytes_ = bytes; }
    // "analytics/events.1.jsonl" for "analytics/events.jsonl".
    const std::string& OlderName() const { return older_; }

    static constexpr std::uintmax_t kDefaultMaxBytes = 16u << 20;

  private:
    std::filesystem::path root_;
    std::string name_;
    std::string older_;
    std::string what_;
    std::uintmax_t max_bytes_ = kDefaultMaxBytes;
    bool failed_ = false;
};

}  // namespace plat
