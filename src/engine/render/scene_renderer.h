#pragma once
// The one draw path: walks node trees, orders what they draw (sorting layer in its configured
// order, then order in layer, then tree order; UI canvases sit on the "UI" layer, so they come
// last) and paints it on an output. Masked sprites are composited on the CPU.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/render/draw_item.h"
#include "engine/render/mask_compositor.h"
#include "engine/render/painter.h"
#include "engine/render/render_output.h"
#include "engine/render/text_rasterizer.h"
#include "engine/render/texture_cache.h"

namespace eng {

class Node;
class Image;
class Text;
class SpriteRenderer;
class SpriteMask;
class ParticleEffect;

class SceneRenderer {
public:
    explicit SceneRenderer(RenderOutput& output, std::string font_dir = GLIMMORA_FONT_DIR);

    // Clears, draws the trees under `roots` (in order) and presents the frame.
    void Render(const std::vector<Node*>& roots);
    // The draw items of the trees in paint order, without painting (tests, benchmarks).
    const std::vector<DrawItem>& Collect(const std::vector<Node*>& roots);

    RenderOutput& output() { return output_; }
    const MaskCompositor& masks() const { return masks_; }
    const TextRasterizer& texts() const { return texts_; }
    Color background{0.08f, 0.06f, 0.1f, 1.0f};

private:
    struct Pending;
    struct Walk;
    void Visit(Node* node, Walk walk);
    void Emit(const Pending& p);
    void EmitSprite(const Pending& p);
    void EmitImage(const Pending& p);
    void EmitText(const Pending& p);
    void EmitParticles(const Pending& p);
    DrawItem Base(const Pending& p) const;

    RenderOutput& output_;
    TextureCache textures_;
    MaskCompositor masks_;
    TextRasterizer texts_;
    Painter painter_;
    std::vector<Pending> pending_;
    std::vector<SpriteMask*> mask_list_;
    std::vector<DrawItem> items_;
    uint64_t sequence_ = 0;
};

}  // namespace eng
