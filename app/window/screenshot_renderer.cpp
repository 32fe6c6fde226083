// Screenshots: a software renderer on an in-memory surface, drawing with the window's renderer;
// the picture is encoded in memory and then written to its file in one checked replacement.
#include "app/screenshot.h"
#include "app/window/desktop_assets.h"
#include "engine/engine.h"
#include "engine/file_access.h"
#include "engine/sdl/scene_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <new>
#include <string>

namespace varnolet {

namespace {

// One surface and renderer per thread and screen size, kept so that repeated screenshots reuse
// the rasterised sprites.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::sdl::SceneRenderer> scene;

    Canvas(int width, int height) {
        // The format of a window's framebuffer, so screenshots take the same drawing paths.
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        if (surface != nullptr) {
            renderer = SDL_CreateSoftwareRenderer(surface);
        }
        if (renderer != nullptr) {
            scene = std::make_unique<engine::sdl::SceneRenderer>(renderer, art_rasterizer(),
                                                                 font_files());
        }
    }
    ~Canvas() {
        scene.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

Canvas* canvas_for(int width, int height) {
    thread_local std::unique_ptr<Canvas> canvas;
    if (!canvas || canvas->surface == nullptr || canvas->surface->w != width ||
        canvas->surface->h != height) {
        canvas.reset();
        canvas = std::make_unique<Canvas>(width, height);
    }
    return canvas->scene ? canvas.get() : nullptr;
}

// The longest side a screenshot takes: a picture of 8192 x 8192 already holds 256 MiB.
constexpr int max_side = 8192;

// Draws the frame; nothing, and the reason in `error` when given, when it cannot.
Canvas* draw(engine::Engine& engine, std::string* error = nullptr) {
    const int width = engine.screen_width();
    const int height = engine.screen_height();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0 || width > max_side || height > max_side) {
        if (error != nullptr) {
            *error = "screenshots take sides up to " + std::to_string(max_side) +
                     " pixels; the screen is " + size;
        }
        return nullptr;
    }
    Canvas* canvas = canvas_for(width, height);
    if (canvas == nullptr) {
        if (error != nullptr) {
            *error = "no memory for a picture of " + size;
        }
        return nullptr;
    }
    canvas->scene->record(engine, engine::sdl::Letterbox::fit(width, height, width, height));
    // The whole frame, drawn by the same commands the window draws in part.
    canvas->scene->render_all();
    SDL_RenderPresent(canvas->renderer);
    canvas->scene->end_frame();
    return canvas;
}

// A stream that collects what is written to it in a string, so that the whole picture is encoded
// before anything touches the disk.
SDL_RWops memory_sink(std::string& bytes) {
    SDL_RWops stream{};
    stream.type = SDL_RWOPS_UNKNOWN;
    stream.hidden.unknown.data1 = &bytes;
    stream.size = [](SDL_RWops* context) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::string*>(context->hidden.unknown.data1)->size());
    };
    stream.seek = [](SDL_RWops* context, Sint64 offset, int whence) -> Sint64 {
        // Writes only append; a query of the position is all an encoder may ask.
        const auto size =
            static_cast<Sint64>(static_cast<std::string*>(context->hidden.unknown.data1)->size());
        const Sint64 target = whence == RW_SEEK_SET ? offset : size + offset;
        return target == size ? size : -1;
    };
    stream.read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t {
        return 0;
    };
    stream.write = [](SDL_RWops* context, const void* data, std::size_t size,
                      std::size_t count) -> std::size_t {
        try {
            static_cast<std::string*>(context->hidden.unknown.data1)
                ->append(static_cast<const char*>(data), size * count);
            return count;
        } catch (const std::bad_alloc&) {
            return 0;
        }
    };
    stream.close = [](SDL_RWops*) {
        return 0;
    };
    return stream;
}

bool encode_png(SDL_Surface* surface, std::string& png) {
    SDL_RWops stream = memory_sink(png);
    return IMG_SavePNG_RW(surface, &stream, 0) == 0 && !png.empty();
}

} // namespace

std::optional<Screenshot> render_screenshot(engine::Engine& engine) {
    Canvas* canvas = draw(engine);
    if (canvas == nullptr) {
        return std::nullopt;
    }
    SDL_Surface* surface = canvas->surface;
    Screenshot shot;
    shot.width = surface->w;
    shot.height = surface->h;
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
    SDL_LockSurface(surface);
    for (int row = 0; row < shot.height; ++row) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) +
            static_cast<std::ptrdiff_t>(row) * surface->pitch);
        std::uint32_t* target = &shot.pixels[static_cast<std::size_t>(row) * shot.width];
        for (int column = 0; column < shot.width; ++column) {
            const std::uint32_t xrgb = source[column];
            target[column] =
                (xrgb >> 16 & 0xff) | (xrgb & 0xff00) | (xrgb & 0xff) << 16 | 0xff000000U;
        }
    }
    SDL_UnlockSurface(surface);
    return shot;
}

bool render_to_png(engine::Engine& engine, const std::string& path, std::string* error) {
    Canvas* canvas = draw(engine, error);
    if (canvas == nullptr) {
        return false;
    }
    std::string png;
    if (!encode_png(canvas->surface, png)) {
        if (error != nullptr) {
            *error = "the picture could not be encoded";
        }
        return false;
    }
    // Into a temporary file renamed over the target, so that a full disk leaves no cut picture.
    return engine::replace_file(path, png, engine::ReplaceOptions{false, false}, error);
}

} // namespace varnolet
