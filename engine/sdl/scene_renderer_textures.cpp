// The scene renderer's textures: the fonts, the sprites rasterised at the size they are drawn,
// the texts, and the dropping of those a while unused.
#include "engine/assets.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/scene_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <utility>

namespace engine::sdl {

namespace {

constexpr int max_texture_side = 2048;
// Pictures as large as the screen (the backgrounds) are soft gradients: rasterised at this many
// pixels at most and scaled up, they look the same, rasterise faster and need far less memory.
constexpr float max_texture_pixels = 200000;
// Frames after which an unused texture is dropped: texts change often, sprites rarely.
constexpr std::uint64_t text_keep_frames = 120;
constexpr std::uint64_t sprite_keep_frames = 300;
// Pictures at least this large (in pixels) that a frame does not draw may be let go as soon as
// that frame needs new ones (a new screen): they would rarely come back before they were dropped
// anyway, and the old screen's and the new one's pictures together make the app's peak memory.
constexpr int large_picture_pixels = 128 * 128;
// The key of a command of the frame drawn last whose texture has been let go: no command of a
// new frame has it, so the area it covered is drawn again.
constexpr std::uint64_t released_key = ~std::uint64_t{0};

// The texture size for a drawn size: the same in whole pixels, at most max_texture_side.
std::pair<int, int> texture_size(float width, float height) {
    float factor = 1;
    const float largest = std::max({width, height, 1.0F});
    if (largest > static_cast<float>(max_texture_side)) {
        factor = static_cast<float>(max_texture_side) / largest;
    }
    return {std::max(1, static_cast<int>(std::lround(width * factor))),
            std::max(1, static_cast<int>(std::lround(height * factor)))};
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SpriteRasterizer rasterizer, FontFiles fonts,
                             Uint32 output_format)
    : renderer_(renderer), rasterizer_(std::move(rasterizer)), font_files_(std::move(fonts)),
      output_format_(output_format) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        font_regular_ok_ = false;
        font_bold_ok_ = false;
    }
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr &&
                std::string_view(info.name) == "software";
}

SceneRenderer::~SceneRenderer() {
    destroy_textures();
    for (auto& [key, opened] : fonts_) {
        TTF_CloseFont(opened);
    }
    for (auto& [key, opened] : face_fonts_) {
        if (opened != nullptr) {
            TTF_CloseFont(opened);
        }
    }
}

void SceneRenderer::destroy_textures() {
    if (static_layer_ != nullptr) {
        SDL_DestroyTexture(static_layer_);
        static_layer_ = nullptr;
    }
    static_width_ = 0;
    static_height_ = 0;
    static_count_ = 0;
    for (auto& [name, sizes] : sprites_) {
        for (CachedTexture& entry : sizes) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    sprites_.clear();
    for (auto& [key, entry] : texts_) {
        SDL_DestroyTexture(entry.texture);
    }
    texts_.clear();
}

void SceneRenderer::graphics_lost(bool device) {
    if (device) {
        destroy_textures();
    } else {
        static_count_ = 0; // the layer is composed again before it is used
    }
    // The last frame's commands name textures that may be gone: none is compared with them.
    previous_.clear();
    retained_ = false;
}

TTF_Font* SceneRenderer::font(int point_size, bool bold) {
    bool& ok = bold ? font_bold_ok_ : font_regular_ok_;
    if (!ok) {
        return bold ? font(point_size, false) : nullptr;
    }
    const auto key = std::make_pair(point_size, bold);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    TTF_Font* opened =
        TTF_OpenFont((bold ? font_files_.bold : font_files_.regular).c_str(), point_size);
    if (opened == nullptr) {
        ok = false;
        return bold ? font(point_size, false) : nullptr;
    }
    fonts_.emplace(key, opened);
    return opened;
}

TTF_Font* SceneRenderer::face_font(FontFace face, int point_size, bool bold) {
    if (face == FontFace::base) {
        return font(point_size, bold);
    }
    const auto key = std::make_tuple(face, point_size, bold);
    const auto found = face_fonts_.find(key);
    if (found != face_fonts_.end()) {
        return found->second;
    }
    const FontPair& files =
        face == FontFace::devanagari ? font_files_.devanagari : font_files_.arabic;
    if (font_files_.available && !font_files_.available(bold ? files.bold : files.regular)) {
        face_pending_ = true;
        return nullptr;
    }
    TTF_Font* opened = TTF_OpenFont((bold ? files.bold : files.regular).c_str(), point_size);
    if (opened == nullptr && bold) {
        opened = TTF_OpenFont(files.regular.c_str(), point_size);
    }
    face_fonts_.emplace(key, opened);
    return opened;
}

SceneRenderer::Picture SceneRenderer::draw_picture(const SpriteRasterizer& rasterizer,
                                                   const std::string& name, int width, int height) {
    Picture picture;
    if (!rasterizer) {
        return picture;
    }
    // A very large picture is drawn smaller and scaled up once, at upload, not every frame.
    int drawn_width = width;
    int drawn_height = height;
    if (const float pixels = static_cast<float>(width) * static_cast<float>(height);
        pixels > max_texture_pixels) {
        const float factor = std::sqrt(max_texture_pixels / pixels);
        drawn_width = std::max(1, static_cast<int>(static_cast<float>(width) * factor));
        drawn_height = std::max(1, static_cast<int>(static_cast<float>(height) * factor));
    }
    picture.image = rasterizer(name, drawn_width, drawn_height);
    if (picture.image.width <= 0 || picture.image.height <= 0 ||
        picture.image.pixels.size() !=
            static_cast<std::size_t>(picture.image.width) * picture.image.height) {
        picture.image = {};
        return picture;
    }
    // Textures in the format of the window's framebuffer (ARGB), so that drawing one is a plain
    // blend with no conversion.
    picture.opaque = true;
    picture.uniform = true;
    const std::uint32_t first = picture.image.pixels.front();
    for (std::uint32_t& pixel : picture.image.pixels) {
        const std::uint32_t r = pixel & 0xff;
        const std::uint32_t g = (pixel >> 8) & 0xff;
        const std::uint32_t b = (pixel >> 16) & 0xff;
        const std::uint32_t a = pixel >> 24;
        picture.opaque = picture.opaque && a == 0xff;
        picture.uniform = picture.uniform && pixel == first;
        pixel = a << 24 | r << 16 | g << 8 | b;
    }
    return picture;
}

SceneRenderer::CachedTexture SceneRenderer::upload(Picture& picture, int width, int height) {
    RgbaImage& image = picture.image;
    CachedTexture made{nullptr, width, height, frame_, picture.opaque, 0, 0, false, 0};
    if (image.width <= 0 || image.height <= 0) {
        return made;
    }
    made.uniform = picture.uniform;
    made.colour = image.pixels.front();
    const bool full_size = image.width == width && image.height == height;
    // An opaque picture (a backdrop) is kept at its rasterised size in the output's format:
    // stretching it while drawing is then a direct copy, and it needs a fraction of the memory.
    // A translucent one is stretched once here, since blending a stretched copy is slow.
    const bool keep_small = picture.opaque && !full_size;
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* pixels = nullptr;
    if (source == nullptr) {
        return made;
    }
    if (keep_small) {
        pixels = SDL_ConvertSurfaceFormat(source, output_format_, 0);
    } else if (!full_size) {
        pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (pixels != nullptr && SDL_SoftStretchLinear(source, nullptr, pixels, nullptr) != 0) {
            SDL_FreeSurface(pixels);
            pixels = nullptr;
        }
    }
    SDL_Surface* chosen = full_size ? source : pixels;
    if (chosen != nullptr) {
        made.texture = SDL_CreateTexture(renderer_, chosen->format->format,
                                         SDL_TEXTUREACCESS_STATIC, chosen->w, chosen->h);
    }
    if (made.texture != nullptr) {
        SDL_UpdateTexture(made.texture, nullptr, chosen->pixels, chosen->pitch);
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
        made.pixel_width = chosen->w;
        made.pixel_height = chosen->h;
    }
    SDL_FreeSurface(pixels);
    SDL_FreeSurface(source);
    return made;
}

void SceneRenderer::release_undrawn_large_pictures() {
    std::vector<SDL_Texture*> released;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        std::erase_if(it->second, [this, &released](const CachedTexture& entry) {
            if (entry.last_used >= frame_ ||
                entry.pixel_width * entry.pixel_height < large_picture_pixels) {
                return false;
            }
            if (entry.texture != nullptr) {
                released.push_back(entry.texture);
                SDL_DestroyTexture(entry.texture);
            }
            return true;
        });
        it = it->second.empty() ? sprites_.erase(it) : std::next(it);
    }
    if (released.empty()) {
        return;
    }
    for (DrawCommand& before : previous_) {
        if (before.texture != nullptr &&
            std::find(released.begin(), released.end(), before.texture) != released.end()) {
            before.key = released_key;
            before.texture = nullptr;
        }
    }
}

void SceneRenderer::rasterize_wanted() {
    if (wanted_.empty()) {
        return;
    }
    if (release_undrawn_) {
        release_undrawn_large_pictures();
    }
    std::vector<Picture> pictures(wanted_.size());
    // Pictures too large to rasterise at full size are scaled up at upload anyway: one of each
    // name serves every size of it (the screen's backdrop and a backdrop fitted to the camera).
    std::vector<std::size_t> source(wanted_.size());
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
        source[i] = i;
        const auto large = [this](std::size_t k) {
            return static_cast<float>(wanted_[k].width) * static_cast<float>(wanted_[k].height) >
                   max_texture_pixels;
        };
        for (std::size_t k = 0; k < i && large(i); ++k) {
            if (source[k] == k && large(k) && wanted_[k].name == wanted_[i].name) {
                source[i] = k;
                break;
            }
        }
    }
    if (budget_spent_) {
        // On the caller's thread, in order, until the frame's budget is spent: the frame is then
        // recorded without the rest, which the next frames make. Every size a made picture
        // serves is taken from it now, as it would be with no budget.
        std::vector<char> drawn(wanted_.size(), 0);
        for (std::size_t i = 0; i < wanted_.size(); ++i) {
            if (source[i] == i) {
                if (out_of_budget()) {
                    incomplete_ = true;
                    continue;
                }
                pictures[i] =
                    draw_picture(rasterizer_, wanted_[i].name, wanted_[i].width, wanted_[i].height);
                drawn[i] = 1;
                ++made_;
            }
            if (drawn[source[i]] != 0) {
                sprites_[wanted_[i].name].push_back(
                    upload(pictures[source[i]], wanted_[i].width, wanted_[i].height));
            }
        }
        wanted_.clear();
        return;
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < wanted_.size(); i = next++) {
            if (source[i] != i) {
                continue;
            }
            pictures[i] =
                draw_picture(rasterizer_, wanted_[i].name, wanted_[i].width, wanted_[i].height);
        }
    };
    const std::size_t helpers = std::min<std::size_t>(
        {wanted_.size() - 1, std::thread::hardware_concurrency(), helper_threads_});
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
        sprites_[wanted_[i].name].push_back(
            upload(pictures[source[i]], wanted_[i].width, wanted_[i].height));
    }
    wanted_.clear();
}

// A sprite gets a texture of exactly the size it is drawn at, so that drawing it is a plain blit.
// While its size keeps changing (a pulse, a pop-in) it is drawn scaled from the nearest texture
// it has; once a size has held for a few frames, that size is rasterised too.
const SceneRenderer::CachedTexture*
SceneRenderer::sprite_texture(std::string_view name, float drawn_width, float drawn_height) {
    constexpr int settle_frames = 6;
    const auto [texture_width, texture_height] = texture_size(drawn_width, drawn_height);
    // Plain copies: lambdas below cannot capture structured bindings in every compiler.
    const int width = texture_width;
    const int height = texture_height;
    auto found = sprites_.find(name);
    if (found == sprites_.end()) {
        found = sprites_.emplace(std::string(name), std::vector<CachedTexture>{}).first;
    }
    auto& sizes = found->second;
    CachedTexture* nearest = nullptr;
    float nearest_ratio = 0;
    for (CachedTexture& entry : sizes) {
        if (entry.width == width && entry.height == height) {
            entry.last_used = frame_;
            return entry.texture != nullptr ? &entry : nullptr;
        }
        const float ratio = std::abs(
            std::log(static_cast<float>(std::max(1, entry.width)) / static_cast<float>(width)));
        if (entry.texture != nullptr && (nearest == nullptr || ratio < nearest_ratio)) {
            nearest = &entry;
            nearest_ratio = ratio;
        }
    }
    std::string key(name);
    key += '#';
    key += std::to_string(width);
    key += 'x';
    key += std::to_string(height);
    // Within a factor of 1.5 a scaled texture looks right for the frames a change lasts.
    const bool near_enough = nearest != nullptr && nearest_ratio < 0.4F;
    SizeRequest& request = size_requests_[key];
    // The collecting pass sees this frame's count before the drawing pass makes it, so that
    // everything settling at once (after a window resize) is rasterised together.
    const int frames = request.last_frame + 1 == frame_
                           ? request.frames + 1
                           : (request.last_frame == frame_ ? request.frames : 1);
    if (!collecting_) {
        request.frames = frames;
        request.last_frame = frame_;
    }
    // Until a frame has been recorded complete, every size is made as it is: the first frame made
    // over several recordings under a making budget is then the one made in one.
    if (near_enough && frames < settle_frames && completed_once_) {
        if (collecting_) {
            nearest->last_used = frame_;
            return nullptr;
        }
        nearest->last_used = frame_;
        settling_ = true;
        return nearest;
    }
    if (collecting_) {
        // Noted for the parallel rasterisation before the frame is drawn.
        const bool noted = std::any_of(wanted_.begin(), wanted_.end(), [&](const Wanted& w) {
            return w.width == width && w.height == height && w.name == name;
        });
        if (!noted) {
            wanted_.push_back({std::string(name), width, height});
        }
        return nullptr;
    }
    if (probing_) {
        lacking_ = true;
        return nullptr;
    }
    if (out_of_budget()) {
        incomplete_ = true;
        return nullptr;
    }
    // A picture that could not be made is remembered as missing, so it is not retried each frame.
    ++made_;
    Picture picture = draw_picture(rasterizer_, std::string(name), width, height);
    sizes.push_back(upload(picture, width, height));
    return sizes.back().texture != nullptr ? &sizes.back() : nullptr;
}

const SceneRenderer::CachedTexture* SceneRenderer::text_texture(std::string_view text,
                                                                int point_size, bool bold,
                                                                int wrap_pixels, TextAlign align) {
    std::string key(text);
    key += '\x1f';
    key += std::to_string(point_size);
    key += bold ? 'b' : 'r';
    key += std::to_string(wrap_pixels);
    key += static_cast<char>('0' + static_cast<int>(align));
    // Texts in scripts the base font lacks, and every text of a language written from the right,
    // are laid out here; the rest keep SDL_ttf's own wrapped rendering.
    const bool right_to_left = language().right_to_left;
    const bool laid_out = needs_layout(text, right_to_left);
    if (laid_out) {
        key += right_to_left ? "<" : ">";
    }
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.last_used = frame_;
        return &found->second;
    }
    if (out_of_budget()) {
        incomplete_ = true;
        return nullptr;
    }
    ++made_;
    CachedTexture entry{nullptr, 0, 0, frame_};
    TTF_Font* chosen = font(point_size, bold);
    SDL_Surface* surface = nullptr;
    if (laid_out && chosen != nullptr && !text.empty()) {
        face_pending_ = false;
        surface = render_text(
            text, {wrap_pixels, align, right_to_left},
            [this, point_size, bold](FontFace face) { return face_font(face, point_size, bold); });
        if (face_pending_) {
            // Drawn once its face has arrived; nothing until then, and nothing remembered.
            SDL_FreeSurface(surface);
            static const CachedTexture nothing{};
            return &nothing;
        }
    } else if (chosen != nullptr && !text.empty()) {
        TTF_SetFontWrappedAlign(chosen, align == TextAlign::left    ? TTF_WRAPPED_ALIGN_LEFT
                                        : align == TextAlign::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
        const std::string owned(text);
        surface =
            TTF_RenderUTF8_Blended_Wrapped(chosen, owned.c_str(), SDL_Color{255, 255, 255, 255},
                                           static_cast<Uint32>(std::max(0, wrap_pixels)));
    }
    if (surface != nullptr) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (entry.texture != nullptr) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        }
    }
    return &texts_.emplace(std::move(key), entry).first->second;
}

void SceneRenderer::end_frame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.last_used > text_keep_frames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        std::erase_if(it->second, [this](const CachedTexture& entry) {
            if (frame_ - entry.last_used > sprite_keep_frames) {
                SDL_DestroyTexture(entry.texture);
                return true;
            }
            return false;
        });
        it = it->second.empty() ? sprites_.erase(it) : std::next(it);
    }
    std::erase_if(size_requests_,
                  [this](const auto& request) { return request.second.last_frame + 1 < frame_; });
}

std::size_t SceneRenderer::texture_bytes() const {
    std::size_t bytes = static_cast<std::size_t>(static_width_) * static_height_ * 4;
    for (const auto& [name, sizes] : sprites_) {
        for (const CachedTexture& entry : sizes) {
            bytes += static_cast<std::size_t>(entry.pixel_width) * entry.pixel_height * 4;
        }
    }
    for (const auto& [key, entry] : texts_) {
        bytes += static_cast<std::size_t>(entry.width) * entry.height * 4;
    }
    return bytes;
}

std::size_t SceneRenderer::texture_count() const {
    std::size_t count = texts_.size();
    for (const auto& [name, sizes] : sprites_) {
        count += sizes.size();
    }
    return count;
}

} // namespace engine::sdl
