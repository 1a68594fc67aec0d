#include "platform/files.h"

namespace plat {

std::optional<std::string> Files::ReadText(std::string_view name, Area area) const {
    auto bytes = ReadFile(area, name);
    if (!bytes) return std::nullopt;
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
