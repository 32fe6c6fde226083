// The scene renderer's recording: each visible object, sorted and projected, becomes draw commands
// for sprites, texts, cubes and the interface. Its texture caches are in
// scene_renderer_textures.cpp, the tracking of what changed between frames in
// scene_renderer_changes.cpp.
#include "engine/sdl/scene_renderer.h"

#include "engine/accessibility.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/scene_renderer_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine::sdl {

using scene_parts::degrees_to_radians;
using scene_parts::part_background;
using scene_parts::part_bars;
using scene_parts::part_cube_face;
using scene_parts::part_sprite;
using scene_parts::part_text_mesh;
using scene_parts::part_ui_image;
using scene_parts::part_ui_text;

namespace {

// DejaVu Sans's line height is about 1.164 em; a world text's size is its line height.
constexpr float line_height_per_em = 1.164F;

Uint8 channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F));
}

SDL_Color to_sdl(Color color) {
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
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

// The key of an object's commands, without the part: unique over the engine's life.
std::uint64_t object_key(const SceneObject& object) {
    const std::uint64_t identity = object.identity();
    return ((identity >> 32) + 1) << 36 | (identity & 0xffffffffU) << 4;
}

bool visible(const SceneObject& object) {
    return object.active_in_hierarchy() && !object.destroyed();
}

} // namespace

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

} // namespace engine::sdl
