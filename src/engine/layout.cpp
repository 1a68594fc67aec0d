#include "engine/layout.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/grid.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/particle_effect.h"
#include "engine/rect_mask.h"
#include "engine/scroll_list.h"
#include "engine/sprite_cache.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "platform/log.h"

namespace eng {

using nlohmann::json;
namespace fs = std::filesystem;

void LayoutContext::Warn(const std::string& message) const {
    plat::Log().warn("{}: {}: {}", source, nodePath, message);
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
    return readers;
}

// ---- field readers ---------------------------------------------------------------------------

bool ReadVec2(const json& j, const char* key, Vec2* out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_number()) {
        float v = it->get<float>();
        *out = {v, v};
        return true;
    }
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        *out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return true;
    }
    throw std::runtime_error(std::string("\"") + key + "\" is not [x, y]");
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadColor(const json& j, const char* key, Color* out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() == 6 || s.size() == 8) {
            float v[4] = {1, 1, 1, 1};
            bool ok = true;
            for (size_t i = 0; i < s.size() / 2; ++i) {
                int hi = Hex(s[2 * i]), lo = Hex(s[2 * i + 1]);
                if (hi < 0 || lo < 0) ok = false;
                v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                *out = {v[0], v[1], v[2], v[3]};
                return true;
            }
        }
    } else if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < it->size(); ++i) v[i] = (*it)[i].get<float>();
        *out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    throw std::runtime_error(std::string("\"") + key + "\" is not a colour");
}

template <typename T>
void Read(const json& j, const char* key, T* out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    *out = it->get<T>();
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

TextAlign ParseAlign(const std::string& s) {
    static const std::map<std::string, TextAlign> kAligns = {
        {"upper-left", TextAlign::UpperLeft},
        {"upper-center", TextAlign::UpperCenter},
        {"upper-right", TextAlign::UpperRight},
        {"middle-left", TextAlign::MiddleLeft},
        {"middle-center", TextAlign::MiddleCenter},
        {"center", TextAlign::MiddleCenter},
        {"middle-right", TextAlign::MiddleRight},
        {"lower-left", TextAlign::LowerLeft},
        {"lower-center", TextAlign::LowerCenter},
        {"lower-right", TextAlign::LowerRight},
        {"left", TextAlign::MiddleLeft},
        {"right", TextAlign::MiddleRight},
    };
    auto it = kAligns.find(s);
    if (it == kAligns.end()) throw std::runtime_error("unknown alignment \"" + s + "\"");
    return it->second;
}

// ---- builder ---------------------------------------------------------------------------------

struct Builder {
    std::string source;
    SpriteCache& sprites;
    int depth = 0;

    SpritePtr Picture(const json& j, const char* key, const std::string& path) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return nullptr;
        if (!it->is_string())
            throw std::runtime_error(std::string("\"") + key + "\" is not a path");
        std::string rel = it->get<std::string>();
        if (rel.empty()) return nullptr;
        SpritePtr s = sprites.TryGet(rel);
        if (!s) {
            LayoutContext{source, path, sprites}.Warn("missing picture " + rel);
        }
        return s;
    }

    void ReadComponent(Node* n, const json& cj, const std::string& path) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            throw std::runtime_error("component without a \"type\"");
        std::string type = cj["type"].get<std::string>();
        if (type == "Image") {
            auto* c = n->AddComponent<Image>();
            c->sprite = Picture(cj, "sprite", path);
            ReadColor(cj, "color", &c->color);
            Read(cj, "raycastTarget", &c->raycastTarget);
            Read(cj, "preserveAspect", &c->preserveAspect);
            Read(cj, "fillAmount", &c->fillAmount);
            Read(cj, "fillOrigin", &c->fillOrigin);
            std::string kind = cj.value("imageType", std::string("simple"));
            c->type = kind == "sliced"   ? Image::Type::Sliced
                      : kind == "filled" ? Image::Type::Filled
                                         : Image::Type::Simple;
            std::string fill = cj.value("fillMethod", std::string("horizontal"));
            c->fillMethod = fill == "vertical" ? Image::FillMethod::Vertical
                            : fill == "radial" ? Image::FillMethod::Radial360
                                               : Image::FillMethod::Horizontal;
            if (cj.value("nativeSize", false)) c->SetNativeSize();
            // Nine-slice borders belong to the picture: every sliced use of it shares them.
            if (auto b = cj.find("border"); b != cj.end()) {
                if (!b->is_array() || b->size() != 4)
                    throw std::runtime_error("\"border\" is not [left, bottom, right, top]");
                if (c->sprite)
                    c->sprite->SetBorder({(*b)[0].get<float>(), (*b)[1].get<float>(),
                                          (*b)[2].get<float>(), (*b)[3].get<float>()});
            }
        } else if (type == "SpriteRenderer") {
            auto* c = n->AddComponent<SpriteRenderer>();
            c->sprite = Picture(cj, "sprite", path);
            ReadColor(cj, "color", &c->color);
            if (cj.contains("sortingLayer"))
                c->SetSortingLayer(cj["sortingLayer"].get<std::string>());
            Read(cj, "order", &c->sortingOrder);
            Read(cj, "flipX", &c->flipX);
            Read(cj, "flipY", &c->flipY);
            std::string mi = cj.value("maskInteraction", std::string("none"));
            if (mi == "inside")
                c->maskInteraction = MaskInteraction::VisibleInsideMask;
            else if (mi == "outside")
                c->maskInteraction = MaskInteraction::VisibleOutsideMask;
            else if (mi != "none")
                throw std::runtime_error("unknown maskInteraction \"" + mi + "\"");
        } else if (type == "SpriteMask") {
            auto* c = n->AddComponent<SpriteMask>();
            c->sprite = Picture(cj, "sprite", path);
            if (cj.contains("sortingLayer"))
                c->SetSortingLayer(cj["sortingLayer"].get<std::string>());
            Read(cj, "back", &c->backOrder);
            Read(cj, "front", &c->frontOrder);
            Read(cj, "alphaCutoff", &c->alphaCutoff);
        } else if (type == "Text") {
            auto* c = n->AddComponent<Text>();
            c->SetText(cj.value("text", std::string()));
            if (cj.contains("fontSize")) c->SetFontSize(cj["fontSize"].get<int>());
            ReadColor(cj, "color", &c->color);
            if (cj.contains("align")) c->SetAlignment(ParseAlign(cj["align"].get<std::string>()));
            c->SetBold(cj.value("bold", false));
            if (cj.value("bestFit", false)) c->SetBestFit(true, cj.value("minSize", 10));
            c->SetWrap(cj.value("wrap", true));
            if (cj.contains("font")) c->SetFont(cj["font"].get<std::string>());
            Read(cj, "raycastTarget", &c->raycastTarget);
        } else if (type == "Button") {
            auto* c = n->AddComponent<Button>();
            Read(cj, "interactable", &c->interactable);
            Read(cj, "pressedScale", &c->pressedScale);
        } else if (type == "CanvasGroup") {
            auto* c = n->AddComponent<CanvasGroup>();
            Read(cj, "alpha", &c->alpha);
            Read(cj, "interactable", &c->interactable);
            Read(cj, "blocksRaycasts", &c->blocksRaycasts);
        } else if (type == "Canvas") {
            auto* c = n->AddComponent<Canvas>();
            if (cj.contains("sortingLayer"))
                c->SetSortingLayer(cj["sortingLayer"].get<std::string>());
            Read(cj, "order", &c->sortingOrder);
        } else if (type == "RectMask") {
            n->AddComponent<RectMask>();
        } else if (type == "InputField") {
            auto* c = n->AddComponent<InputField>();
            Read(cj, "characterLimit", &c->characterLimit);
            Read(cj, "interactable", &c->interactable);
            // Label nodes are wired after the children exist (see Finish).
            pendingFields.push_back({c, cj.value("textNode", std::string()),
                                     cj.value("placeholderNode", std::string()),
                                     cj.value("text", std::string()), path});
        } else if (type == "ScrollList" || type == "Grid") {
            ScrollList* c =
                type == "Grid" ? n->AddComponent<Grid>() : n->AddComponent<ScrollList>();
            std::string dir = cj.value("direction", std::string("vertical"));
            c->direction = dir == "horizontal" ? ScrollList::Direction::Horizontal
                                               : ScrollList::Direction::Vertical;
            ReadVec2(cj, "cellSize", &c->cellSize);
            ReadVec2(cj, "spacing", &c->spacing);
            Read(cj, "paddingStart", &c->paddingStart);
            Read(cj, "paddingEnd", &c->paddingEnd);
            Read(cj, "cellsPerLine", &c->cellsPerLine);
            Read(cj, "columns", &c->cellsPerLine);
            Read(cj, "inertia", &c->inertia);
            Read(cj, "decelerationRate", &c->decelerationRate);
            if (auto cell = cj.find("cell"); cell != cj.end()) {
                SpriteCache* sc = &sprites;
                if (cell->is_string()) {
                    // Checked once here rather than failing again for every cell made.
                    std::string rel = cell->get<std::string>();
                    std::string full = sprites.Resolve(rel);
                    if (full.empty())
                        throw std::runtime_error("cell layout outside the content directory: " +
                                                 rel);
                    if (!sprites.Exists(rel))
                        throw std::runtime_error("cell layout missing: " + rel);
                    c->cellFactory = [full, sc] { return LoadLayoutFile(full, *sc); };
                } else {
                    auto tmpl = std::make_shared<json>(*cell);
                    std::string src = source;
                    c->cellFactory = [tmpl, src, sc] { return BuildLayout(*tmpl, src, *sc); };
                }
            }
        } else if (type == "Animator") {
            auto* c = n->AddComponent<Animator>();
            json def;
            if (auto ctl = cj.find("controller"); ctl != cj.end()) {
                if (ctl->is_string()) {
                    std::string full = sprites.Resolve(ctl->get<std::string>());
                    std::ifstream in(full);
                    def = json::parse(in, nullptr, false);
                    if (def.is_discarded())
                        throw std::runtime_error("animator \"" + ctl->get<std::string>() +
                                                 "\" does not parse");
                } else {
                    def = *ctl;
                }
            }
            std::string err;
            c->controller = AnimatorController::FromJson(def, &err);
            if (!err.empty()) LayoutContext{source, path, sprites}.Warn(err);
        } else if (type == "ParticleEffect") {
            auto* c = n->AddComponent<ParticleEffect>();
            c->sprite = Picture(cj, "sprite", path);
            Read(cj, "emissionRate", &c->emissionRate);
            Read(cj, "burst", &c->burst);
            Read(cj, "maxParticles", &c->maxParticles);
            Read(cj, "duration", &c->duration);
            Read(cj, "loop", &c->loop);
            Vec2 v;
            if (ReadVec2(cj, "lifetime", &v)) c->lifetimeMin = v.x, c->lifetimeMax = v.y;
            if (ReadVec2(cj, "speed", &v)) c->speedMin = v.x, c->speedMax = v.y;
            if (ReadVec2(cj, "size", &v)) c->sizeStart = v.x, c->sizeEnd = v.y;
            Read(cj, "angle", &c->angle);
            Read(cj, "spread", &c->spread);
            Read(cj, "radius", &c->radius);
            ReadColor(cj, "colorStart", &c->colorStart);
            ReadColor(cj, "colorEnd", &c->colorEnd);
            ReadVec2(cj, "gravity", &c->gravity);
            if (cj.contains("sortingLayer"))
                c->sortingLayer = SortingLayers::Index(cj["sortingLayer"].get<std::string>());
            Read(cj, "order", &c->sortingOrder);
            bool play = cj.value("playOnAwake", true);
            if (!play) c->Stop(true);
        } else if (auto it = Readers().find(type); it != Readers().end()) {
            it->second(n, cj, LayoutContext{source, path, sprites});
        } else {
            throw std::runtime_error("unknown component \"" + type + "\"");
        }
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
                Read(*rj, "safeArea", &r.safeArea);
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

    struct PendingField {
        InputField* field;
        std::string textNode;
        std::string placeholderNode;
        std::string text;
        std::string path;
    };
    std::vector<PendingField> pendingFields;

    void Finish() {
        for (auto& p : pendingFields) {
            Node* n = p.field->node();
            if (!p.textNode.empty()) {
                Node* t = n->Find(p.textNode);
                p.field->textComponent = t ? t->GetComponent<Text>() : nullptr;
                if (!p.field->textComponent)
                    LayoutContext{source, p.path, sprites}.Warn("no Text at " + p.textNode);
            }
            if (!p.placeholderNode.empty()) {
                Node* t = n->Find(p.placeholderNode);
                p.field->placeholder = t ? t->GetComponent<Text>() : nullptr;
            }
            p.field->SetText(p.text);
        }
        pendingFields.clear();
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
