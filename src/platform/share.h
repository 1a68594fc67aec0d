#pragma once
// The system share sheet: a file, a subject and a text.
#include <filesystem>
#include <optional>
#include <string_view>

namespace plat {

class Share {
  public:
    virtual ~Share() = default;
    // Shares `file` with its subject and text; the place it went to, or nothing on failure.
    virtual std::optional<std::filesystem::path> ShareFile(const std::filesystem::path& file,
                                                           std::string_view subject,
                                                           std::string_view text) = 0;
};

}  // namespace plat
