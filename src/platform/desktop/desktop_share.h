#pragma once
// Sharing on the desktop: the file and a text note (subject and text) are copied into the
// shares folder (the "share/folder" setting, else <data dir>/shares).
#include <filesystem>

#include "platform/files.h"
#include "platform/settings.h"
#include "platform/share.h"

namespace plat {

class DesktopShare : public Share {
  public:
    DesktopShare(const Files& files, const Settings& settings);
    std::optional<std::filesystem::path> ShareFile(const std::filesystem::path& file,
                                                   std::string_view subject,
                                                   std::string_view text) override;
    const std::filesystem::path& Folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
};

}  // namespace plat
