/*
 * Builds node trees from JSON layouts. LoadFile takes the parsed document from a cache or reads
 * it, and Build walks it through BuildNode, which for each node resolves an include, applies the
 * node's fields, runs its component readers and then builds its children. Work that needs the
 * finished tree is queued through AfterBuild and run by Finish. Faults in the data are logged and
 * the build carries on, so callers get a node even when the file is missing or does not parse.
 */
#include "engine/layout.h"

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/layout_components.h"
#include "engine/layout_fields.h"
#include "engine/node.h"
#include "engine/sprite_cache.h"
#include "platform/json_reading.h"
#include "platform/log.h"
#include "platform/outside_file.h"

namespace eng {

using nlohmann::json;
namespace fs = std::filesystem;

void LayoutContext::Warn(const std::string& message) const {
    // Names, paths and values in these lines come from the file: shown as short excerpts.
    plat::Log().warn("{}: {}: {}", plat::Excerpt(source, 300), plat::Excerpt(nodePath, 300),
                     plat::Excerpt(message, 300));
}

SpritePtr LayoutContext::Picture(const json& fields, const char* key) const {
    auto it = fields.find(key);
    // A missing or null key means no picture and is not worth a warning.
    if (it == fields.end() || it->is_null()) return nullptr;
    std::string rel;
    const LayoutFieldScope scope(*this);
    if (!ReadField(fields, key, &rel) || rel.empty()) return nullptr;
    SpritePtr s = sprites.TryGet(rel);
    // TryGet fails the same way for both causes; an empty Resolve tells a path outside the content
    // directory from a file that did not load.
    if (!s)
        Warn(sprites.Resolve(rel).empty() ? "picture outside the content directory: " + rel
                                          : "missing picture " + rel);
    return s;
}

void LayoutContext::AfterBuild(std::function<void()> fn) const {
    if (afterBuild) {
        afterBuild->push_back(std::move(fn));
    } else {
        // A context without a queue runs the work at once, so a reader can call AfterBuild without
        // knowing how it was invoked.
        fn();
    }
}

namespace {

// Stops a layout that includes itself, directly or in a circle. The top file has depth 0 and a
// builder at depth 8 refuses, so at most eight includes nest below it.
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
    // The flag is raised before registering because registration comes back through Readers();
    // raising it afterwards would recurse without end.
    if (!builtInsRegistered) {
        builtInsRegistered = true;
        RegisterBuiltInLayoutComponents();
    }
    return readers;
}

// Anchors are fractions of the parent with y up, so "top" has y = 1. An axis whose min and max
// differ stretches with the parent. An unknown name leaves both outputs untouched.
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
    // Number of includes above this builder, not the depth of a node in the tree.
    int depth = 0;

    void ReadComponent(Node* n, const json& cj, const std::string& path) {
        // Only component readers get the queue. They run before the node's children exist, so
        // anything that looks up other nodes has to be deferred.
        const LayoutContext ctx{source, path, sprites, &afterBuild};
        std::string type;
        if (!cj.is_object() || !plat::ReadField(cj, "type", type)) {
            ctx.Warn("component without a \"type\"");
            return;
        }
        auto& readers = Readers();
        auto it = readers.find(type);
        if (it == readers.end()) {
            ctx.Warn("unknown component \"" + type + "\"");
            return;
        }
        const LayoutFieldScope scope(ctx);
        // A reader that throws costs only its own component; the rest of the node and tree still
        // build.
        try {
            it->second(n, cj, ctx);
        } catch (const std::exception& e) {
            ctx.Warn(e.what());
        }
    }

    void ApplyFields(Node* n, const json& j, bool parentUI, const std::string& path) {
        const LayoutContext ctx{source, path, sprites};
        const LayoutFieldScope scope(ctx);
        bool active = true;
        if (ReadField(j, "active", &active)) n->SetActive(active);
        const bool world = FieldOr(j, "world", false);
        // Either key makes a node UI even under a parent that is not, unless "world" is set, which
        // overrides everything else.
        const bool placed = j.contains("rect") || j.contains("anchor");
        const bool ui = !world && (parentUI || placed || FieldOr(j, "ui", false));
        // The root of an included layout may already be UI; it keeps the rect its own file gave
        // it.
        if (ui && !n->IsUI() && !placed) {
            // Plain grouping nodes under UI fill their parent.
            n->SetAnchors({0, 0}, {1, 1});
            n->SetSizeDelta({0, 0});
        }
        if (ui) {
            RectTransform& r = n->MakeUI();
            std::string preset;
            // The preset goes first so that "rect" can refine it. With "top" and a size of [200,
            // 50], the anchors stay at (0.5, 1) and the default 100 by 100 becomes 200 by 50.
            if (ReadField(j, "anchor", &preset)) {
                if (!AnchorPreset(preset, &r.anchorMin, &r.anchorMax)) {
                    ctx.Warn("unknown anchor preset \"" + preset + "\"");
                } else {
                    // A stretched axis fills its parent; a pinned one starts at the default size.
                    r.sizeDelta = {r.anchorMin.x == r.anchorMax.x ? 100.0f : 0.0f,
                                   r.anchorMin.y == r.anchorMax.y ? 100.0f : 0.0f};
                }
            }
            if (auto rj = j.find("rect"); rj != j.end() && !rj->is_object()) {
                ReportWrongField("rect", "an object");
            } else if (rj != j.end()) {
                Vec2 amin = r.anchorMin, amax = r.anchorMax;
                bool hasMin = ReadVec2(*rj, "anchorMin", &amin);
                bool hasMax = ReadVec2(*rj, "anchorMax", &amax);
                // anchorMin alone pins the node to a point: [0, 1] sets both anchors to (0, 1).
                // Without this, anchorMax would keep its earlier value and might stretch the node.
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
        // UI nodes are placed by "pos" inside "rect", so "position" is not read for them.
        if (!ui && ReadVec2(j, "position", &v)) n->SetPosition(v);
        if (ReadVec2(j, "scale", &v)) n->SetScale(v);
        float number = 0;
        if (ReadField(j, "rotation", &number)) n->SetRotation(number);
        Color c = n->color();
        if (ReadColor(j, "color", &c)) n->SetColor(c);
        // Read after "color", so that an explicit alpha is applied last.
        if (ReadField(j, "alpha", &number)) n->SetAlpha(number);
    }

    std::unique_ptr<Node> BuildNode(const json& j, bool parentUI, const std::string& parentPath,
                                    int level) {
        std::string name = "Node";
        plat::ReadField(j, "name", name);
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        LayoutContext ctx{source, path, sprites};
        if (!j.is_object()) {
            ctx.Warn("node is not an object");
            return std::make_unique<Node>(name);
        }
        std::unique_ptr<Node> n;
        // The included tree becomes this node; the fields, components and children given here are
        // then applied on top of it. A refused include falls back to an empty node.
        if (auto inc = j.find("layout"); inc != j.end()) {
            if (!inc->is_string() || depth >= kMaxIncludeDepth) {
                ctx.Warn("bad include");
            } else {
                std::string full = sprites.Resolve(inc->get<std::string>());
                if (full.empty()) {
                    ctx.Warn("include outside the content directory: " + inc->get<std::string>());
                } else {
                    // The sub-builder has its own queue and empties it before returning, so
                    // deferred work in an included file runs before this node's overrides and
                    // added children.
                    Builder sub{full, sprites, depth + 1};
                    n = sub.LoadFile();
                    // LoadFile returns a node even on failure, so no null check is needed. The
                    // including file decides the name, which is "Node" if it gives none.
                    n->SetName(name);
                }
            }
        }
        if (!n) n = std::make_unique<Node>(name);
        ApplyFields(n.get(), j, parentUI, path);
        if (auto cs = j.find("components"); cs != j.end()) {
            if (!cs->is_array()) {
                ctx.Warn("\"components\" is not a list");
            } else {
                for (auto& cj : *cs) ReadComponent(n.get(), cj, path);
            }
        }
        if (auto ch = j.find("children"); ch != j.end()) {
            if (!ch->is_array()) {
                ctx.Warn("\"children\" is not a list");
            } else if (level >= plat::kMaxJsonDepth) {
                // Parsed files cannot nest this deep; a tree built in code is cut here too.
                ctx.Warn("children nested deeper than " + std::to_string(plat::kMaxJsonDepth) +
                         " levels; left out");
            } else {
                // The child is built whole before it is attached, so its readers cannot reach this
                // node through parent links. n->IsUI() hands down whether a plain child becomes
                // UI.
                for (auto& cj : *ch) n->AddChild(BuildNode(cj, n->IsUI(), path, level + 1));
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
        // A root without "rect", "anchor" or "ui" still becomes a stretched UI node unless it is
        // marked "world".
        bool rootUI = !FieldOr(root, "world", false);
        auto n = BuildNode(root, false, "", 0);
        if (rootUI && !n->IsUI()) {
            n->SetAnchors({0, 0}, {1, 1});
            n->SetSizeDelta({0, 0});
        }
        // Runs after the root's rect is settled, so deferred work sees the final anchors.
        Finish();
        return n;
    }

    std::unique_ptr<Node> LoadFile() {
        std::string stem = fs::path(source).stem().string();
        std::error_code ec;
        // Stamp and size are taken before the text is read. If the file changes in between, the
        // old stamp is stored with the new text and the next load simply reads it again.
        fs::file_time_type stamp = fs::last_write_time(source, ec);
        uintmax_t size = ec ? 0 : fs::file_size(source, ec);
        // A failed stat leaves ec set and bypasses the cache.
        if (auto it = ParsedCache().find(source); !ec && it != ParsedCache().end() &&
                                                  it->second.stamp == stamp &&
                                                  it->second.size == size)
            return Build(*it->second.doc);
        if (!fs::exists(source, ec)) {
            plat::Log().warn("{}: layout missing", plat::Excerpt(source, 300));
            return std::make_unique<Node>(stem);
        }
        std::string why;
        const std::optional<std::string> text =
            plat::ReadOutsideText(source, plat::kMaxOutsideFileBytes, &why);
        std::optional<json> root = text ? plat::ParseJson(*text, &why) : std::nullopt;
        if (!root) {
            plat::Log().warn("{}: layout {}: {}", plat::Excerpt(source, 300),
                             text ? "does not parse" : "not read", why);
            // Failures are not cached, so the next load tries the file again. The empty node
            // carries the file's stem as its name.
            return std::make_unique<Node>(stem);
        }
        auto kept = std::make_shared<const json>(std::move(*root));
        if (!ec) ParsedCache()[source] = Parsed{stamp, size, kept};
        return Build(*kept);
    }
};

}  // namespace

std::unique_ptr<Node> LoadLayout(std::string_view relativePath) {
    SpriteCache& sprites = SpriteCache::Default();
    std::string full = sprites.Resolve(relativePath);
    if (full.empty()) {
        plat::Log().warn("{}: layout path outside the content directory",
                         plat::Excerpt(relativePath, 300));
        return std::make_unique<Node>(std::string(relativePath));
    }
    return LoadLayoutFile(full, sprites);
}

std::unique_ptr<Node> LoadLayoutFile(const std::string& path, SpriteCache& sprites) {
    Builder b{path, sprites};
    return b.LoadFile();
}

// Here source only labels warnings and is never opened; pictures and includes resolve through
// sprites.
std::unique_ptr<Node> BuildLayout(const json& root, const std::string& source,
                                  SpriteCache& sprites) {
    Builder b{source, sprites};
    return b.Build(root);
}

// Must not be called from a reader or deferred work, because a build from the cache is still
// reading a document the cache owns.
void ClearLayoutCache() {
    ParsedCache().clear();
}

void RegisterLayoutComponent(std::string type, LayoutComponentReader reader) {
    // Readers() adds the built-in types before this assignment, so registering an existing type
    // name replaces its reader.
    Readers()[std::move(type)] = std::move(reader);
}

}  // namespace eng
