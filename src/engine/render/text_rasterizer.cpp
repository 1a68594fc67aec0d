/*
 * Renders strings to textures with SDL_ttf and keeps them in a cache keyed by everything that
 * changes the pixels. Get returns a cached image or opens the font, renders and stores a new one;
 * EndFrame, called once per frame, ages the entries. Fonts are cached separately and stay open
 * until the destructor. Returned textures belong to the cache.
 */
#include "engine/render/text_rasterizer.h"

#include <algorithm>
#include <functional>

#include "engine/render/evict_unused.h"
#include "platform/log.h"

namespace eng {
namespace {
constexpr uint64_t kKeepFrames = 120;
constexpr int kMaxPixelSize = 512;
}  // namespace

// May use only fields that operator== compares, because equal keys must hash alike.
size_t TextRasterizer::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text) ^ (std::hash<std::string>()(k.font) << 1);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(k.size));
    mix(k.bold);
    mix(k.color);
    mix(static_cast<size_t>(k.wrap));
    mix(static_cast<size_t>(k.align));
    return h;
}

TextRasterizer::TextRasterizer(SDL_Renderer* renderer, std::string font_dir)
    : renderer_(renderer), font_dir_(std::move(font_dir)) {
    ttf_ready_ = TTF_Init() == 0;
    if (!ttf_ready_) plat::Log().error("text: SDL_ttf did not start: {}", TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.image.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ttf_ready_) TTF_Quit();
}

// A font is opened once per file and size. Failures are stored as null too, so a missing file is
// not tried again at that size, and only the first failure is logged.
TTF_Font* TextRasterizer::Font(const std::string& file, int pixel_size) {
    auto it = fonts_.find({file, pixel_size});
    if (it != fonts_.end()) return it->second;
    // Font names come from layouts: plain file names inside the font directory only.
    TTF_Font* font = nullptr;
    const bool plain = !file.empty() && file.find('/') == std::string::npos &&
                       file.find('\\') == std::string::npos && file.find("..") == std::string::npos;
    const std::string path = font_dir_ + "/" + file;
    if (plain) font = TTF_OpenFont(path.c_str(), pixel_size);
    if (!font && !font_missing_logged_) {
        plat::Log().error("text: cannot open font {}: {}", path,
                          plain ? TTF_GetError() : "not a file name");
        font_missing_logged_ = true;
    }
    fonts_[{file, pixel_size}] = font;
    return font;
}

TextRasterizer::Image TextRasterizer::Get(const std::string& text, int pixel_size, bool bold,
                                          SDL_Color color, int wrap_pixels, LineAlign align,
                                          const std::string& font_file) {
    if (!ttf_ready_ || text.empty() || pixel_size <= 0) return {};
    // Capped before the key is built, so sizes 600 and 900 share one entry at 512.
    pixel_size = std::min(pixel_size, kMaxPixelSize);
    // Alpha is left out, so a change of opacity alone finds the same texture. Red 255, green 128,
    // blue 0 packs to 0xFF8000.
    const uint32_t rgb = (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
    // The bold face of a family is its "-Bold" file.
    std::string file = font_file;
    // Assumes a four-character extension: "DejaVuSans.ttf" becomes "DejaVuSans-Bold.ttf", and a
    // name already containing "-Bold" stays as it is.
    if (bold && file.size() > 4 && file.find("-Bold") == std::string::npos)
        file = file.substr(0, file.size() - 4) + "-Bold" + file.substr(file.size() - 4);
    Key key{text, file, pixel_size, bold, rgb, std::max(wrap_pixels, 0), align};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.last_frame = frame_;
        return it->second.image;
    }
    TTF_Font* font = Font(file, pixel_size);
    if (!font) return {};
    // Alignment is state on the font, which labels share, so it has to be set before each
    // rendering.
    TTF_SetFontWrappedAlign(font, align == LineAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == LineAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                               : TTF_WRAPPED_ALIGN_RIGHT);
    const SDL_Color opaque{color.r, color.g, color.b, 255};
    // Wrapped rendering also breaks lines at '\n'; width 0 means "only at '\n'".
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), opaque, static_cast<Uint32>(key.wrap));
    if (!surface) return {};
    Image image;
    image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    image.width = surface->w;
    image.height = surface->h;
    SDL_FreeSurface(surface);
    if (!image.texture) return {};
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    ++rasterised_;
    // Only successes are stored, so a failed rendering is tried again on the next call. The key is
    // moved from here and cannot be used below.
    entries_.emplace(std::move(key), Entry{image, frame_});
    return image;
}

void TextRasterizer::EndFrame() {
    ++frame_;
    EvictUnused(entries_, frame_, kKeepFrames, [](const auto& e) { return e.image.texture; });
}

}  // namespace eng
