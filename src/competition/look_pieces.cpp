#include "competition/look_pieces.h"

#include <string>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/node.h"
#include "state/load_data_controller.h"

namespace glim {

namespace {

// The piece an image node is waiting for.
class ShownPiece : public eng::Component {
  public:
    std::string thumb;
};

}  // namespace

void ShowPiece(eng::Node* node, const BreakdownPiece& piece) {
    if (node == nullptr) return;
    auto* image = node->GetComponent<eng::Image>();
    auto* shown = node->GetComponent<ShownPiece>();
    if (shown == nullptr) shown = node->AddComponent<ShownPiece>();
    if (image) image->sprite = nullptr;
    node->SetActive(false);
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

std::vector<BreakdownPiece> WornPieces(const ScoreBreakdown& breakdown, bool player, size_t limit) {
    std::vector<BreakdownPiece> out;
    for (const BreakdownLine& line : breakdown.lines) {
        const BreakdownPiece& piece = player ? line.player : line.competitor;
        if (piece.item == 0 || piece.thumb.empty()) continue;
        if (out.size() == limit) break;
        out.push_back(piece);
    }
    return out;
}

}  // namespace glim
