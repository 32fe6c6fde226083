// A making budget spreads a frame's new pictures and texts over several recordings (the page
// makes its first picture so, a slice in each animation frame): until the last is made the frame
// is incomplete and a changed-frame drawer leaves the output as it was, and the frame then
// recorded is the very picture the unbounded renderer draws. Built only with the desktop backend
// (VARNOLET_WINDOW).
#if VARNOLET_HAS_WINDOW
#include "app/sdl/generated_assets.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/scene_renderer.h"
#include "tests/render/render_fixture.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace render_testing {
namespace {

using engine::sdl::Letterbox;
using engine::sdl::SceneRenderer;

class MakingBudgetTest : public RenderTest {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        load(0);
        game.seconds(1.5); // the game-choice screen, settled
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    std::vector<std::uint32_t> pixels() const {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(surface_->w) * surface_->h);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, out.data(),
                             surface_->w * 4);
        return out;
    }
    // Draws the engine's frame whole with a renderer of its own and no budget.
    std::vector<std::uint32_t> unbounded_picture() {
        SceneRenderer scene(renderer_, varnolet::art_rasterizer());
        scene.record(game.engine, box);
        EXPECT_TRUE(scene.complete());
        scene.render_all();
        return pixels();
    }

    Letterbox box = Letterbox::fit(360, 640, 720, 1280);
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(MakingBudgetTest, AFrameIsMadeAPieceAtATimeAndThenDrawsAsWhole) {
    const std::vector<std::uint32_t> expected = unbounded_picture();

    SceneRenderer scene(renderer_, varnolet::art_rasterizer());
    scene.set_helper_threads(0);
    // Spent at once: each recording makes one picture or text, and no more.
    scene.set_making_budget([] { return true; });
    int recordings = 0;
    do {
        SDL_SetRenderDrawColor(renderer_, 1, 2, 3, 255);
        SDL_RenderClear(renderer_);
        scene.record(game.engine, box);
        ++recordings;
        if (!scene.complete()) {
            // An incomplete frame is not drawn: the output keeps what it had.
            const std::vector<std::uint32_t> untouched = pixels();
            ASSERT_EQ(untouched.front() & 0xffffff, 0x010203U);
        }
    } while (!scene.complete() && recordings < 200);
    ASSERT_TRUE(scene.complete());
    // The game-choice screen's backdrop, panels, logos, buttons, icons and texts: many pieces.
    EXPECT_GE(recordings, 10);
    scene.render_all();
    const std::vector<std::uint32_t> made = pixels();
    std::size_t differing = 0;
    std::size_t first = made.size();
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (made[i] != expected[i]) {
            first = std::min(first, i);
            ++differing;
        }
    }
    EXPECT_EQ(differing, 0U) << "the frame made in pieces draws as the whole one; first at "
                             << first % 360 << "," << first / 360;

    // Once everything is made, a budget changes nothing.
    scene.record(game.engine, box);
    EXPECT_TRUE(scene.complete());
}

TEST_F(MakingBudgetTest, ABudgetNotSpentMakesTheFrameInOneRecording) {
    SceneRenderer scene(renderer_, varnolet::art_rasterizer());
    scene.set_helper_threads(0);
    scene.set_making_budget([] { return false; });
    scene.record(game.engine, box);
    EXPECT_TRUE(scene.complete());
}

} // namespace
} // namespace render_testing
#endif
