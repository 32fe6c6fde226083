// The scene renderer: sorting, projection and texture caches for sprites, texts and cubes.
#include "engine/sdl/scene_renderer.h"

#include "engine/accessibility.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sdl/letterbox.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <thread>
#include <utility>

namespace engine::sdl {

namespace {

constexpr float degrees_to_radians = 0.017453292F;
// DejaVu Sans's line height is about 1.164 em; a world text's size is its line height.
constexpr float line_height_per_em = 1.164F;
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

Uint8 channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F));
}

SDL_Color to_sdl(Color color) {
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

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

struct Vec3f {
    float x, y, z;
};

// Turns by Euler angles in degrees: about z, then x, then y.
Vec3f rotate_zxy(Vec3f v, Vec3 euler_degrees) {
    const float z = euler_degrees.z * degrees_to_radians;
    const float x = euler_degrees.x * degrees_to_radians;
    const float y = euler_degrees.y * degrees_to_radians;
    Vec3f a{v.x * std::cos(z) - v.y * std::sin(z), v.x * std::sin(z) + v.y * std::cos(z), v.z};
    Vec3f b{a.x, a.y * std::cos(x) - a.z * std::sin(x), a.y * std::sin(x) + a.z * std::cos(x)};
    return {b.x * std::cos(y) + b.z * std::sin(y), b.y, -b.x * std::sin(y) + b.z * std::cos(y)};
}

Vec3f cross(Vec3f a, Vec3f b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Which part of an object a command draws; the low four bits of its key.
constexpr int part_sprite = 0;
constexpr int part_text_mesh = 1;
constexpr int part_cube_face = 2; // to 7, one per face
constexpr int part_ui_image = 8;
constexpr int part_ui_text = 9;
constexpr int part_bars = 10; // to 13, the frame's base
constexpr int part_background = 14;
constexpr int part_overlay = 15;

// The key of an object's commands, without the part: unique over the engine's life.
std::uint64_t object_key(const SceneObject& object) {
    const std::uint64_t identity = object.identity();
    return ((identity >> 32) + 1) << 36 | (identity & 0xffffffffU) << 4;
}

bool visible(const SceneObject& object) {
    return object.active_in_hierarchy() && !object.destroyed();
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

void SceneRenderer::fill_rect(const Letterbox& box, Vec2 centre, Vec2 size, Color color) {
    if (collecting_) {
        return;
    }
    const Vec2 top_left = box.to_output({centre.x - size.x / 2, centre.y + size.y / 2});
    DrawCommand command;
    command.kind = DrawCommand::Kind::fill;
    command.area = {top_left.x, top_left.y, size.x * box.scale, size.y * box.scale};
    command.color = to_sdl(color);
    command.blend = command.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    emit(command);
}

void SceneRenderer::draw_image(const Letterbox& box, std::string_view sprite_name, Vec2 centre,
                               Vec2 size, Color color, float angle_degrees) {
    const float width = std::abs(size.x) * box.scale;
    const float height = std::abs(size.y) * box.scale;
    if (width < 0.5F || height < 0.5F || color.a <= 0) {
        return;
    }
    const CachedTexture* entry = sprite_texture(sprite_name, width, height);
    if (entry == nullptr || collecting_) {
        return;
    }
    SDL_Texture* texture = entry->texture;
    const SDL_Color c = to_sdl(color);
    const bool turned = std::abs(std::remainder(angle_degrees, 360.0F)) > 0.01F;
    // A turned picture's edges fall between pixels: they blend, or the uncovered part of each edge
    // pixel would be drawn black.
    const bool opaque = entry->opaque && c.a == 255 && !turned;
    // The texture's blend mode is kept as it was left, as quads drawn with it rely on.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const Vec2 middle = box.to_output(centre);
    int flip = SDL_FLIP_NONE;
    if (size.x < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (size.y < 0) {
        flip |= SDL_FLIP_VERTICAL;
    }
    DrawCommand command;
    command.texture = texture;
    command.color = c;
    command.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (!turned && flip == SDL_FLIP_NONE) {
        if (entry->width == static_cast<int>(std::lround(width)) &&
            entry->height == static_cast<int>(std::lround(height)) &&
            entry->pixel_width == entry->width && entry->pixel_height == entry->height) {
            // Whole pixels at the texture's own size: the renderer's fast unscaled blit.
            command.kind = DrawCommand::Kind::copy;
            command.rect = {static_cast<int>(std::lround(middle.x - width / 2)),
                            static_cast<int>(std::lround(middle.y - height / 2)), entry->width,
                            entry->height};
        } else {
            command.kind = DrawCommand::Kind::copy_scaled;
        }
        command.area = {middle.x - width / 2, middle.y - height / 2, width, height};
        if (entry->uniform && opaque) {
            // A plain colour (the board's square): a fill gives the very same pixels, faster.
            const auto tinted = [](std::uint32_t channel, Uint8 tint) {
                return static_cast<Uint8>((channel & 0xff) * tint / 255);
            };
            command.color = {tinted(entry->colour >> 16, c.r), tinted(entry->colour >> 8, c.g),
                             tinted(entry->colour, c.b), 255};
            if (command.kind == DrawCommand::Kind::copy) {
                command.area = {
                    static_cast<float>(command.rect.x), static_cast<float>(command.rect.y),
                    static_cast<float>(command.rect.w), static_cast<float>(command.rect.h)};
            }
            command.kind = DrawCommand::Kind::fill;
            command.texture = nullptr;
        } else if (entry->uniform) {
            command.exact = true; // every sample of a plain colour is that colour
        }
        emit(command);
        return;
    }
    command.kind = DrawCommand::Kind::copy_turned;
    command.area = {middle.x - width / 2, middle.y - height / 2, width, height};
    // Counter-clockwise in the world is clockwise in SDL's y-down output.
    command.angle = -angle_degrees;
    command.flip = flip;
    emit(command);
}

void SceneRenderer::draw_text(const Letterbox& box, std::string_view text, float font_pixels,
                              Vec2 centre, Vec2 area, TextAlign align, Color color, bool bold,
                              Vec2 scale) {
    if (collecting_ || text.empty() || color.a <= 0 || scale.x == 0 || scale.y == 0) {
        return;
    }
    align = resolved_align(align, language().right_to_left);
    const int point_size = std::max(1, static_cast<int>(std::lround(font_pixels * box.scale)));
    const int wrap = area.x > 0 ? static_cast<int>(area.x * box.scale) : 0;
    const CachedTexture* entry = text_texture(text, point_size, bold, wrap, align);
    if (entry == nullptr || entry->texture == nullptr) {
        return;
    }
    DrawCommand command;
    command.texture = entry->texture;
    command.color = to_sdl(color);
    SDL_GetTextureBlendMode(entry->texture, &command.blend);
    const float width = static_cast<float>(entry->width) * std::abs(scale.x);
    const float height = static_cast<float>(entry->height) * std::abs(scale.y);
    const Vec2 middle = box.to_output(centre);
    const float half_area = area.x * box.scale * std::abs(scale.x) / 2;
    float left = middle.x - width / 2;
    if (align == TextAlign::left) {
        left = area.x > 0 ? middle.x - half_area : middle.x;
    } else if (align == TextAlign::right) {
        left = (area.x > 0 ? middle.x + half_area : middle.x) - width;
    }
    if (std::abs(scale.x) == 1 && std::abs(scale.y) == 1) {
        command.kind = DrawCommand::Kind::copy;
        command.rect = {static_cast<int>(std::lround(left)),
                        static_cast<int>(std::lround(middle.y - height / 2)), entry->width,
                        entry->height};
    } else {
        command.kind = DrawCommand::Kind::copy_scaled;
    }
    command.area = {left, middle.y - height / 2, width, height};
    if (checking_fit_) {
        check_fit(box, text, {point_size, bold, wrap, align}, area, scale, command.area);
    }
    emit(command);
}

void SceneRenderer::check_fit(const Letterbox& box, std::string_view text, const FitText& style,
                              Vec2 area, Vec2 scale, const SDL_FRect& drawn) {
    const auto fault = [this, text](const std::string& problem) {
        text_faults_.push_back({std::string(text), problem});
    };
    // A pixel of slack for the rounding of sizes and positions.
    const float box_width = area.x * box.scale * std::abs(scale.x) + 1;
    const float box_height = area.y * box.scale * std::abs(scale.y) + 1;
    if (area.x > 0 && drawn.w > box_width) {
        fault("wider than its box: " + std::to_string(static_cast<int>(drawn.w)) + " > " +
              std::to_string(static_cast<int>(box_width)));
    }
    if (area.y > 0 && drawn.h > box_height) {
        fault("taller than its box: " + std::to_string(static_cast<int>(drawn.h)) + " > " +
              std::to_string(static_cast<int>(box_height)));
    }
    if (style.wrap_pixels > 0) {
        const int word =
            widest_word(text, {style.wrap_pixels, style.align, language().right_to_left},
                        [this, &style](FontFace face) {
                            return face_font(face, style.point_size, style.bold);
                        });
        if (word > style.wrap_pixels) {
            fault("a word is wider than its box, and broken");
        }
    }
    const float screen_left = box.offset_x - 1;
    const float screen_top = box.offset_y - 1;
    const float screen_right = box.offset_x + static_cast<float>(box.logical_width) * box.scale + 1;
    const float screen_bottom =
        box.offset_y + static_cast<float>(box.logical_height) * box.scale + 1;
    if (drawn.x < screen_left || drawn.y < screen_top || drawn.x + drawn.w > screen_right ||
        drawn.y + drawn.h > screen_bottom) {
        fault("cut by the screen's edge");
    }
}

float SceneRenderer::text_width(const Letterbox& box, std::string_view text, float font_pixels,
                                bool bold) {
    const int point_size = std::max(1, static_cast<int>(std::lround(font_pixels * box.scale)));
    const CachedTexture* entry = text_texture(text, point_size, bold, 0, TextAlign::center);
    return entry != nullptr && box.scale > 0 ? static_cast<float>(entry->width) / box.scale : 0;
}

void SceneRenderer::draw_text_plate(const Letterbox& box, std::string_view text, float font_pixels,
                                    Vec2 centre, Vec2 area, TextAlign align, bool bold,
                                    const TextPlate& plate, Vec2 scale) {
    if (plate.sprite.empty()) {
        return;
    }
    float height = area.y;
    if (!text.empty()) {
        // The text's own picture, which draw_text() then takes from the cache.
        align = resolved_align(align, language().right_to_left);
        const int point_size = std::max(1, static_cast<int>(std::lround(font_pixels * box.scale)));
        const int wrap = area.x > 0 ? static_cast<int>(area.x * box.scale) : 0;
        if (const CachedTexture* entry = text_texture(text, point_size, bold, wrap, align);
            entry != nullptr && entry->texture != nullptr) {
            height = std::max(height, static_cast<float>(entry->height) / box.scale);
        }
    }
    draw_image(box, plate.sprite, centre,
               {(area.x + 2 * plate.margin.x) * std::abs(scale.x),
                (height + 2 * plate.margin.y) * std::abs(scale.y)},
               plate.color);
}

void SceneRenderer::draw_sprite_renderer(const SceneObject& object, const Letterbox& box,
                                         const ScreenMapping& mapping) {
    const float pixels_per_unit = mapping.pixels_per_unit();
    const SpriteRenderer* sprite = object.sprite_renderer();
    if (sprite == nullptr || sprite->sprite == nullptr) {
        return;
    }
    const Vec3 scale = object.lossy_scale();
    const Vec3 euler = object.euler_angles();
    // A turn about x or y (a flip) foreshortens the flat sprite.
    const float size_x = sprite->sprite->size.x * scale.x * sprite->draw_scale * pixels_per_unit *
                         std::cos(euler.y * degrees_to_radians);
    const float size_y = sprite->sprite->size.y * scale.y * sprite->draw_scale * pixels_per_unit *
                         std::cos(euler.x * degrees_to_radians);
    const Vec3 position = object.position();
    const Vec3 drawn_at{position.x + sprite->draw_offset.x, position.y + sprite->draw_offset.y,
                        position.z};
    float grow = 1;
    if (sprite->backdrop && std::abs(size_x) > 0 && std::abs(size_y) > 0) {
        // Scaled about its centre until it covers the bars beside the screen as well.
        grow = std::max({1.0F, static_cast<float>(output_width_) / (std::abs(size_x) * box.scale),
                         static_cast<float>(output_height_) / (std::abs(size_y) * box.scale)});
    }
    draw_image(box, sprite->sprite->name, mapping.world_to_screen(drawn_at),
               {size_x * grow, size_y * grow}, sprite->color, euler.z);
}

void SceneRenderer::draw_text_mesh(const SceneObject& object, const Letterbox& box,
                                   const ScreenMapping& mapping) {
    const float pixels_per_unit = mapping.pixels_per_unit();
    const TextMesh* mesh = object.text_mesh();
    if (mesh == nullptr || mesh->text.empty()) {
        return;
    }
    const Vec3 scale = object.lossy_scale();
    const float em_pixels = mesh->size * pixels_per_unit / line_height_per_em;
    draw_text(box, mesh->text, em_pixels, mapping.world_to_screen(object.position()), {0, 0},
              mesh->align, mesh->color, mesh->bold, {scale.x, scale.y});
}

void SceneRenderer::draw_cube(const SceneObject& object, const Letterbox& box,
                              const ScreenMapping& mapping) {
    const float pixels_per_unit = mapping.pixels_per_unit();
    const CubeModel* cube = object.cube_model();
    if (cube == nullptr) {
        return;
    }
    struct Face {
        Vec3f normal;
        Vec3f up;
    };
    // +x, -x, +y, -y, +z, -z; "up" is where the top of the face's picture points.
    static constexpr std::array<Face, 6> faces{{{{1, 0, 0}, {0, 1, 0}},
                                                {{-1, 0, 0}, {0, 1, 0}},
                                                {{0, 1, 0}, {0, 0, 1}},
                                                {{0, -1, 0}, {0, 0, -1}},
                                                {{0, 0, 1}, {0, 1, 0}},
                                                {{0, 0, -1}, {0, 1, 0}}}};
    // Light from a little above and left of the camera, so the face toward the viewer is bright
    // and the faces turning away darken.
    const Vec3f light{-0.3F, 0.4F, -0.866F};
    const Vec3 scale = object.lossy_scale();
    const Vec3 euler = object.euler_angles();
    const Vec3 centre = object.position();
    const float half = cube->size / 2;
    const float edge_pixels =
        cube->size * std::max(std::abs(scale.x), std::abs(scale.y)) * pixels_per_unit * box.scale;
    if (edge_pixels < 0.5F) {
        return;
    }
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const Face& face = faces[i];
        const Vec3f normal = rotate_zxy(face.normal, euler);
        // The camera looks along +z: only faces turned toward -z are seen.
        if (normal.z > -1e-4F) {
            continue;
        }
        const float lambert =
            std::max(0.0F, normal.x * light.x + normal.y * light.y + normal.z * light.z);
        const float shade = std::min(1.0F, 0.3F + 0.8F * lambert);
        const Vec3f right = cross(face.normal, face.up);
        const std::array<std::array<float, 2>, 4> corners{{{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}};
        const std::array<SDL_FPoint, 4> uvs{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        std::array<SDL_Vertex, 4> vertices{};
        const SDL_Color tint = to_sdl(
            {cube->color.r * shade, cube->color.g * shade, cube->color.b * shade, cube->color.a});
        for (std::size_t k = 0; k < 4; ++k) {
            const Vec3f local{
                (face.normal.x + right.x * corners[k][0] + face.up.x * corners[k][1]) * half,
                (face.normal.y + right.y * corners[k][0] + face.up.y * corners[k][1]) * half,
                (face.normal.z + right.z * corners[k][0] + face.up.z * corners[k][1]) * half};
            const Vec3f scaled{local.x * scale.x, local.y * scale.y, local.z * scale.z};
            const Vec3f turned = rotate_zxy(scaled, euler);
            const Vec2 screen = mapping.world_to_screen(
                {centre.x + turned.x, centre.y + turned.y, centre.z + turned.z});
            const Vec2 output = box.to_output(screen);
            vertices[k].position = {output.x, output.y};
            vertices[k].color = tint;
            vertices[k].tex_coord = uvs[k];
        }
        SDL_Texture* texture = nullptr;
        if (cube->faces[i] != nullptr) {
            const CachedTexture* entry =
                sprite_texture(cube->faces[i]->name, edge_pixels, edge_pixels);
            texture = entry != nullptr ? entry->texture : nullptr;
        }
        if (collecting_) {
            continue;
        }
        DrawCommand command;
        command.kind = DrawCommand::Kind::quad;
        command.texture = texture;
        command.color = {255, 255, 255, 255};
        // Geometry blends as its texture was left, or without one as fills left the renderer.
        command.blend = draw_blend_;
        if (texture != nullptr) {
            SDL_GetTextureBlendMode(texture, &command.blend);
        }
        command.quad = vertices;
        key_part_ = part_cube_face + static_cast<int>(i);
        emit(command);
    }
}

void SceneRenderer::draw_ui(const SceneObject& object, const Letterbox& box) {
    const UiRect* rect = object.ui_rect();
    if (rect == nullptr) {
        return;
    }
    const Vec3 position = object.position();
    const Vec3 scale = object.lossy_scale();
    const Vec2 centre{position.x, position.y};
    if (const UiImage* image = object.ui_image(); image != nullptr && image->sprite != nullptr) {
        key_part_ = part_ui_image;
        draw_image(box, image->sprite->name, centre,
                   {rect->size.x * scale.x, rect->size.y * scale.y}, image->color,
                   object.euler_angles().z);
    }
    if (const UiText* text = object.ui_text(); text != nullptr) {
        if (object.ui_image() == nullptr) {
            key_part_ = part_ui_image;
            draw_text_plate(box, text->text, text->font_size, centre, rect->size, text->align,
                            text->bold, text->plate, {scale.x, scale.y});
        }
        key_part_ = part_ui_text;
        draw_text(box, text->text, text->font_size, centre, rect->size, text->align, text->color,
                  text->bold, {scale.x, scale.y});
    }
}

void SceneRenderer::record(Engine& engine, const Letterbox& box) {
    // A recording that the making budget left incomplete is made again as the same frame: the
    // frames count what was drawn, and a frame made in pieces counts as one.
    if (!incomplete_) {
        completed_once_ = frame_ > 0;
        ++frame_;
    }
    commands_.clear();
    overlay_count_ = 0;
    settling_ = false;
    made_ = 0;
    incomplete_ = false;
    SDL_GetRendererOutputSize(renderer_, &output_width_, &output_height_);
    // Found once for the frame's passes: the search walks the whole hierarchy.
    camera_ = main_camera(engine);
    // Most frames have every picture they draw: one pass records them. When a picture is
    // lacking, the pass is given up, the pictures the frame lacks are found and rasterised on all
    // cores (the first frame of a screen needs dozens at once), and the frame is recorded again.
    probing_ = true;
    in_scene_ = true;
    draw_scene(engine, box);
    in_scene_ = false;
    probing_ = false;
    if (lacking_) {
        lacking_ = false;
        commands_.clear();
        collecting_ = true;
        draw_scene(engine, box);
        collecting_ = false;
        rasterize_wanted();
        in_scene_ = true;
        draw_scene(engine, box);
        in_scene_ = false;
    }
    draw_focus_ring(engine, box);
}

void SceneRenderer::draw_focus_ring(const Engine& engine, const Letterbox& box) {
    const std::optional<Control> focused = engine.accessibility().focused_control(engine);
    if (!focused) {
        return;
    }
    // A light band inside a dark one, a little outside the control, so that it shows on light
    // cards and on the dark backdrop alike.
    constexpr float gap = 6;
    constexpr float band = 5;
    constexpr Color dark{0.07F, 0.08F, 0.1F, 1};
    constexpr Color light{1, 0.83F, 0.2F, 1};
    const Vec2 low = focused->min_corner;
    const Vec2 high = focused->max_corner;
    // Kept on the logical screen, so that a control at its edge shows all four sides.
    const float screen_width = static_cast<float>(engine.screen_width());
    const float screen_height = static_cast<float>(engine.screen_height());
    const auto outline = [&](float outside, float thickness, Color color) {
        const float left = std::max(0.0F, low.x - outside);
        const float right = std::min(screen_width, high.x + outside);
        const float bottom = std::max(0.0F, low.y - outside);
        const float top = std::min(screen_height, high.y + outside);
        const float width = right - left;
        const float height = top - bottom;
        fill_rect(box, {(left + right) / 2, top - thickness / 2}, {width, thickness}, color);
        fill_rect(box, {(left + right) / 2, bottom + thickness / 2}, {width, thickness}, color);
        fill_rect(box, {left + thickness / 2, (top + bottom) / 2}, {thickness, height}, color);
        fill_rect(box, {right - thickness / 2, (top + bottom) / 2}, {thickness, height}, color);
    };
    outline(gap + 2 * band, 3 * band, dark);
    outline(gap + band, band, light);
}

void SceneRenderer::record_base(const Letterbox& box) {
    Color background{0.1F, 0.1F, 0.12F, 1};
    if (const SceneObject* camera = camera_; camera != nullptr && camera->camera() != nullptr) {
        background = camera->camera()->background;
    }
    background.a = 1;
    key_base_ = 0;
    // The bars beside a letterboxed screen: a dark slate that frames the picture, then the
    // camera's background over the logical screen.
    const SDL_Color bars{0x12, 0x14, 0x1b, 255};
    key_part_ = part_bars;
    const std::size_t bars_at = commands_.size();
    DrawCommand clear;
    clear.kind = DrawCommand::Kind::fill;
    clear.color = bars;
    clear.area = {0, 0, static_cast<float>(output_width_), static_cast<float>(output_height_)};
    emit(clear);
    key_part_ = part_background;
    fill_rect(
        box,
        {static_cast<float>(box.logical_width) / 2, static_cast<float>(box.logical_height) / 2},
        {static_cast<float>(box.logical_width), static_cast<float>(box.logical_height)},
        background);
    if (!software_ || commands_.size() != bars_at + 2) {
        return;
    }
    // The software renderer fills whole pixels, so the bars are exactly what the background
    // leaves of the output: those strips alone stand in for clearing all of it.
    const SDL_Rect inner = commands_.back().covers;
    const DrawCommand fill = commands_.back();
    commands_.resize(bars_at);
    key_part_ = part_bars;
    const auto strip = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) {
            DrawCommand part = clear;
            part.area = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                         static_cast<float>(h)};
            emit(part);
            ++key_part_;
        }
    };
    strip(0, 0, output_width_, inner.y);
    strip(0, inner.y + inner.h, output_width_, output_height_ - inner.y - inner.h);
    strip(0, inner.y, inner.x, inner.h);
    strip(inner.x + inner.w, inner.y, output_width_ - inner.x - inner.w, inner.h);
    commands_.push_back(fill);
}

void SceneRenderer::draw_scene(Engine& engine, const Letterbox& box) {
    if (!collecting_) {
        record_base(box);
    }

    const ScreenMapping mapping(engine, camera_);
    const std::vector<SceneObject*>& order = engine.draw_order();

    // World sprites by sorting order, ties in hierarchy order (the sort is stable).
    sorted_.clear();
    for (const SceneObject* object : order) {
        if (object->sprite_renderer() != nullptr && object->ui_rect() == nullptr &&
            visible(*object)) {
            sorted_.emplace_back(object->sprite_renderer()->sorting_order, object);
        }
    }
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [sorting, object] : sorted_) {
        key_base_ = object_key(*object);
        key_part_ = part_sprite;
        draw_sprite_renderer(*object, box, mapping);
    }

    sorted_.clear();
    for (const SceneObject* object : order) {
        if (object->text_mesh() != nullptr && object->ui_rect() == nullptr && visible(*object)) {
            sorted_.emplace_back(object->text_mesh()->sorting_order, object);
        }
    }
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [sorting, object] : sorted_) {
        key_base_ = object_key(*object);
        key_part_ = part_text_mesh;
        draw_text_mesh(*object, box, mapping);
    }

    for (const SceneObject* object : order) {
        if (object->cube_model() != nullptr && visible(*object)) {
            key_base_ = object_key(*object);
            draw_cube(*object, box, mapping);
        }
    }

    for (const SceneObject* object : order) {
        if (object->ui_rect() != nullptr && visible(*object)) {
            key_base_ = object_key(*object);
            draw_ui(*object, box);
        }
    }
}

namespace {

constexpr std::uint32_t unmatched = std::numeric_limits<std::uint32_t>::max();
// Frames a command must have stayed the same to be composed into the static layer.
constexpr std::uint64_t quiet_frames = 2;

// The whole pixels the software renderer fills for a rectangle: it truncates each value.
SDL_Rect truncated(const SDL_FRect& area) {
    return {static_cast<int>(area.x), static_cast<int>(area.y),
            std::max(static_cast<int>(area.w), 1), std::max(static_cast<int>(area.h), 1)};
}

// Every pixel a rectangle may touch, and every pixel it surely covers, whatever the renderer's
// rounding.
SDL_Rect outward(float left, float top, float right, float bottom) {
    const int x = static_cast<int>(std::floor(left)) - 1;
    const int y = static_cast<int>(std::floor(top)) - 1;
    return {x, y, static_cast<int>(std::ceil(right)) + 1 - x,
            static_cast<int>(std::ceil(bottom)) + 1 - y};
}
SDL_Rect outward(const SDL_FRect& area) {
    return outward(area.x, area.y, area.x + area.w, area.y + area.h);
}
SDL_Rect inward(const SDL_FRect& area) {
    const int x = static_cast<int>(std::ceil(area.x)) + 1;
    const int y = static_cast<int>(std::ceil(area.y)) + 1;
    return {x, y, static_cast<int>(std::floor(area.x + area.w)) - 1 - x,
            static_cast<int>(std::floor(area.y + area.h)) - 1 - y};
}

bool same_colour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool same_area(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Whether two commands put the same pixels on the output.
bool same_drawing(const SceneRenderer::DrawCommand& a, const SceneRenderer::DrawCommand& b) {
    using Kind = SceneRenderer::DrawCommand::Kind;
    if (a.kind != b.kind || a.blend != b.blend || !same_colour(a.color, b.color) ||
        a.texture != b.texture) {
        return false;
    }
    switch (a.kind) {
    case Kind::copy:
        // The unrounded place too: something that moves by less than a pixel a frame still
        // moves, and keeps the frames coming until it stops.
        return a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w &&
               a.rect.h == b.rect.h && same_area(a.area, b.area);
    case Kind::fill:
    case Kind::copy_scaled:
        return same_area(a.area, b.area);
    case Kind::copy_turned:
        return same_area(a.area, b.area) && a.angle == b.angle && a.flip == b.flip;
    case Kind::quad:
        for (std::size_t k = 0; k < a.quad.size(); ++k) {
            const SDL_Vertex& p = a.quad[k];
            const SDL_Vertex& q = b.quad[k];
            if (p.position.x != q.position.x || p.position.y != q.position.y ||
                p.tex_coord.x != q.tex_coord.x || p.tex_coord.y != q.tex_coord.y ||
                !same_colour(p.color, q.color)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

} // namespace

void SceneRenderer::emit(DrawCommand command) {
    using Kind = DrawCommand::Kind;
    command.key = in_scene_ ? key_base_ | static_cast<std::uint64_t>(key_part_)
                            : (++overlay_count_) << 4 | part_overlay;
    const bool opaque = command.blend == SDL_BLENDMODE_NONE && command.color.a == 255;
    switch (command.kind) {
    case Kind::fill:
        draw_blend_ = command.blend;
        command.exact = true;
        command.bounds = software_ ? truncated(command.area) : outward(command.area);
        if (opaque) {
            command.covers = software_ ? truncated(command.area) : inward(command.area);
        }
        break;
    case Kind::copy:
        command.exact = true;
        command.bounds = command.rect;
        if (opaque) {
            command.covers = command.rect;
        }
        break;
    case Kind::copy_scaled:
        command.bounds = software_ ? truncated(command.area) : outward(command.area);
        if (opaque) {
            command.covers = software_ ? truncated(command.area) : inward(command.area);
        }
        break;
    case Kind::copy_turned: {
        const float turn = command.angle * degrees_to_radians;
        const float half_w = command.area.w / 2;
        const float half_h = command.area.h / 2;
        const float reach_x =
            std::abs(half_w * std::cos(turn)) + std::abs(half_h * std::sin(turn)) + 1;
        const float reach_y =
            std::abs(half_w * std::sin(turn)) + std::abs(half_h * std::cos(turn)) + 1;
        const float centre_x = command.area.x + half_w;
        const float centre_y = command.area.y + half_h;
        command.bounds =
            outward(centre_x - reach_x, centre_y - reach_y, centre_x + reach_x, centre_y + reach_y);
        break;
    }
    case Kind::quad: {
        float left = command.quad[0].position.x;
        float right = left;
        float top = command.quad[0].position.y;
        float bottom = top;
        for (const SDL_Vertex& vertex : command.quad) {
            left = std::min(left, vertex.position.x);
            right = std::max(right, vertex.position.x);
            top = std::min(top, vertex.position.y);
            bottom = std::max(bottom, vertex.position.y);
        }
        command.bounds = outward(left, top, right, bottom);
        break;
    }
    }
    const SDL_Rect output{0, 0, output_width_, output_height_};
    command.bounds = clipped(command.bounds, output);
    command.covers = clipped(command.covers, output);
    commands_.push_back(command);
}

void SceneRenderer::execute(const DrawCommand& command) {
    using Kind = DrawCommand::Kind;
    const SDL_Color c = command.color;
    if (command.kind == Kind::fill) {
        SDL_SetRenderDrawBlendMode(renderer_, command.blend);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &command.area);
        return;
    }
    SDL_Texture* texture = command.texture;
    if (texture != nullptr) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_SetTextureBlendMode(texture, command.blend);
    }
    switch (command.kind) {
    case Kind::copy:
        SDL_RenderCopy(renderer_, texture, nullptr, &command.rect);
        break;
    case Kind::copy_scaled:
        SDL_RenderCopyF(renderer_, texture, nullptr, &command.area);
        break;
    case Kind::copy_turned:
        SDL_RenderCopyExF(renderer_, texture, nullptr, &command.area, command.angle, nullptr,
                          static_cast<SDL_RendererFlip>(command.flip));
        break;
    case Kind::quad: {
        static constexpr std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
        if (texture == nullptr) {
            SDL_SetRenderDrawBlendMode(renderer_, command.blend);
        }
        SDL_RenderGeometry(renderer_, texture, command.quad.data(), 4, indices.data(), 6);
        break;
    }
    case Kind::fill:
        break;
    }
}

void SceneRenderer::find_hidden(std::size_t first, std::size_t last,
                                std::vector<char>& hidden) const {
    hidden.assign(commands_.size(), 0);
    // Opaque areas seen so far from the top down; few commands cover anything (the backdrop,
    // the board, the frame's base).
    std::array<SDL_Rect, 16> coverers{};
    std::size_t count = 0;
    for (std::size_t i = last; i-- > first;) {
        const DrawCommand& command = commands_[i];
        const bool under =
            std::any_of(coverers.begin(), coverers.begin() + count,
                        [&](const SDL_Rect& c) { return contains(c, command.bounds); });
        if (under) {
            hidden[i] = 1;
        } else if (!empty(command.covers) && count < coverers.size()) {
            coverers[count++] = command.covers;
        }
    }
}

void SceneRenderer::render_all() {
    find_hidden(0, commands_.size(), hidden_);
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (hidden_[i] == 0) {
            execute(commands_[i]);
        }
    }
}

void SceneRenderer::find_damage(bool everything) {
    const SDL_Rect output{0, 0, output_width_, output_height_};
    damage_.clear();
    previous_index_.clear();
    for (std::size_t j = 0; j < previous_.size(); ++j) {
        previous_index_.emplace(previous_[j].key, static_cast<std::uint32_t>(j));
    }
    matched_.assign(commands_.size(), unmatched);
    seen_.assign(previous_.size(), 0);
    // A command that comes before one it followed last time has moved in the drawing order:
    // where it overlaps others, what shows on top may differ.
    long long last = -1;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        DrawCommand& command = commands_[i];
        const auto found = previous_index_.find(command.key);
        if (found == previous_index_.end()) {
            command.changed_at = frame_;
            damage_.add(command.bounds, output);
            continue;
        }
        const std::uint32_t j = found->second;
        const DrawCommand& before = previous_[j];
        seen_[j] = 1;
        matched_[i] = j;
        if (same_drawing(before, command) && static_cast<long long>(j) > last) {
            command.changed_at = before.changed_at;
        } else {
            command.changed_at = frame_;
            damage_.add(before.bounds, output);
            damage_.add(command.bounds, output);
        }
        last = std::max(last, static_cast<long long>(j));
    }
    for (std::size_t j = 0; j < previous_.size(); ++j) {
        if (seen_[j] == 0) {
            damage_.add(previous_[j].bounds, output);
        }
    }
    if (everything) {
        damage_.clear();
        damage_.add(output, output);
    }
}

void SceneRenderer::cover_inexact_commands() {
    // A stretched or turned picture drawn clipped to part of itself gives other pixels there
    // than drawn whole: an area that touches one grows to hold all of it.
    for (int round = 0; round < 8; ++round) {
        damage_.merge();
        bool grew = false;
        for (std::size_t r = 0; r < damage_.rects().size(); ++r) {
            for (std::size_t i = static_count_; i < commands_.size(); ++i) {
                const DrawCommand& command = commands_[i];
                const SDL_Rect& area = damage_.rects()[r];
                if (hidden_[i] == 0 && !command.exact && overlaps(command.bounds, area) &&
                    !contains(area, command.bounds)) {
                    damage_.grow(r, command.bounds);
                    grew = true;
                }
            }
        }
        if (!grew) {
            return;
        }
    }
    damage_.merge();
}

bool SceneRenderer::worth_composing(std::size_t first, std::size_t last) const {
    long long area = 0;
    for (std::size_t i = first; i < last; ++i) {
        const DrawCommand& command = commands_[i];
        if (hidden_[i] != 0) {
            continue;
        }
        if (!command.exact) {
            return true;
        }
        area += static_cast<long long>(command.bounds.w) * command.bounds.h;
    }
    return area * 4 >= static_cast<long long>(output_width_) * output_height_;
}

void SceneRenderer::update_static_layer() {
    // The layer holds the first static_count_ commands as they were when it was composed; it
    // still does while each of them is found in its place, unchanged.
    bool valid = static_count_ > 0 && static_count_ <= commands_.size() &&
                 static_width_ == output_width_ && static_height_ == output_height_;
    for (std::size_t i = 0; valid && i < static_count_; ++i) {
        valid = matched_[i] == i && commands_[i].changed_at < frame_;
    }
    std::size_t quiet = 0;
    while (quiet < commands_.size() && commands_[quiet].changed_at + quiet_frames <= frame_) {
        ++quiet;
    }
    std::size_t wanted = static_count_;
    if (!valid) {
        wanted = worth_composing(0, quiet) ? quiet : 0;
    } else if (quiet > static_count_ && worth_composing(static_count_, quiet)) {
        wanted = quiet;
    }
    if (valid && wanted == static_count_) {
        return;
    }
    static_count_ = 0;
    if (wanted > 0) {
        build_static_layer(wanted);
    }
}

void SceneRenderer::build_static_layer(std::size_t count) {
    if (static_layer_ == nullptr || static_width_ != output_width_ ||
        static_height_ != output_height_) {
        if (static_layer_ != nullptr) {
            SDL_DestroyTexture(static_layer_);
        }
        static_layer_ = SDL_CreateTexture(renderer_, output_format_, SDL_TEXTUREACCESS_TARGET,
                                          output_width_, output_height_);
        if (static_layer_ == nullptr) {
            static_layer_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  output_width_, output_height_);
        }
        static_width_ = static_layer_ != nullptr ? output_width_ : 0;
        static_height_ = static_layer_ != nullptr ? output_height_ : 0;
    }
    if (static_layer_ == nullptr) {
        return;
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, static_layer_) != 0) {
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Hidden only by what lies in the layer too: what covers it from above may move away.
    find_hidden(0, count, static_hidden_);
    for (std::size_t i = 0; i < count; ++i) {
        if (static_hidden_[i] == 0) {
            execute(commands_[i]);
        }
    }
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(static_layer_, SDL_BLENDMODE_NONE);
    static_count_ = count;
}

const std::vector<SDL_Rect>& SceneRenderer::render_changes() {
    const bool everything =
        !retained_ || retained_width_ != output_width_ || retained_height_ != output_height_;
    find_hidden(0, commands_.size(), hidden_);
    find_damage(everything);
    if (!damage_.none()) {
        update_static_layer();
        cover_inexact_commands();
        for (const SDL_Rect& area : damage_.rects()) {
            SDL_RenderSetClipRect(renderer_, &area);
            std::size_t first = 0;
            if (static_count_ > 0) {
                SDL_RenderCopy(renderer_, static_layer_, &area, &area);
                first = static_count_;
            }
            for (std::size_t i = first; i < commands_.size(); ++i) {
                if (hidden_[i] == 0 && overlaps(commands_[i].bounds, area)) {
                    execute(commands_[i]);
                }
            }
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    previous_ = commands_;
    retained_ = true;
    retained_width_ = output_width_;
    retained_height_ = output_height_;
    return damage_.rects();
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
