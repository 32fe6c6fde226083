// The window's loop after its renderer lost render targets or the whole device: the picture it
// keeps is gone (here it is wiped, as a lost device leaves it), and the next turn draws the whole
// frame again, textures made anew, although nothing in the game changed. Built only with the
// desktop backend (VARNOLET_WINDOW).
#if VARNOLET_HAS_WINDOW
#include "app/window/desktop_assets.h"
#include "engine/sdl/desktop_overlay.h"
#include "engine/sdl/desktop_services.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/window_loop.h"
#include "tests/render/render_fixture.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace render_testing {
namespace {

using engine::sdl::WindowLoop;

class GraphicsResetTest : public RenderTest {
protected:
    void SetUp() override {
        // A window with no display, drawn by the software renderer on its own surface.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no video driver: " << SDL_GetError();
        }
        window_ = SDL_CreateWindow("test", 0, 0, 360, 640, 0);
        renderer_ = window_ != nullptr ? SDL_CreateRenderer(window_, -1, 0) : nullptr;
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        scene_ = std::make_unique<engine::sdl::SceneRenderer>(renderer_, varnolet::art_rasterizer(),
                                                              varnolet::font_files(),
                                                              SDL_GetWindowPixelFormat(window_));
        platform_ = std::make_unique<engine::sdl::SdlPlatform>(overlay_, [this] { return now_; });
        load(0);
        loop_ = std::make_unique<WindowLoop>(WindowLoop::Parts{window_, renderer_, &game.engine,
                                                               &game.host, scene_.get(),
                                                               overlay_.get(), platform_.get(),
                                                               [this] {
                                                                   return now_;
                                                               }},
                                             settings_);
    }
    void TearDown() override {
        loop_.reset();
        scene_.reset();
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Turns at the display's rate until the loop would sleep for good (nothing moves).
    void settle() {
        for (int turn = 0; turn < 600; ++turn) {
            const WindowLoop::Turn done = loop_->turn();
            if (!done.ran_frame && done.wait == std::numeric_limits<double>::infinity()) {
                return;
            }
            now_ += 1.0 / 60;
        }
        FAIL() << "the screen never stood still";
    }
    std::vector<std::uint32_t> picture() {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface->w) * surface->h);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             surface->w * 4);
        return pixels;
    }
    void wipe() {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }

    engine::sdl::DesktopSettings settings_;
    std::shared_ptr<engine::sdl::DesktopOverlay> overlay_ =
        std::make_shared<engine::sdl::DesktopOverlay>();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::sdl::SceneRenderer> scene_;
    std::unique_ptr<engine::sdl::SdlPlatform> platform_;
    std::unique_ptr<WindowLoop> loop_;
    double now_ = 0;
};

TEST_F(GraphicsResetTest, ALostTargetOrDeviceBringsTheWholePictureBack) {
    settle();
    const std::vector<std::uint32_t> before = picture();
    const std::size_t textures = scene_->texture_count();
    ASSERT_GT(textures, 0U);
    for (const Uint32 lost : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SCOPED_TRACE(lost == SDL_RENDER_TARGETS_RESET ? "targets" : "device");
        wipe();
        ASSERT_NE(picture(), before);
        SDL_Event event{};
        event.type = lost;
        SDL_PushEvent(&event);
        now_ += 1.0 / 60;
        settle();
        EXPECT_EQ(picture(), before);
        EXPECT_EQ(scene_->texture_count(), textures);
    }
}

} // namespace
} // namespace render_testing
#endif
