/*
 * Puts pictures of worn pieces on UI nodes, although the pictures may arrive long after they were
 * asked for. ShowPiece fills one image node and marks it with the picture it expects, so that a
 * late answer for an earlier piece is ignored. ShowFigure builds a whole look: it collects layers
 * from the model and the breakdown, sorts them, and hands each to AddLayer, which takes the
 * picture from the shelf or loads it and then calls Place. Load callbacks hold node references and
 * check them, since the node may be gone by then.
 */
#include "competition/look_pieces.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/node.h"
#include "match/model_controller.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"

namespace glim {

namespace {

// The piece an image node is waiting for.
class ShownPiece : public eng::Component {
  public:
    // Compared by the load callback with the picture it was started for; empty when the node
    // expects nothing.
    std::string thumb;
};

}  // namespace

void ShowPiece(eng::Node* node, const BreakdownPiece& piece) {
    if (node == nullptr) return;
    auto* image = node->GetComponent<eng::Image>();
    auto* shown = node->GetComponent<ShownPiece>();
    if (shown == nullptr) shown = node->AddComponent<ShownPiece>();
    // The old picture is removed and the node hidden before anything can return, so a reused node
    // does not keep showing its previous piece.
    if (image) image->sprite = nullptr;
    node->SetActive(false);
    // Written before the load starts, and also when nothing is worn: the empty name makes an
    // answer still under way for the previous piece fail the comparison.
    shown->thumb = piece.item != 0 ? piece.thumb : std::string();
    LoadDataController* loader = LoadDataController::instance;
    if (shown->thumb.empty() || image == nullptr || loader == nullptr) return;
    eng::NodeRef ref = node->Ref();
    const std::string thumb = shown->thumb;
    loader->LoadSprite(
        thumb, piece.in_local,
        [ref, thumb](Picture picture) {
            eng::Node* at = ref.get();
            auto* still = at ? at->GetComponent<ShownPiece>() : nullptr;
            if (still == nullptr || still->thumb != thumb || !picture) return;
            if (auto* img = at->GetComponent<eng::Image>()) {
                img->sprite = std::move(picture);
                img->preserveAspect = true;
                at->SetActive(true);
            }
        },
        100.0f);
}

namespace {

// The design canvas the model and its pieces are laid out on, in pixels.
constexpr float kCanvasWidth = 750.0f;
constexpr float kCanvasHeight = 1334.0f;
constexpr const char* kFigure = "figure";

// One picture of the figure. Layers with a lower order are created first; positions count from the
// top left of the design canvas, with y growing downward.
struct Layer {
    int order;
    std::string image;
    int in_local;
    float x, y, scale;  // centre on the design canvas; picture scale
};

// Sizes and places a layer's picture on the figure.
void Place(eng::Node* node, const Layer& layer, float s, Picture picture) {
    // The sizes are read before the picture is moved into the image below, so this order matters.
    // The picture must not be null.
    node->SetSizeDelta({static_cast<float>(picture->width()) * layer.scale * s,
                        static_cast<float>(picture->height()) * layer.scale * s});
    // Turns canvas coordinates into an offset from the centre, with y pointing up. At s = 0.5 a
    // layer at (475, 567) lands at (50, 50), and one at (375, 667) in the middle.
    node->SetAnchoredPosition(
        {(layer.x - kCanvasWidth / 2) * s, (kCanvasHeight / 2 - layer.y) * s});
    node->GetComponent<eng::Image>()->sprite = std::move(picture);
    node->SetActive(true);
}

// One picture of the figure: from the shelf at once, else hidden until it arrives (and then
// kept on the shelf for the next figure that wears it).
void AddLayer(eng::Node* figure, const Layer& layer, float s,
              const std::shared_ptr<PictureShelf>& shelf) {
    // The node is created before its picture is there, so the nodes keep the sorted layer order
    // whichever picture arrives first.
    eng::Node* node = figure->CreateUIChild("layer");
    node->SetActive(false);
    node->AddComponent<eng::Image>();
    if (shelf) {
        auto kept = shelf->find(layer.image);
        if (kept != shelf->end()) {
            Place(node, layer, s, kept->second);
            return;
        }
    }
    LoadDataController* loader = LoadDataController::instance;
    if (loader == nullptr || layer.image.empty()) return;
    eng::NodeRef ref = node->Ref();
    // Held weakly, so a slow load does not keep the shelf alive after its owner has let it go.
    std::weak_ptr<PictureShelf> keep = shelf;
    loader->LoadSprite(
        layer.image, layer.in_local,
        [ref, layer, s, keep](Picture picture) {
            if (!picture) return;
            // The shelf gets its copy first, because the picture is moved away on the next line.
            // It is kept even if this figure is already gone, so a later one can still use it.
            if (auto on = keep.lock()) (*on)[layer.image] = picture;
            if (eng::Node* at = ref.get()) Place(at, layer, s, std::move(picture));
        },
        100.0f);
}

}  // namespace

void ShowFigure(eng::Node* holder, const ScoreBreakdown& breakdown, bool player,
                const std::shared_ptr<PictureShelf>& shelf) {
    if (holder == nullptr) return;
    // Gathered first and destroyed afterwards, so the child list is not changed while it is being
    // walked.
    std::vector<eng::Node*> old;
    for (const auto& child : holder->children()) {
        if (child->name() == kFigure && !child->destroyed()) old.push_back(child.get());
    }
    for (eng::Node* figure : old) {
        figure->SetActive(false);
        figure->Destroy();
    }
    eng::Node* figure = holder->CreateUIChild(kFigure);
    // Only the height sets the scale: a holder 667 high gives 0.5. The holder needs its size by
    // now, as a height of 0 shrinks the figure to nothing.
    const float s = holder->RectSize().y / kCanvasHeight;
    std::vector<Layer> layers;
    const Model* model = nullptr;
    if (const RemoteConfigController* remote = RemoteConfigController::instance) {
        auto it = remote->modelsDic.find(ModelController::kModelId);
        if (it != remote->modelsDic.end()) model = &it->second;
    }
    if (model != nullptr) {
        // The lowest possible order puts the body beneath the pieces; it fills the canvas from the
        // centre.
        layers.push_back({std::numeric_limits<int>::min(), model->image, 1, kCanvasWidth / 2,
                          kCanvasHeight / 2, 1.0f});
    }
    for (const BreakdownLine& line : breakdown.lines) {
        const BreakdownPiece& piece = player ? line.player : line.competitor;
        // Quarter lines have position and picture size both scaled by 0.25, so a pos_x of 1500
        // becomes 375 on the canvas.
        const float q = line.quarter ? 0.25f : 1.0f;
        if (piece.item != 0 && !piece.image.empty()) {
            layers.push_back(
                {line.order, piece.image, piece.in_local, piece.pos_x * q, piece.pos_y * q, q});
            continue;
        }
        // Nothing worn on her head: the model's own hair, brows, eyes and lips, as the match
        // shows her (a garment is always worn: a look is not submitted without one).
        if (model == nullptr || !line.quarter) continue;
        for (const DefaultItem& item : model->default_items) {
            if (item.type_id == line.type)
                layers.push_back({line.order, item.image, 1, item.pos_x * q, item.pos_y * q, q});
        }
    }
    // Stable, so pieces with the same order keep the sequence of the breakdown lines instead of
    // swapping between drawings.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    for (const Layer& layer : layers) AddLayer(figure, layer, s, shelf);
}

}  // namespace glim
