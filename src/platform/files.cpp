/*
 * Finds built-in content by a loosely given name and offers file access as text or bytes.
 * FindBuiltin checks the name, tries two exact candidates and then searches the folder, resolving
 * every candidate within the content directory before returning it. The Files methods only convert
 * between strings and bytes and hand the work to ReadFile, WriteFile, FileExists and ReadBuiltin.
 */
#include "platform/files.h"

#include "platform/confined_path.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// "topic_3.json" -> "topic_3"; "uploads/a.png.bytes" -> "uploads/a.png"; "README" stays.
std::string WithoutLastExtension(std::string_view name) {
    size_t slash = name.rfind('/');
    size_t base = slash == std::string_view::npos ? 0 : slash + 1;
    size_t dot = name.rfind('.');
    // A dot that starts the base name or lies in a folder is no extension: ".hidden" stays whole,
    // and in "a.b/c" the dot at 1 comes before the base at 4.
    if (dot == std::string_view::npos || dot <= base) return std::string(name);
    return std::string(name.substr(0, dot));
}

}  // namespace

std::optional<fs::path> FindBuiltin(const fs::path& content_dir, std::string_view name,
                                    std::string* refused) {
    auto refuse = [refused](std::string reason) {
        // The first reason stays. It may be set even when a later candidate is found, so the
        // returned path decides success.
        if (refused && refused->empty()) *refused = std::move(reason);
    };
    if (!IsSafeRelativeName(name)) {
        refuse("it could leave " + content_dir.string());
        return std::nullopt;
    }
    // A candidate is taken when it exists; it is refused when a link leads out of the content
    // directory.
    auto existing = [&](const std::string& candidate) -> std::optional<fs::path> {
        std::string why;
        auto path = ResolveConfined(content_dir, candidate, &why);
        std::error_code ec;
        if (!path) refuse(candidate + ": " + why);
        if (!path || !fs::exists(fs::symlink_status(*path, ec))) return std::nullopt;
        return path;
    };
    // The stem itself ("uploads/a.png" for "uploads/a.png.bytes"), the name as given, then the
    // stem with any one extension ("topic_3" as "topic_3.json").
    const std::string stem = WithoutLastExtension(name);
    for (const std::string& candidate : {stem, std::string(name)})
        if (auto path = existing(candidate)) return path;
    const size_t slash = stem.rfind('/');
    const std::string dir_part = slash == std::string::npos ? "" : stem.substr(0, slash + 1);
    const std::string base = stem.substr(dir_part.size());
    const std::string folder = dir_part.empty() ? "" : dir_part.substr(0, dir_part.size() - 1);
    for (const std::string& rel : ListConfinedFiles(content_dir, folder)) {
        const std::string file = rel.substr(dir_part.size());
        // For "topic_3" (7 characters), "topic_3.json" matches; "topic_30.json" has no dot at
        // index 7, "topic_3.a.json" has a second dot, and "topic_3." has nothing after it. Among
        // several matches the first listed that resolves wins.
        if (file.size() > base.size() + 1 && file.compare(0, base.size(), base) == 0 &&
            file[base.size()] == '.' && file.find('.', base.size() + 1) == std::string::npos) {
            if (auto path = existing(rel)) return path;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Files::ReadText(std::string_view name, Area area) const {
    auto bytes = ReadFile(area, name);
    if (!bytes) return std::nullopt;
    // The bytes are copied unchanged, NULs included, with no check of their encoding.
    return std::string(bytes->begin(), bytes->end());
}

std::optional<Bytes> Files::ReadBytes(std::string_view name, Area area) const {
    return ReadFile(area, name);
}

bool Files::WriteText(std::string_view name, std::string_view text, Area area) {
    return WriteFile(
        area, name,
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Files::WriteBytes(std::string_view name, std::span<const uint8_t> bytes, Area area) {
    return WriteFile(area, name, bytes);
}

bool Files::Exists(std::string_view name, Area area) const {
    return FileExists(area, name);
}

std::optional<std::string> Files::ReadBuiltinText(std::string_view name) const {
    auto bytes = ReadBuiltin(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace plat
