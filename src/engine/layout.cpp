#include "engine/layout.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/layout_components.h"
#include "engine/layout_fields.h"
#include "engine/node.h"
#include "engine/sprite_cache.h"
#include "platform/log.h"

namespace eng {

using nlohmann::json;
namespace fs = std::filesystem;

void LayoutContext::Warn(const std::string& message) const {
    plat::Log().warn("{}: {}: {}", source, nodePath, message);
}

SpritePtr LayoutContext::Picture(const json& fields, const char* key) const {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return nullptr;
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a path");
    std::string rel = it->get<std::string>();
    if (rel.empty()) return nullptr;
    SpritePtr s = sprites.TryGet(rel);
    if (!s) Warn("missing picture " + rel);
    return s;
}

void LayoutContext::AfterBuild(std::function<void()> fn) const {
    if (afterBuild) {
        afterBuild->push_back(std::move(fn));
    } else {
        fn();
    }
}

namespace {

constexpr int kMaxIncludeDepth = 8;

// Parsed layouts by file path, with the file's stamp so an edited file is read again.
struct Parsed {
    fs::file_time_type stamp;
    uintmax_t size;
    std::shared_ptr<const json> doc;
};
std::map<std::string, Parsed>& ParsedCache() {
    static std::map<std::string, Parsed> cache;
    return cache;
}

std::map<std::string, LayoutComponentReader>& Readers() {
    static std::map<std::string, LayoutComponentReader> readers;
    // The engine's own types go in first, through the same door as the game's.
    static bool builtInsRegistered = false;
    if (!builtInsRegistered) {
        builtInsRegistered = true;
        RegisterBuiltInLayoutComponents();
    }
    return readers;
}

bool AnchorPreset(const std::string& name, Vec2* min, Vec2* max) {
    static const std::map<std::string, std::pair<Vec2, Vec2>> kPresets = {
        {"stretch", {{0, 0}, {1, 1}}},
        {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
        {"top", {{0.5f, 1}, {0.5f, 1}}},
        {"bottom", {{0.5f, 0}, {0.5f, 0}}},
        {"left", {{0, 0.5f}, {0, 0.5f}}},
        {"right", {{1, 0.5f}, {1, 0.5f}}},
        {"top-left", {{0, 1}, {0, 1}}},
        {"top-right", {{1, 1}, {1, 1}}},
        {"bottom-left", {{0, 0}, {0, 0}}},
        {"bottom-right", {{1, 0}, {1, 0}}},
        {"top-stretch", {{0, 1}, {1, 1}}},
        {"bottom-stretch", {{0, 0}, {1, 0}}},
        {"middle-stretch", {{0, 0.5f}, {1, 0.5f}}},
        {"left-stretch", {{0, 0}, {0, 1}}},
        {"right-stretch", {{1, 0}, {1, 1}}},
        {"center-stretch", {{0.5f, 0}, {0.5f, 1}}},
    };
    auto it = kPresets.find(name);
    if (it == kPresets.end()) return false;
    *min = it->second.first;
    *max = it->second.second;
    return true;
}

// ---- builder ---------------------------------------------------------------------------------

struct Builder {
    std::string source;
    SpriteCache& sprites;
    int depth = 0;

    void ReadComponent(Node* n, const json& cj, const std::string& path) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            throw std::runtime_error("component without a \"type\"");
        std::string type = cj["type"].get<std::string>();
        auto& readers = Readers();
        auto it = readers.find(type);
        if (it == readers.end()) throw std::runtime_error("unknown component \"" + type + "\"");
        it->second(n, cj, LayoutContext{source, path, sprites, &afterBuild});
    }

    void ApplyFields(Node* n, const json& j, bool parentUI, const std::string& path) {
        if (auto it = j.find("active"); it != j.end()) n->SetActive(it->get<bool>());
        bool world = j.value("world", false);
        bool ui = !world &&
                  (parentUI || j.contains("rect") || j.contains("anchor") || j.value("ui", false));
        bool placed = j.contains("rect") || j.contains("anchor");
        if (ui && !n->IsUI() && !placed) {
            // Plain grouping nodes under UI fill their parent.
            n->SetAnchors({0, 0}, {1, 1});
            n->SetSizeDelta({0, 0});
        }
        if (ui) {
            RectTransform& r = n->MakeUI();
            if (auto a = j.find("anchor"); a != j.end()) {
                if (!a->is_string() ||
                    !AnchorPreset(a->get<std::string>(), &r.anchorMin, &r.anchorMax))
                    throw std::runtime_error("unknown anchor preset " + a->dump());
                // A stretched axis fills its parent; a pinned one starts at the default size.
                r.sizeDelta = {r.anchorMin.x == r.anchorMax.x ? 100.0f : 0.0f,
                               r.anchorMin.y == r.anchorMax.y ? 100.0f : 0.0f};
            }
            if (auto rj = j.find("rect"); rj != j.end()) {
                if (!rj->is_object()) throw std::runtime_error("\"rect\" is not an object");
                Vec2 amin = r.anchorMin, amax = r.anchorMax;
                bool hasMin = ReadVec2(*rj, "anchorMin", &amin);
                bool hasMax = ReadVec2(*rj, "anchorMax", &amax);
                if (hasMin && !hasMax) amax = amin;
                r.anchorMin = amin;
                r.anchorMax = amax;
                ReadVec2(*rj, "pivot", &r.pivot);
                ReadVec2(*rj, "pos", &r.anchoredPosition);
                ReadVec2(*rj, "size", &r.sizeDelta);
                ReadField(*rj, "safeArea", &r.safeArea);
            }
        }
        Vec2 v;
        if (!ui && ReadVec2(j, "position", &v)) n->SetPosition(v);
        if (ReadVec2(j, "scale", &v)) n->SetScale(v);
        if (auto it = j.find("rotation"); it != j.end()) n->SetRotation(it->get<float>());
        Color c = n->color();
        if (ReadColor(j, "color", &c)) n->SetColor(c);
        if (auto it = j.find("alpha"); it != j.end()) n->SetAlpha(it->get<float>());
        (void)path;
    }

    std::unique_ptr<Node> BuildNode(const json& j, bool parentUI, const std::string& parentPath) {
        std::string name = "Node";
        if (j.is_object() && j.contains("name") && j["name"].is_string())
            name = j["name"].get<std::string>();
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        LayoutContext ctx{source, path, sprites};
        if (!j.is_object()) {
            ctx.Warn("node is not an object");
            return std::make_unique<Node>(name);
        }
        std::unique_ptr<Node> n;
        if (auto inc = j.find("layout"); inc != j.end()) {
            if (!inc->is_string() || depth >= kMaxIncludeDepth) {
                ctx.Warn("bad include");
            } else {
                std::string full = sprites.Resolve(inc->get<std::string>());
                if (full.empty()) {
                    ctx.Warn("include outside the content directory: " + inc->get<std::string>());
                } else {
                    Builder sub{full, sprites, depth + 1};
                    n = sub.LoadFile();
                    n->SetName(name);
                }
            }
        }
        if (!n) n = std::make_unique<Node>(name);
        try {
            ApplyFields(n.get(), j, parentUI, path);
        } catch (const std::exception& e) {
            ctx.Warn(e.what());
        }
        if (auto cs = j.find("components"); cs != j.end()) {
            if (!cs->is_array()) {
                ctx.Warn("\"components\" is not a list");
            } else {
                for (auto& cj : *cs) {
                    try {
                        ReadComponent(n.get(), cj, path);
                    } catch (const std::exception& e) {
                        ctx.Warn(e.what());
                    }
                }
            }
        }
        if (auto ch = j.find("children"); ch != j.end()) {
            if (!ch->is_array()) {
                ctx.Warn("\"children\" is not a list");
            } else {
                for (auto& cj : *ch) n->AddChild(BuildNode(cj, n->IsUI(), path));
            }
        }
        return n;
    }

    // Work readers left for when the whole tree exists, in the order they asked.
    std::vector<std::function<void()>> afterBuild;

    void Finish() {
        for (size_t i = 0; i < afterBuild.size(); ++i) afterBuild[i]();
        afterBuild.clear();
    }

    std::unique_ptr<Node> Build(const json& root) {
        bool rootUI = !root.is_object() || !root.value("world", false);
        auto n = BuildNode(root, false, "");
        if (rootUI && !n->IsUI()) {
            n->SetAnchors({0, 0}, {1, 1});
            n->SetSizeDelta({0, 0});
        }
        Finish();
        return n;
    }

    std::unique_ptr<Node> LoadFile() {
        std::string stem = fs::path(source).stem().string();
        std::error_code ec;
        fs::file_time_type stamp = fs::last_write_time(source, ec);
        uintmax_t size = ec ? 0 : fs::file_size(source, ec);
        if (auto it = ParsedCache().find(source); !ec && it != ParsedCache().end() &&
                                                  it->second.stamp == stamp &&
                                                  it->second.size == size)
            return Build(*it->second.doc);
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            plat::Log().warn("{}: layout missing", source);
            return std::make_unique<Node>(stem);
        }
        std::stringstream ss;
        ss << in.rdbuf();
        json root;
        try {
            root = json::parse(ss.str());
        } catch (const json::parse_error& e) {
            plat::Log().warn("{}: layout does not parse (byte {}): {}", source, e.byte, e.what());
            return std::make_unique<Node>(stem);
        } catch (const json::exception& e) {
            // A number too large for a double is refused as out of range, not as a syntax error.
            plat::Log().warn("{}: layout does not parse: {}", source, e.what());
            return std::make_unique<Node>(stem);
        }
        auto kept = std::make_shared<const json>(std::move(root));
        if (!ec) ParsedCache()[source] = Parsed{stamp, size, kept};
        return Build(*kept);
    }
};

}  // namespace

std::unique_ptr<Node> LoadLayout(std::string_view relativePath) {
    SpriteCache& sprites = SpriteCache::Default();
    std::string full = sprites.Resolve(relativePath);
    if (full.empty()) {
        plat::Log().warn("{}: layout path outside the content directory", relativePath);
        return std::make_unique<Node>(std::string(relativePath));
    }
    return LoadLayoutFile(full, sprites);
}

std::unique_ptr<Node> LoadLayoutFile(const std::string& path, SpriteCache& sprites) {
    Builder b{path, sprites};
    return b.LoadFile();
}

std::unique_ptr<Node> BuildLayout(const json& root, const std::string& source,
                                  SpriteCache& sprites) {
    Builder b{source, sprites};
    return b.Build(root);
}

void ClearLayoutCache() {
    ParsedCache().clear();
}

void RegisterLayoutComponent(std::string type, LayoutComponentReader reader) {
    Readers()[std::move(type)] = std::move(reader);
}

}  // namespace eng
