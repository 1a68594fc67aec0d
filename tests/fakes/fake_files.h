#pragma once
// In-memory files for tests: data and cache areas and built-in content as maps of name to
// bytes. Names are checked like the real store's; paths are virtual ("/fake/data/<name>").
#include <map>
#include <string>

#include "platform/confined_path.h"
#include "platform/files.h"

namespace plat {

class FakeFiles : public plat::Files {
  public:
    std::filesystem::path DataDir() const override { return "/fake/data"; }
    std::filesystem::path CacheDir() const override { return "/fake/cache"; }
    std::filesystem::path ContentDir() const override { return "/fake/content"; }

    std::optional<std::filesystem::path> PathOf(Area area, std::string_view name) const override {
        if (!plat::IsSafeRelativeName(name)) return std::nullopt;
        return (area == Area::kData ? DataDir() : CacheDir()) / std::string(name);
    }
    std::optional<plat::Bytes> ReadFile(Area area, std::string_view name) const override {
        const auto& m = Map(area);
        auto it = m.find(std::string(name));
        if (it == m.end()) return std::nullopt;
        return it->second;
    }
    bool WriteFile(Area area, std::string_view name, std::span<const uint8_t> bytes) override {
        if (fail_writes || !plat::IsSafeRelativeName(name)) return false;
        ++writes;
        Map(area)[std::string(name)] = plat::Bytes(bytes.begin(), bytes.end());
        return true;
    }
    bool FileExists(Area area, std::string_view name) const override {
        return Map(area).count(std::string(name)) > 0;
    }
    bool RemoveFile(Area area, std::string_view name) override {
        return Map(area).erase(std::string(name)) > 0;
    }
    // Like the real content: found without the last extension, so "uploads/a.png.bytes" finds
    // an entry added as "uploads/a.png" and "topic_3.json" one added as "topic_3.json".
    std::optional<plat::Bytes> ReadBuiltin(std::string_view name) const override {
        if (auto it = builtin.find(std::string(name)); it != builtin.end()) return it->second;
        const std::string stem = Stem(name);
        for (const auto& [entry, bytes] : builtin) {
            if (entry == stem || Stem(entry) == stem) return bytes;
        }
        return std::nullopt;
    }

    // Built-in content under the name a file of the content folder has ("topics.json").
    void AddBuiltin(const std::string& name, std::string_view text) {
        builtin[name] = plat::Bytes(text.begin(), text.end());
    }

    std::map<std::string, plat::Bytes> data, cache, builtin;
    int writes = 0;
    bool fail_writes = false;

  private:
    static std::string Stem(std::string_view name) {
        size_t slash = name.rfind('/');
        size_t dot = name.rfind('.');
        size_t base = slash == std::string_view::npos ? 0 : slash + 1;
        return std::string(dot == std::string_view::npos || dot <= base ? name
                                                                        : name.substr(0, dot));
    }
    std::map<std::string, plat::Bytes>& Map(Area area) {
        return area == Area::kData ? data : cache;
    }
    const std::map<std::string, plat::Bytes>& Map(Area area) const {
        return area == Area::kData ? data : cache;
    }
};

}  // namespace plat
