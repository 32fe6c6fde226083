// Draws an engine's scene with an SDL renderer (a window's or a software one on a surface): world
// sprites, world texts, 3D cubes, then the screen-space UI, all through a letterbox that maps the
// logical screen into the output. Sprite pictures come from a rasterizer the app hands in (the
// backend knows no art); they are drawn at the size they appear on screen and cached.
//
// A frame is first recorded as a list of draw commands (what goes where, with which texture,
// colour and blend), then put on the output: all of it (a screenshot), or only what differs from
// the frame before over the output's retained pixels (the window). Comparing the two lists finds
// every change whatever made it, so nothing that draws has to report its changes. The commands
// at the bottom of the list that have stopped changing (backdrop, board, still UI) are composed
// once into a static layer, from which changed areas are restored before what lies above them is
// drawn again.
#pragma once

#include "engine/camera.h"
#include "engine/components.h"
#include "engine/sdl/damage.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

// The regular and bold files of one font.
struct FontPair {
    std::string regular;
    std::string bold;
};

// The fonts the texts are drawn with: the base font, and the faces of the scripts it lacks.
struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    FontPair devanagari{"/usr/share/fonts/truetype/noto/NotoSansDevanagariUI-Regular.ttf",
                        "/usr/share/fonts/truetype/noto/NotoSansDevanagariUI-Bold.ttf"};
    FontPair arabic{"/usr/share/fonts/truetype/noto/NotoSansArabicUI-Regular.ttf",
                    "/usr/share/fonts/truetype/noto/NotoSansArabicUI-Bold.ttf"};
    // Whether a face's file can be opened now. Unset: every file is where it will ever be. A page
    // that fetches a face when a text first needs it answers false until the file has arrived;
    // meanwhile the texts that need it are not drawn, and drawn once it is there.
    std::function<bool(const std::string& path)> available;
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

    // Starts a frame: records the whole scene, beneath anything the primitives below add.
    void record(Engine& engine, const Letterbox& box);

    // Primitives for overlays, in logical pixels (origin bottom left, y up), recorded on top of
    // what is there.
    void fill_rect(const Letterbox& box, Vec2 centre, Vec2 size, Color color);
    void draw_image(const Letterbox& box, std::string_view sprite_name, Vec2 centre, Vec2 size,
                    Color color, float angle_degrees = 0);
    // Text of `font_pixels` em size, wrapped at `area.x` (unless 0) and aligned in the area
    // centred on `centre`, vertically centred.
    void draw_text(const Letterbox& box, std::string_view text, float font_pixels, Vec2 centre,
                   Vec2 area, TextAlign align, Color color, bool bold, Vec2 scale = {1, 1});
    // The plate of such a text, drawn before it: the area and the plate's margin, as tall as the
    // wrapped text needs when that is more than the area.
    void draw_text_plate(const Letterbox& box, std::string_view text, float font_pixels,
                         Vec2 centre, Vec2 area, TextAlign align, bool bold, const TextPlate& plate,
                         Vec2 scale = {1, 1});

    // The width in logical pixels of `text` on one line, as draw_text would draw it.
    float text_width(const Letterbox& box, std::string_view text, float font_pixels, bool bold);

    // Draws the whole recorded frame on the renderer's target; the caller presents or reads it.
    void render_all();
    // Draws on the renderer's target, which must still hold the frame this last drew, only the
    // areas where the recorded frame differs from it, and returns them (output pixels) for the
    // caller to present. The first frame, and any after invalidate() or a change of the target's
    // size, is drawn whole.
    const std::vector<SDL_Rect>& render_changes();
    // The areas the last render_changes drew.
    const std::vector<SDL_Rect>& changed_areas() const { return damage_.rects(); }
    // The target no longer holds the last frame (it was lost or replaced): draw it all next time.
    void invalidate() { retained_ = false; }
    // The renderer lost what its render targets held (the static layer), and with `device` every
    // texture: they are made again as they are drawn, and the next frame is drawn whole.
    void graphics_lost(bool device);
    // Whether the last recorded frame used a stand-in for a picture whose own size is still to be
    // made: drawing a few more frames replaces it even if nothing moves.
    bool settling() const { return settling_; }

    // Drops textures that have not been drawn for a while.
    void end_frame();

    // The fit check: while it is on, every text drawn that is wider or taller than its box, that
    // has a word wider than its box (and so broken), or that runs past the screen's edge is
    // remembered, for tests that draw every screen in every language.
    struct TextFault {
        std::string text;
        std::string problem;
    };
    void check_text_fit(bool on) { checking_fit_ = on; }
    std::vector<TextFault> take_text_faults() { return std::exchange(text_faults_, {}); }

    // How many threads beside the caller's draw a frame's new pictures (at most; 3 by default).
    // 0 draws them all on the caller's thread, for a platform without threads (the browser).
    void set_helper_threads(std::size_t count) { helper_threads_ = count; }
    // Bounds the pictures and texts a frame makes: once `spent` answers true, a frame that has
    // made one makes no more, and is recorded incomplete (complete() is false) without them; the
    // next frames make the rest. Empty (the default): a frame makes all it needs.
    void set_making_budget(std::function<bool()> spent) { budget_spent_ = std::move(spent); }
    // Whether the last recorded frame has every picture and text it draws.
    bool complete() const { return !incomplete_; }
    // Lets a frame that needs new pictures first let go of the large ones it does not draw (a
    // window's old screen), for a smaller peak of memory. Off by default: a renderer that draws a
    // frame only now and then (screenshots) keeps them, as a stand-in for a near size may be
    // what it draws.
    void set_release_undrawn_pictures(bool release) { release_undrawn_ = release; }

    std::size_t texture_bytes() const;
    std::size_t texture_count() const;
    bool fonts_loaded() const { return font_regular_ok_; }

    // One thing drawn, as the SDL renderer is told it, in output pixels: a filled rectangle, a
    // texture copied at its own size, stretched, or turned, or a textured quad (a cube face).
    struct DrawCommand {
        enum class Kind : std::uint8_t { fill, copy, copy_scaled, copy_turned, quad };
        // Who drew it (an object and which of its parts, or the frame's base, or an overlay's
        // n-th primitive), to find it again in the next frame.
        std::uint64_t key = 0;
        Kind kind = Kind::fill;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color color{};                // the fill, or the texture's colour and alpha mod
        SDL_Texture* texture = nullptr;   // copies and quads
        SDL_Rect rect{};                  // copy
        SDL_FRect area{};                 // where it goes, unrounded (a copy: what its rect rounds)
        float angle = 0;                  // copy_turned, degrees clockwise on the output
        int flip = SDL_FLIP_NONE;         // copy_turned
        std::array<SDL_Vertex, 4> quad{}; // quad

        // Derived from the above when recorded:
        SDL_Rect bounds{};            // every pixel it may touch
        SDL_Rect covers{};            // pixels it surely makes opaque (empty for most)
        bool exact = false;           // drawn clipped to part of it, it gives the same pixels there
        std::uint64_t changed_at = 0; // the last frame in which it changed
    };
    // The recorded frame.
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0; // the drawn size it serves
        int height = 0;
        std::uint64_t last_used = 0;
        bool opaque = false;
        int pixel_width = 0; // its own pixels: smaller for an oversized opaque picture
        int pixel_height = 0;
        bool uniform = false;     // every pixel the same colour (below)
        std::uint32_t colour = 0; // ARGB
    };
    // How many frames in a row a sprite has been drawn at one size it has no texture for.
    struct SizeRequest {
        std::uint64_t last_frame = 0;
        int frames = 0;
    };

    struct Picture {
        RgbaImage image; // in ARGB
        bool opaque = false;
        bool uniform = false;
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
    // Lets go of the large pictures the frame being recorded does not draw.
    void release_undrawn_large_pictures();
    void draw_scene(Engine& engine, const Letterbox& box);
    const CachedTexture* text_texture(std::string_view text, int point_size, bool bold,
                                      int wrap_pixels, TextAlign align);
    TTF_Font* font(int point_size, bool bold);
    struct FitText {
        int point_size;
        bool bold;
        int wrap_pixels;
        TextAlign align;
    };
    void check_fit(const Letterbox& box, std::string_view text, const FitText& style, Vec2 area,
                   Vec2 scale, const SDL_FRect& drawn);
    // The font of a script's face; null when its file is missing or unreadable.
    TTF_Font* face_font(FontFace face, int point_size, bool bold);

    void draw_sprite_renderer(const SceneObject& object, const Letterbox& box,
                              const ScreenMapping& mapping);
    void draw_text_mesh(const SceneObject& object, const Letterbox& box,
                        const ScreenMapping& mapping);
    void draw_cube(const SceneObject& object, const Letterbox& box, const ScreenMapping& mapping);
    void draw_ui(const SceneObject& object, const Letterbox& box);
    // The keyboard focus's ring around the control it rests on, above the whole scene.
    void draw_focus_ring(const Engine& engine, const Letterbox& box);

    // Recording.
    void emit(DrawCommand command);
    void record_base(const Letterbox& box);
    // Putting commands on the output.
    void execute(const DrawCommand& command);
    // Marks the commands in [first, last) that a later opaque command in that range hides.
    void find_hidden(std::size_t first, std::size_t last, std::vector<char>& hidden) const;
    void find_damage(bool everything);
    void cover_inexact_commands();
    // Whether composing the commands in [first, last) once would spare redrawing them.
    bool worth_composing(std::size_t first, std::size_t last) const;
    void update_static_layer();
    void build_static_layer(std::size_t count);
    void destroy_textures();

    SDL_Renderer* renderer_;
    SpriteRasterizer rasterizer_;
    FontFiles font_files_;
    Uint32 output_format_;
    bool font_regular_ok_ = true;
    bool font_bold_ok_ = true;
    std::uint64_t frame_ = 0;
    std::size_t helper_threads_ = 3;
    // Per sprite name, its textures at the sizes it has settled at.
    // Looked up by a sprite's name as drawn, without making a string of it each time.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, std::vector<CachedTexture>, NameHash, std::equal_to<>> sprites_;
    std::unordered_map<std::string, SizeRequest> size_requests_;
    bool collecting_ = false;
    std::vector<Wanted> wanted_;
    std::unordered_map<std::string, CachedTexture> texts_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::tuple<FontFace, int, bool>, TTF_Font*> face_fonts_; // null: could not be opened
    std::vector<std::pair<int, const SceneObject*>> sorted_;

    // The frame being recorded and the one drawn last by render_changes.
    std::vector<DrawCommand> commands_;
    std::vector<DrawCommand> previous_;
    std::vector<char> hidden_;
    std::unordered_map<std::uint64_t, std::uint32_t> previous_index_;
    std::vector<std::uint32_t> matched_; // per command: its index in previous_, or none
    std::vector<char> seen_;             // per previous command: found again
    std::uint64_t key_base_ = 0;
    int key_part_ = 0;
    bool in_scene_ = false;
    // Recording in one pass, which gives up (and is done again) when a picture is lacking.
    bool probing_ = false;
    const SceneObject* camera_ = nullptr; // the main camera of the frame being recorded
    bool lacking_ = false;
    std::uint64_t overlay_count_ = 0;
    SDL_BlendMode draw_blend_ = SDL_BLENDMODE_NONE; // as fills last left the renderer
    bool settling_ = false;
    // The making budget, and what the frame being recorded has made and left out.
    std::function<bool()> budget_spent_;
    int made_ = 0;
    bool incomplete_ = false;
    bool completed_once_ = false; // a frame before this one was recorded complete
    bool release_undrawn_ = false;
    bool out_of_budget() const { return budget_spent_ && made_ > 0 && budget_spent_(); }
    bool software_ = false;
    int output_width_ = 0;
    int output_height_ = 0;
    // What render_changes knows of its target.
    bool retained_ = false;
    int retained_width_ = 0;
    int retained_height_ = 0;
    Damage damage_;
    bool face_pending_ = false; // a face the text being made needs has not arrived yet
    bool checking_fit_ = false;
    std::vector<TextFault> text_faults_;

    // The static layer: the first `static_count_` commands of the list, composed.
    SDL_Texture* static_layer_ = nullptr;
    int static_width_ = 0;
    int static_height_ = 0;
    std::size_t static_count_ = 0;
    std::vector<char> static_hidden_;
};

} // namespace engine::sdl
