// Draws an engine's scene with an SDL renderer (a window's or a software one on a surface): world
// sprites, world texts, 3D cubes, then the screen-space UI, all through a letterbox that maps the
// logical screen into the output. Sprite pictures come from a rasterizer the app hands in (the
// backend knows no art); they are drawn at the size they appear on screen and cached.
#pragma once

#include "engine/components.h"
#include "engine/sdl/letterbox.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace engine::sdl {

// RGBA8 pixels, pixel = r | g << 8 | b << 16 | a << 24, row 0 at the top, straight alpha.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Draws the named picture at exactly width x height pixels (an empty image when it cannot).
using SpriteRasterizer = std::function<RgbaImage(std::string_view name, int width, int height)>;

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class SceneRenderer {
public:
    // `output_format`: the pixel format of what the renderer draws into (a window's
    // framebuffer, a surface); opaque pictures are kept in it so they copy without conversion.
    SceneRenderer(SDL_Renderer* renderer, SpriteRasterizer rasterizer, FontFiles fonts = {},
                  Uint32 output_format = SDL_PIXELFORMAT_RGB888);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the output and draws the whole scene; the caller presents or reads the pixels.
    void draw(Engine& engine, const Letterbox& box);

    // Primitives for overlays, in logical pixels (origin bottom left, y up).
    void fill_rect(const Letterbox& box, Vec2 centre, Vec2 size, Color color);
    void draw_image(const Letterbox& box, std::string_view sprite_name, Vec2 centre, Vec2 size,
                    Color color, float angle_degrees = 0);
    // Text of `font_pixels` em size, wrapped at `area.x` (unless 0) and aligned in the area
    // centred on `centre`, vertically centred.
    void draw_text(const Letterbox& box, std::string_view text, float font_pixels, Vec2 centre,
                   Vec2 area, TextAlign align, Color color, bool bold, Vec2 scale = {1, 1});

    // Drops textures that have not been drawn for a while.
    void end_frame();

    // How many threads beside the caller's draw a frame's new pictures (at most; 3 by default).
    // 0 draws them all on the caller's thread, for a platform without threads (the browser).
    void set_helper_threads(std::size_t count) { helper_threads_ = count; }

    std::size_t texture_bytes() const;
    std::size_t texture_count() const;
    bool fonts_loaded() const { return font_regular_ok_; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0; // the drawn size it serves
        int height = 0;
        std::uint64_t last_used = 0;
        bool opaque = false;
        int pixel_width = 0; // its own pixels: smaller for an oversized opaque picture
        int pixel_height = 0;
    };
    // How many frames in a row a sprite has been drawn at one size it has no texture for.
    struct SizeRequest {
        std::uint64_t last_frame = 0;
        int frames = 0;
    };

    struct Picture {
        RgbaImage image; // in ARGB
        bool opaque = false;
    };
    struct Wanted {
        std::string name;
        int width = 0;
        int height = 0;
    };

    const CachedTexture* sprite_texture(std::string_view name, float drawn_width,
                                        float drawn_height);
    // Safe to call from several threads at once.
    static Picture draw_picture(const SpriteRasterizer& rasterizer, const std::string& name,
                                int width, int height);
    CachedTexture upload(Picture& picture, int width, int height);
    void rasterize_wanted();
    void draw_scene(Engine& engine, const Letterbox& box);
    const CachedTexture* text_texture(std::string_view text, int point_size, bool bold,
                                      int wrap_pixels, TextAlign align);
    TTF_Font* font(int point_size, bool bold);

    void draw_sprite_renderer(Engine& engine, const SceneObject& object, const Letterbox& box,
                              float pixels_per_unit);
    void draw_text_mesh(Engine& engine, const SceneObject& object, const Letterbox& box,
                        float pixels_per_unit);
    void draw_cube(Engine& engine, const SceneObject& object, const Letterbox& box,
                   float pixels_per_unit);
    void draw_ui(const SceneObject& object, const Letterbox& box);

    SDL_Renderer* renderer_;
    SpriteRasterizer rasterizer_;
    FontFiles font_files_;
    Uint32 output_format_;
    bool font_regular_ok_ = true;
    bool font_bold_ok_ = true;
    std::uint64_t frame_ = 0;
    std::size_t helper_threads_ = 3;
    // Per sprite name, its textures at the sizes it has settled at.
    std::unordered_map<std::string, std::vector<CachedTexture>> sprites_;
    std::unordered_map<std::string, SizeRequest> size_requests_;
    bool collecting_ = false;
    std::vector<Wanted> wanted_;
    std::unordered_map<std::string, CachedTexture> texts_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::vector<std::pair<int, const SceneObject*>> sorted_;
};

} // namespace engine::sdl
