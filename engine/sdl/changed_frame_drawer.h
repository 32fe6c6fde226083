// Puts the engine's frames on a window, drawing and presenting only what changed. The window's
// picture is kept between frames: the software renderer draws on the window's own surface, which
// keeps its pixels, and only the changed areas go to the display; an accelerated renderer's back
// buffer is not kept, so the picture is kept in a texture of the output's size, drawn into, and
// copied out whole to present. A frame in which nothing changed draws and presents nothing.
//
// Any frame loop calls draw() after each host iteration: the desktop's window loop, and the
// browser's animation-frame callback.
#pragma once

#include "engine/sdl/letterbox.h"

#include <SDL.h>

namespace engine {
class Engine;
} // namespace engine

namespace engine::sdl {

class DesktopOverlay;
class SceneRenderer;

class ChangedFrameDrawer {
public:
    ChangedFrameDrawer(SDL_Window* window, SDL_Renderer* renderer, SceneRenderer& scene,
                       const DesktopOverlay& overlay, int logical_width, int logical_height);
    ~ChangedFrameDrawer();
    ChangedFrameDrawer(const ChangedFrameDrawer&) = delete;
    ChangedFrameDrawer& operator=(const ChangedFrameDrawer&) = delete;

    // Records the engine's current frame with what the overlay adds, draws where it differs from
    // the frame drawn last, and presents that; whether anything changed. A frame the scene's
    // making budget left incomplete is neither drawn nor presented (false).
    bool draw(Engine& engine);
    // The display lost the window's pixels (it was covered, say): shows the kept picture again.
    void present_again();
    // The window's size changed: the next frame is drawn whole.
    void invalidate();
    // The renderer lost its render targets' pixels (the kept picture, the static layer) or, with
    // `device`, its device and every texture: they are made again, and the next frame is drawn
    // whole.
    void graphics_lost(bool device);

private:
    Letterbox prepare_target();
    void present(bool whole);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SceneRenderer& scene_;
    const DesktopOverlay& overlay_;
    int logical_width_;
    int logical_height_;
    bool software_ = false;
    bool drawn_ = false; // a frame has been drawn since the start
    // Where the picture is kept for an accelerated renderer.
    SDL_Texture* frame_texture_ = nullptr;
    int frame_width_ = 0;
    int frame_height_ = 0;
};

} // namespace engine::sdl
