// Drawing and presenting only what changed, over the window's kept picture.
#include "engine/sdl/changed_frame_drawer.h"

#include "engine/sdl/desktop_overlay.h"
#include "engine/sdl/scene_renderer.h"

#include <string_view>
#include <vector>

namespace engine::sdl {

ChangedFrameDrawer::ChangedFrameDrawer(SDL_Window* window, SDL_Renderer* renderer,
                                       SceneRenderer& scene, const DesktopOverlay& overlay,
                                       int logical_width, int logical_height)
    : window_(window), renderer_(renderer), scene_(scene), overlay_(overlay),
      logical_width_(logical_width), logical_height_(logical_height) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr &&
                std::string_view(info.name) == "software";
}

ChangedFrameDrawer::~ChangedFrameDrawer() {
    if (frame_texture_ != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(frame_texture_);
    }
}

void ChangedFrameDrawer::invalidate() {
    // A new size brings a new surface or back buffer.
    scene_.invalidate();
}

void ChangedFrameDrawer::graphics_lost(bool device) {
    if (device && frame_texture_ != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(frame_texture_);
        frame_texture_ = nullptr; // made again by the next frame
    }
    scene_.graphics_lost(device);
}

Letterbox ChangedFrameDrawer::prepare_target() {
    int width = 0;
    int height = 0;
    if (!software_) {
        // The picture is kept in a texture of the output's size, made again when that changes.
        // The target is the output itself between frames (present() leaves it so): switching to
        // the texture waits for the graphics device to finish what it was given, which by the
        // next frame it has.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        if (frame_texture_ == nullptr || width != frame_width_ || height != frame_height_) {
            if (frame_texture_ != nullptr) {
                SDL_DestroyTexture(frame_texture_);
            }
            frame_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_TARGET, width, height);
            frame_width_ = width;
            frame_height_ = height;
            scene_.invalidate();
        }
        if (frame_texture_ != nullptr) {
            SDL_SetTextureBlendMode(frame_texture_, SDL_BLENDMODE_NONE);
            SDL_SetRenderTarget(renderer_, frame_texture_);
        } else {
            // No texture to keep the picture in: every frame is drawn whole on the back buffer.
            scene_.invalidate();
        }
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
    return Letterbox::fit(width, height, logical_width_, logical_height_);
}

void ChangedFrameDrawer::present(bool whole) {
    if (software_) {
        // The window's surface is what the software renderer draws on, and it keeps its pixels:
        // only the changed areas go to the display.
        SDL_RenderFlush(renderer_);
        const std::vector<SDL_Rect>& changed = scene_.changed_areas();
        if (whole) {
            SDL_UpdateWindowSurface(window_);
        } else if (!changed.empty()) {
            SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
        }
        return;
    }
    // A back buffer is not kept between presents: the kept picture is copied out whole. The
    // target stays the output until the next frame draws (see prepare_target).
    SDL_SetRenderTarget(renderer_, nullptr);
    if (frame_texture_ != nullptr) {
        SDL_RenderCopy(renderer_, frame_texture_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

bool ChangedFrameDrawer::draw(Engine& engine) {
    const Letterbox box = prepare_target();
    scene_.record(engine, box);
    overlay_.draw(scene_, box);
    if (!scene_.complete()) {
        // Pictures or texts are still to be made: the output keeps what it shows until they are.
        scene_.end_frame();
        return false;
    }
    const bool changed = !scene_.render_changes().empty();
    if (changed) {
        present(false);
    }
    scene_.end_frame();
    drawn_ = true;
    return changed;
}

void ChangedFrameDrawer::present_again() {
    if (drawn_) {
        present(true);
    }
}

} // namespace engine::sdl
