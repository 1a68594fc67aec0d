#pragma once
// The one draw path: the frame's draw list (sorting layer in its configured order, then order
// in layer, then tree order; UI canvases sit on the "UI" layer, so they come last) turned into
// textured quads and painted on an output. Masked sprites are composited on the CPU.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/render/mask_compositor.h"
#include "engine/render/painter.h"
#include "engine/render/quad.h"
#include "engine/render/radial_fill.h"
#include "engine/render/render_output.h"
#include "engine/render/screen_picture.h"
#include "engine/render/text_rasterizer.h"
#include "engine/render/texture_cache.h"

namespace eng {

class Node;

class SceneRenderer {
  public:
    explicit SceneRenderer(RenderOutput& output, std::string font_dir = GLIMMORA_FONT_DIR);

    // Clears, draws the trees under `roots` (in order) and presents the frame.
    void Render(std::span<Node* const> roots);
    // Draws the trees like Render but reads the canvas back in RGB instead of showing it;
    // nothing when the output cannot be read.
    std::optional<RgbPicture> Picture(std::span<Node* const> roots);
    // The quads of the trees in paint order, without painting (tests).
    const std::vector<Quad>& Collect(std::span<Node* const> roots);

    RenderOutput& output() { return output_; }
    const MaskCompositor& masks() const { return masks_; }
    const TextRasterizer& texts() const { return texts_; }
    // A label of the last frame whose text, after best fit, is larger than its rect.
    struct TextOverflow {
        const Node* node = nullptr;
        float width = 0.0f, height = 0.0f;  // of the drawn text, in the label's units
        RectF rect;
    };
    const std::vector<TextOverflow>& textOverflows() const { return overflows_; }
    Color background{0.08f, 0.06f, 0.1f, 1.0f};

  private:
    void EmitSprite(const DrawItem& d);
    void EmitImage(const DrawItem& d);
    void EmitText(const DrawItem& d);
    void EmitParticles(const DrawItem& d);
    Quad Base(const DrawItem& d) const;
    void Paint(std::span<Node* const> roots);
    void EndFrame();

    RenderOutput& output_;
    TextureCache textures_;
    MaskCompositor masks_;
    RadialFill radial_;
    TextRasterizer texts_;
    Painter painter_;
    DrawList list_;
    std::vector<Quad> quads_;
    std::vector<TextOverflow> overflows_;
    std::vector<MaskCompositor::Source> sources_;
};

}  // namespace eng
