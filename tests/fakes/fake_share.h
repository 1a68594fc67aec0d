/*
 * Stores each share request and returns the given file as the result, or nothing when the test
 * turns success off.
 */
#pragma once
// A share sheet that records what was shared.
#include <string>
#include <vector>

#include "platform/share.h"

namespace plat {

class FakeShare : public plat::Share {
  public:
    struct Shared {
        std::filesystem::path file;
        std::string subject;
        std::string text;
    };
    std::optional<std::filesystem::path> ShareFile(const std::filesystem::path& file,
                                                   std::string_view subject,
                                                   std::string_view text) override {
        // Recorded before the outcome is decided, so failed shares are listed too. The texts are
        // copied because views may not outlive the call.
        shared.push_back({file, std::string(subject), std::string(text)});
        if (!succeed) return std::nullopt;
        return file;
    }
    std::vector<Shared> shared;
    bool succeed = true;
};

}  // namespace plat
