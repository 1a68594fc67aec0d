/*
 * Copies one file into the shares folder, puts a text note beside it and returns where the copy
 * landed. The folder is fixed at construction; each share reads the whole source first, then
 * writes the copy, then the note, and gives back nothing at the first step that fails.
 */
#include "platform/desktop/desktop_share.h"

#include "platform/confined_path.h"
#include "platform/log.h"
#include "platform/outside_file.h"

namespace plat {

namespace fs = std::filesystem;

DesktopShare::DesktopShare(const Files& files, const Settings& settings) {
    std::string folder = settings.GetString("share/folder");
    folder_ = folder.empty() ? files.DataDir() / "shares" : fs::path(folder);
}

std::optional<fs::path> DesktopShare::ShareFile(const fs::path& file, std::string_view subject,
                                                std::string_view text) {
    auto bytes = ReadOutsideFile(file);
    if (!bytes) {
        Log().warn("Share: cannot read {}", file.string());
        return std::nullopt;
    }
    const std::string name = file.filename().string();
    if (!WriteConfined(folder_, name, *bytes)) return std::nullopt;
    std::string note = std::string(subject) + "\n\n" + std::string(text) + "\n";
    // The note sits beside the file and never takes its place (a shared "x.txt").
    std::string note_name = file.stem().string() + ".txt";
    // Sharing "x.txt" gives the stem "x" and so the note name "x.txt" again; the note then becomes
    // "x.txt.txt".
    if (note_name == name) note_name = name + ".txt";
    if (!WriteConfined(folder_, note_name,
                       std::span(reinterpret_cast<const uint8_t*>(note.data()), note.size()))) {
        return std::nullopt;
    }
    auto shared = ConfinedPath(folder_, name);
    if (shared) Log().info("Share: \"{}\" shared as {}", std::string(subject), shared->string());
    return shared;
}

}  // namespace plat
