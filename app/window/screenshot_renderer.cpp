// Screenshots: a software renderer on an in-memory surface, drawing with the window's renderer.
#include "app/screenshot.h"
#include "app/window/desktop_assets.h"
#include "engine/engine.h"
#include "engine/sdl/scene_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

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

Canvas* draw(engine::Engine& engine) {
    const int width = engine.screen_width();
    const int height = engine.screen_height();
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        return nullptr;
    }
    Canvas* canvas = canvas_for(width, height);
    if (canvas == nullptr) {
        return nullptr;
    }
    canvas->scene->draw(engine, engine::sdl::Letterbox::fit(width, height, width, height));
    SDL_RenderPresent(canvas->renderer);
    canvas->scene->end_frame();
    return canvas;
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

bool render_to_png(engine::Engine& engine, const std::string& path) {
    Canvas* canvas = draw(engine);
    return canvas != nullptr && IMG_SavePNG(canvas->surface, path.c_str()) == 0;
}

} // namespace varnolet
