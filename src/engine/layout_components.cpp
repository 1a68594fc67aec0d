/*
 * Turns the JSON fields of a layout node into engine components: each reader adds one component to
 * the node and copies the fields it knows onto it. Absent or malformed fields mostly leave the
 * component's own defaults, while a few readers supply defaults of their own. References to child
 * nodes wait in AfterBuild, because the children do not exist yet when the reader runs. Nothing
 * here takes part in a build until RegisterBuiltInLayoutComponents has registered the readers, so
 * that call has to come before the first layout that uses them.
 */
#include "engine/layout_components.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/grid.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/layout.h"
#include "engine/layout_fields.h"
#include "engine/node.h"
#include "engine/particle_effect.h"
#include "engine/rect_mask.h"
#include "engine/scroll_list.h"
#include "engine/sorting_layers.h"
#include "engine/sprite_cache.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "platform/json_reading.h"
#include "platform/outside_file.h"

namespace eng {

using nlohmann::json;

namespace {

// A named choice; an unknown name keeps `def` and logs one line.
template <typename T>
T Choice(const json& f, const LayoutContext& ctx, const char* key, T def,
         std::initializer_list<std::pair<const char*, T>> names) {
    std::string name;
    // Absent and wrong-kind fields both end here; ReadField reports the wrong kind itself, so only
    // a readable but unlisted name reaches the warning below.
    if (!ReadField(f, key, &name)) return def;
    for (const auto& [text, value] : names)
        if (name == text) return value;
    ctx.Warn(std::string("unknown ") + key + " \"" + name + "\"");
    return def;
}

// Short names mean the middle row: "left" gives MiddleLeft, and "center" equals "middle-center".
// Matching is exact, so "Left" yields nullopt and the caller logs it.
std::optional<TextAlign> ParseAlign(const std::string& s) {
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
    if (it == kAligns.end()) return std::nullopt;
    return it->second;
}

void ReadImage(Node* node, const json& f, const LayoutContext& ctx) {
    auto* c = node->AddComponent<Image>();
    c->sprite = ctx.Picture(f, "sprite");
    ReadColor(f, "color", &c->color);
    ReadField(f, "raycastTarget", &c->raycastTarget);
    ReadField(f, "preserveAspect", &c->preserveAspect);
    ReadField(f, "fillAmount", &c->fillAmount);
    ReadField(f, "fillOrigin", &c->fillOrigin);
    // Choice always returns a value, so an absent imageType sets Simple here whatever default the
    // component was built with; the same goes for fillMethod.
    c->type = Choice(f, ctx, "imageType", Image::Type::Simple,
                     {{"simple", Image::Type::Simple},
                      {"sliced", Image::Type::Sliced},
                      {"filled", Image::Type::Filled}});
    c->fillMethod = Choice(f, ctx, "fillMethod", Image::FillMethod::Horizontal,
                           {{"horizontal", Image::FillMethod::Horizontal},
                            {"vertical", Image::FillMethod::Vertical},
                            {"radial", Image::FillMethod::Radial360}});
    if (FieldOr(f, "nativeSize", false)) c->SetNativeSize();
    // Nine-slice borders belong to this use: other screens slicing the same picture keep theirs.
    if (auto b = f.find("border"); b != f.end()) {
        // All or nothing: the numbers collect in v and reach the component only when all four
        // convert. A three-element array such as [8, 8, 8] fails the size test, is reported, and
        // leaves c->border as it was.
        float v[4] = {};
        bool ok = b->is_array() && b->size() == 4;
        for (size_t i = 0; ok && i < 4; ++i) ok = plat::JsonTo((*b)[i], v[i]);
        if (!ok)
            ReportWrongField("border", "[left, bottom, right, top]");
        else
            c->border = Sprite::Border{v[0], v[1], v[2], v[3]};
    }
}

void ReadSpriteRenderer(Node* node, const json& f, const LayoutContext& ctx) {
    auto* c = node->AddComponent<SpriteRenderer>();
    c->sprite = ctx.Picture(f, "sprite");
    ReadColor(f, "color", &c->color);
    std::string layer;
    if (ReadField(f, "sortingLayer", &layer)) c->SetSortingLayer(layer);
    ReadField(f, "order", &c->sortingOrder);
    ReadField(f, "flipX", &c->flipX);
    ReadField(f, "flipY", &c->flipY);
    c->maskInteraction = Choice(f, ctx, "maskInteraction", MaskInteraction::None,
                                {{"none", MaskInteraction::None},
                                 {"inside", MaskInteraction::VisibleInsideMask},
                                 {"outside", MaskInteraction::VisibleOutsideMask}});
}

void ReadSpriteMask(Node* node, const json& f, const LayoutContext& ctx) {
    auto* c = node->AddComponent<SpriteMask>();
    c->sprite = ctx.Picture(f, "sprite");
    std::string layer;
    if (ReadField(f, "sortingLayer", &layer)) c->SetSortingLayer(layer);
    ReadField(f, "back", &c->backOrder);
    ReadField(f, "front", &c->frontOrder);
    ReadField(f, "alphaCutoff", &c->alphaCutoff);
}

void ReadText(Node* node, const json& f, const LayoutContext& ctx) {
    auto* c = node->AddComponent<Text>();
    c->SetText(FieldOr(f, "text", std::string()));
    int size = 0;
    if (ReadField(f, "fontSize", &size)) c->SetFontSize(size);
    ReadColor(f, "color", &c->color);
    std::string align;
    if (ReadField(f, "align", &align)) {
        if (auto a = ParseAlign(align))
            c->SetAlignment(*a);
        else
            ctx.Warn("unknown alignment \"" + align + "\"");
    }
    // Bold and wrap are written every time, so this reader's defaults (off and on) win over the
    // component's.
    c->SetBold(FieldOr(f, "bold", false));
    // minSize is looked at only when bestFit is true; on its own it has no effect. With bestFit
    // and no minSize, 10 is passed.
    if (FieldOr(f, "bestFit", false)) c->SetBestFit(true, FieldOr(f, "minSize", 10));
    c->SetWrap(FieldOr(f, "wrap", true));
    std::string font;
    if (ReadField(f, "font", &font)) c->SetFont(font);
    ReadField(f, "raycastTarget", &c->raycastTarget);
}

// The context is not needed here: a field of the wrong kind is still logged, because ReadField
// reports through the current LayoutFieldScope.
void ReadButton(Node* node, const json& f, const LayoutContext&) {
    auto* c = node->AddComponent<Button>();
    ReadField(f, "interactable", &c->interactable);
    ReadField(f, "pressedScale", &c->pressedScale);
    ReadField(f, "main", &c->mainButton);
}

void ReadCanvasGroup(Node* node, const json& f, const LayoutContext&) {
    auto* c = node->AddComponent<CanvasGroup>();
    ReadField(f, "alpha", &c->alpha);
    ReadField(f, "interactable", &c->interactable);
    ReadField(f, "blocksRaycasts", &c->blocksRaycasts);
}

void ReadCanvas(Node* node, const json& f, const LayoutContext&) {
    auto* c = node->AddComponent<Canvas>();
    std::string layer;
    if (ReadField(f, "sortingLayer", &layer)) c->SetSortingLayer(layer);
    ReadField(f, "order", &c->sortingOrder);
}

void ReadRectMask(Node* node, const json&, const LayoutContext&) {
    node->AddComponent<RectMask>();
}

void ReadInputField(Node* node, const json& f, const LayoutContext& ctx) {
    auto* c = node->AddComponent<InputField>();
    ReadField(f, "characterLimit", &c->characterLimit);
    ReadField(f, "interactable", &c->interactable);
    // The label nodes are children, wired once they exist.
    ctx.AfterBuild([c, textNode = FieldOr(f, "textNode", std::string()),
                    placeholderNode = FieldOr(f, "placeholderNode", std::string()),
                    text = FieldOr(f, "text", std::string()), source = ctx.source,
                    path = ctx.nodePath, sprites = &ctx.sprites] {
        // Runs after the reader has returned, so source and path are captured as copies: the
        // context only holds references to them. The sprite cache is captured by address and c as
        // a raw pointer, so both must still exist when the build finishes. textNode is a Find path
        // relative to this node, such as "Area/Label" or "#0".
        if (!textNode.empty()) {
            Node* t = c->node()->Find(textNode);
            c->textComponent = t ? t->GetComponent<Text>() : nullptr;
            if (!c->textComponent)
                LayoutContext{source, path, *sprites}.Warn("no Text at " + textNode);
        }
        if (!placeholderNode.empty()) {
            Node* t = c->node()->Find(placeholderNode);
            c->placeholder = t ? t->GetComponent<Text>() : nullptr;
        }
        // Comes last so that the text and placeholder labels are already attached when the initial
        // text, possibly empty, is applied.
        c->SetText(text);
    });
}

// Serves both list types: Grid converts to ScrollList, so one body fills the shared fields and the
// flag only decides which class is created.
void ReadScrollList(Node* node, const json& f, const LayoutContext& ctx, bool grid) {
    ScrollList* c = grid ? node->AddComponent<Grid>() : node->AddComponent<ScrollList>();
    c->direction = Choice(f, ctx, "direction", ScrollList::Direction::Vertical,
                          {{"vertical", ScrollList::Direction::Vertical},
                           {"horizontal", ScrollList::Direction::Horizontal}});
    ReadVec2(f, "cellSize", &c->cellSize);
    ReadVec2(f, "spacing", &c->spacing);
    ReadField(f, "paddingStart", &c->paddingStart);
    ReadField(f, "paddingEnd", &c->paddingEnd);
    ReadField(f, "cellsPerLine", &c->cellsPerLine);
    // Second name for the same field. Being read later, it wins: cellsPerLine 2 with columns 4
    // gives 4.
    ReadField(f, "columns", &c->cellsPerLine);
    ReadField(f, "inertia", &c->inertia);
    ReadField(f, "decelerationRate", &c->decelerationRate);
    if (auto cell = f.find("cell"); cell != f.end()) {
        // The factories outlive this call and ctx, so they keep the cache's address instead of the
        // context; the cache has to outlive the list.
        SpriteCache* sc = &ctx.sprites;
        if (cell->is_string()) {
            // Checked once here rather than failing again for every cell made.
            std::string rel = cell->get<std::string>();
            // An empty result marks a name outside the content directory. In that case, and when
            // the file is missing, this reader leaves cellFactory unassigned.
            std::string full = ctx.sprites.Resolve(rel);
            if (full.empty())
                ctx.Warn("cell layout outside the content directory: " + rel);
            else if (!ctx.sprites.Exists(rel))
                ctx.Warn("cell layout missing: " + rel);
            else
                c->cellFactory = [full, sc] { return LoadLayoutFile(full, *sc); };
        } else {
            // An inline cell is copied because the parsed fields are not owned here. The shared
            // pointer lets copies of the factory use one template, and each call builds a new node
            // tree from it.
            auto tmpl = std::make_shared<json>(*cell);
            std::string src = ctx.source;
            c->cellFactory = [tmpl, src, sc] { return BuildLayout(*tmpl, src, *sc); };
        }
    }
}

void ReadAnimator(Node* node, const json& f, const LayoutContext& ctx) {
    auto* c = node->AddComponent<Animator>();
    // Stays null JSON when there is no controller field, and FromJson then gets that null value.
    json def;
    if (auto ctl = f.find("controller"); ctl != f.end()) {
        if (ctl->is_string()) {
            const std::string rel = ctl->get<std::string>();
            const std::string full = ctx.sprites.Resolve(rel);
            // Preset for the case where Resolve returns empty; otherwise the read and the parse
            // are handed it for their own reason. Each failure leaves read empty, so one log line
            // covers all three cases.
            std::string why = "outside the content directory";
            const std::optional<std::string> text =
                full.empty() ? std::nullopt
                             : plat::ReadOutsideText(full, plat::kMaxOutsideFileBytes, &why);
            std::optional<json> read = text ? plat::ParseJson(*text, &why) : std::nullopt;
            if (!read) {
                ctx.Warn("animator \"" + rel + "\" not read: " + why);
                return;
            }
            def = std::move(*read);
        } else {
            def = *ctl;
        }
    }
    std::string err;
    c->controller = AnimatorController::FromJson(def, &err);
    // The controller is assigned even when there is a message, so a fault in the definition costs
    // a log line, not the component.
    if (!err.empty()) ctx.Warn(err);
}

void ReadParticleEffect(Node* node, const json& f, const LayoutContext& ctx) {
    auto* c = node->AddComponent<ParticleEffect>();
    c->sprite = ctx.Picture(f, "sprite");
    ReadField(f, "emissionRate", &c->emissionRate);
    ReadField(f, "burst", &c->burst);
    ReadField(f, "maxParticles", &c->maxParticles);
    ReadField(f, "duration", &c->duration);
    ReadField(f, "loop", &c->loop);
    // Each pair field goes through v, which ReadVec2 writes only on success. A lifetime of [0.5,
    // 2] gives min 0.5 and max 2, and a plain 1.5 gives 1.5 for both. For size the pair means
    // start and end instead of a range.
    Vec2 v;
    if (ReadVec2(f, "lifetime", &v)) c->lifetimeMin = v.x, c->lifetimeMax = v.y;
    if (ReadVec2(f, "speed", &v)) c->speedMin = v.x, c->speedMax = v.y;
    if (ReadVec2(f, "size", &v)) c->sizeStart = v.x, c->sizeEnd = v.y;
    ReadField(f, "angle", &c->angle);
    ReadField(f, "spread", &c->spread);
    ReadField(f, "radius", &c->radius);
    ReadColor(f, "colorStart", &c->colorStart);
    ReadColor(f, "colorEnd", &c->colorEnd);
    ReadVec2(f, "gravity", &c->gravity);
    std::string layer;
    if (ReadField(f, "sortingLayer", &layer)) c->sortingLayer = SortingLayers::Index(layer);
    ReadField(f, "order", &c->sortingOrder);
    // Done after the other fields are in place. Only an explicit false stops the effect; absent or
    // wrong kind counts as true.
    if (!FieldOr(f, "playOnAwake", true)) c->Stop(true);
}

}  // namespace

void RegisterBuiltInLayoutComponents() {
    RegisterLayoutComponent("Image", ReadImage);
    RegisterLayoutComponent("SpriteRenderer", ReadSpriteRenderer);
    RegisterLayoutComponent("SpriteMask", ReadSpriteMask);
    RegisterLayoutComponent("Text", ReadText);
    RegisterLayoutComponent("Button", ReadButton);
    RegisterLayoutComponent("CanvasGroup", ReadCanvasGroup);
    RegisterLayoutComponent("Canvas", ReadCanvas);
    RegisterLayoutComponent("RectMask", ReadRectMask);
    RegisterLayoutComponent("InputField", ReadInputField);
    // Readers take three arguments, so the lambda supplies the grid flag.
    RegisterLayoutComponent("ScrollList", [](Node* n, const json& f, const LayoutContext& ctx) {
        ReadScrollList(n, f, ctx, false);
    });
    RegisterLayoutComponent("Grid", [](Node* n, const json& f, const LayoutContext& ctx) {
        ReadScrollList(n, f, ctx, true);
    });
    RegisterLayoutComponent("Animator", ReadAnimator);
    RegisterLayoutComponent("ParticleEffect", ReadParticleEffect);
}

}  // namespace eng
