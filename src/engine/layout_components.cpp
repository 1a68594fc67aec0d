#include "engine/layout_components.h"

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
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

namespace eng {

using nlohmann::json;

namespace {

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

void ReadImage(Node* node, const json& f, const LayoutContext& ctx) {
    auto* c = node->AddComponent<Image>();
    c->sprite = ctx.Picture(f, "sprite");
    ReadColor(f, "color", &c->color);
    ReadField(f, "raycastTarget", &c->raycastTarget);
    ReadField(f, "preserveAspect", &c->preserveAspect);
    ReadField(f, "fillAmount", &c->fillAmount);
    ReadField(f, "fillOrigin", &c->fillOrigin);
    std::string kind = f.value("imageType", std::string("simple"));
    c->type = kind == "sliced"   ? Image::Type::Sliced
              : kind == "filled" ? Image::Type::Filled
                                 : Image::Type::Simple;
    std::string fill = f.value("fillMethod", std::string("horizontal"));
    c->fillMethod = fill == "vertical" ? Image::FillMethod::Vertical
                    : fill == "radial" ? Image::FillMethod::Radial360
                                       : Image::FillMethod::Horizontal;
    if (f.value("nativeSize", false)) c->SetNativeSize();
    // Nine-slice borders belong to the picture: every sliced use of it shares them.
    if (auto b = f.find("border"); b != f.end()) {
        if (!b->is_array() || b->size() != 4)
            throw std::runtime_error("\"border\" is not [left, bottom, right, top]");
        if (c->sprite)
            c->sprite->SetBorder({(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(),
                                  (*b)[3].get<float>()});
    }
}

void ReadSpriteRenderer(Node* node, const json& f, const LayoutContext& ctx) {
    auto* c = node->AddComponent<SpriteRenderer>();
    c->sprite = ctx.Picture(f, "sprite");
    ReadColor(f, "color", &c->color);
    if (f.contains("sortingLayer")) c->SetSortingLayer(f["sortingLayer"].get<std::string>());
    ReadField(f, "order", &c->sortingOrder);
    ReadField(f, "flipX", &c->flipX);
    ReadField(f, "flipY", &c->flipY);
    std::string mi = f.value("maskInteraction", std::string("none"));
    if (mi == "inside")
        c->maskInteraction = MaskInteraction::VisibleInsideMask;
    else if (mi == "outside")
        c->maskInteraction = MaskInteraction::VisibleOutsideMask;
    else if (mi != "none")
        throw std::runtime_error("unknown maskInteraction \"" + mi + "\"");
}

void ReadSpriteMask(Node* node, const json& f, const LayoutContext& ctx) {
    auto* c = node->AddComponent<SpriteMask>();
    c->sprite = ctx.Picture(f, "sprite");
    if (f.contains("sortingLayer")) c->SetSortingLayer(f["sortingLayer"].get<std::string>());
    ReadField(f, "back", &c->backOrder);
    ReadField(f, "front", &c->frontOrder);
    ReadField(f, "alphaCutoff", &c->alphaCutoff);
}

void ReadText(Node* node, const json& f, const LayoutContext&) {
    auto* c = node->AddComponent<Text>();
    c->SetText(f.value("text", std::string()));
    if (f.contains("fontSize")) c->SetFontSize(f["fontSize"].get<int>());
    ReadColor(f, "color", &c->color);
    if (f.contains("align")) c->SetAlignment(ParseAlign(f["align"].get<std::string>()));
    c->SetBold(f.value("bold", false));
    if (f.value("bestFit", false)) c->SetBestFit(true, f.value("minSize", 10));
    c->SetWrap(f.value("wrap", true));
    if (f.contains("font")) c->SetFont(f["font"].get<std::string>());
    ReadField(f, "raycastTarget", &c->raycastTarget);
}

void ReadButton(Node* node, const json& f, const LayoutContext&) {
    auto* c = node->AddComponent<Button>();
    ReadField(f, "interactable", &c->interactable);
    ReadField(f, "pressedScale", &c->pressedScale);
}

void ReadCanvasGroup(Node* node, const json& f, const LayoutContext&) {
    auto* c = node->AddComponent<CanvasGroup>();
    ReadField(f, "alpha", &c->alpha);
    ReadField(f, "interactable", &c->interactable);
    ReadField(f, "blocksRaycasts", &c->blocksRaycasts);
}

void ReadCanvas(Node* node, const json& f, const LayoutContext&) {
    auto* c = node->AddComponent<Canvas>();
    if (f.contains("sortingLayer")) c->SetSortingLayer(f["sortingLayer"].get<std::string>());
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
    ctx.AfterBuild([c, textNode = f.value("textNode", std::string()),
                    placeholderNode = f.value("placeholderNode", std::string()),
                    text = f.value("text", std::string()), source = ctx.source, path = ctx.nodePath,
                    sprites = &ctx.sprites] {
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
        c->SetText(text);
    });
}

void ReadScrollList(Node* node, const json& f, const LayoutContext& ctx, bool grid) {
    ScrollList* c = grid ? node->AddComponent<Grid>() : node->AddComponent<ScrollList>();
    std::string dir = f.value("direction", std::string("vertical"));
    c->direction =
        dir == "horizontal" ? ScrollList::Direction::Horizontal : ScrollList::Direction::Vertical;
    ReadVec2(f, "cellSize", &c->cellSize);
    ReadVec2(f, "spacing", &c->spacing);
    ReadField(f, "paddingStart", &c->paddingStart);
    ReadField(f, "paddingEnd", &c->paddingEnd);
    ReadField(f, "cellsPerLine", &c->cellsPerLine);
    ReadField(f, "columns", &c->cellsPerLine);
    ReadField(f, "inertia", &c->inertia);
    ReadField(f, "decelerationRate", &c->decelerationRate);
    if (auto cell = f.find("cell"); cell != f.end()) {
        SpriteCache* sc = &ctx.sprites;
        if (cell->is_string()) {
            // Checked once here rather than failing again for every cell made.
            std::string rel = cell->get<std::string>();
            std::string full = ctx.sprites.Resolve(rel);
            if (full.empty())
                throw std::runtime_error("cell layout outside the content directory: " + rel);
            if (!ctx.sprites.Exists(rel)) throw std::runtime_error("cell layout missing: " + rel);
            c->cellFactory = [full, sc] { return LoadLayoutFile(full, *sc); };
        } else {
            auto tmpl = std::make_shared<json>(*cell);
            std::string src = ctx.source;
            c->cellFactory = [tmpl, src, sc] { return BuildLayout(*tmpl, src, *sc); };
        }
    }
}

void ReadAnimator(Node* node, const json& f, const LayoutContext& ctx) {
    auto* c = node->AddComponent<Animator>();
    json def;
    if (auto ctl = f.find("controller"); ctl != f.end()) {
        if (ctl->is_string()) {
            std::string full = ctx.sprites.Resolve(ctl->get<std::string>());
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
    if (f.contains("sortingLayer"))
        c->sortingLayer = SortingLayers::Index(f["sortingLayer"].get<std::string>());
    ReadField(f, "order", &c->sortingOrder);
    bool play = f.value("playOnAwake", true);
    if (!play) c->Stop(true);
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
