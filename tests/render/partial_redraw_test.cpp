// The window draws only what changed over the picture it keeps; here every such frame is compared
// with the whole frame drawn afresh from the same state, pixel for pixel, through matches that
// play themselves (captures, tokens home, snakes and ladders), with the menus' screens sliding in
// and out, panels opening and closing, the ad placeholders coming and going, and the window
// resized on the way. A change that marks nothing shows up as a difference. Built only with the
// desktop backend (VARNOLET_WINDOW).
#if VARNOLET_HAS_WINDOW
#include "ads/sdl/desktop_ads.h"
#include "app/window/desktop_assets.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/scene_object.h"
#include "engine/sdl/desktop_overlay.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/scene_renderer.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"
#include "menus/S_UI_Manager.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"
#include "tests/render/render_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace render_testing {
namespace {

using engine::sdl::Letterbox;
using engine::sdl::SceneRenderer;

// Two renderers drawing the same frames of one engine into pictures of one size: one only the
// changes over what it drew before, the other everything.
class TwoPictures {
public:
    TwoPictures()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGB888)),
          renderer_(surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr),
          partial_(renderer_, varnolet::art_rasterizer()),
          whole_(renderer_, varnolet::art_rasterizer()) {}
    ~TwoPictures() {
        release();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    TwoPictures(const TwoPictures&) = delete;
    TwoPictures& operator=(const TwoPictures&) = delete;

    bool ready() const { return renderer_ != nullptr && partial_target_ != nullptr; }

    // A window of this size: the one drawn in part must start afresh, as after a resize.
    void resize(int width, int height) {
        release();
        width_ = width;
        height_ = height;
        partial_target_ = make_target();
        whole_target_ = make_target();
        partial_.invalidate();
    }

    // Draws the engine's frame both ways (with what the overlay adds); the number of pixels that
    // differ, and where the first is.
    int draw(engine::Engine& engine, const engine::sdl::DesktopOverlay& overlay, SDL_Point& first) {
        const Letterbox box = Letterbox::fit(width_, height_, 720, 1280);
        SDL_SetRenderTarget(renderer_, partial_target_);
        partial_.record(engine, box);
        overlay.draw(partial_, box);
        changed_ += partial_.render_changes().empty() ? 0 : 1;
        partial_.end_frame();
        read(partial_pixels_);
        SDL_SetRenderTarget(renderer_, whole_target_);
        whole_.record(engine, box);
        overlay.draw(whole_, box);
        whole_.render_all();
        whole_.end_frame();
        read(whole_pixels_);
        // Most frames match byte for byte: one comparison of the whole pictures settles those.
        if (std::memcmp(partial_pixels_.data(), whole_pixels_.data(),
                        partial_pixels_.size() * sizeof(std::uint32_t)) == 0) {
            return 0;
        }
        int differing = 0;
        for (std::size_t i = 0; i < partial_pixels_.size(); ++i) {
            if ((partial_pixels_[i] & 0xffffff) != (whole_pixels_[i] & 0xffffff)) {
                if (differing++ == 0) {
                    first = {static_cast<int>(i) % width_, static_cast<int>(i) / width_};
                }
            }
        }
        return differing;
    }

    // Saves both pictures as PNG files (to look at a difference).
    void save(const std::string& stem) {
        for (auto [target, suffix] :
             {std::pair{partial_target_, "_partial.png"}, std::pair{whole_target_, "_whole.png"}}) {
            SDL_SetRenderTarget(renderer_, target);
            SDL_Surface* copy =
                SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGB888);
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, copy->pixels,
                                 copy->pitch);
            IMG_SavePNG(copy, (stem + suffix).c_str());
            SDL_FreeSurface(copy);
        }
    }

    // Frames in which the partial drawing changed anything.
    int changed_frames() const { return changed_; }
    // A pixel of the last frame drawn whole, origin top left.
    Rgb whole_pixel(int x, int y) const {
        const std::uint32_t pixel = whole_pixels_[static_cast<std::size_t>(y) * width_ + x];
        return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
                static_cast<int>(pixel & 0xff)};
    }

private:
    SDL_Texture* make_target() {
        return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                 width_, height_);
    }
    void read(std::vector<std::uint32_t>& pixels) {
        pixels.resize(static_cast<std::size_t>(width_) * height_);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width_ * 4);
    }
    void release() {
        SDL_SetRenderTarget(renderer_, nullptr);
        for (SDL_Texture* target : {partial_target_, whole_target_}) {
            if (target != nullptr) {
                SDL_DestroyTexture(target);
            }
        }
        partial_target_ = nullptr;
        whole_target_ = nullptr;
    }

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    SceneRenderer partial_;
    SceneRenderer whole_;
    SDL_Texture* partial_target_ = nullptr;
    SDL_Texture* whole_target_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int changed_ = 0;
    std::vector<std::uint32_t> partial_pixels_;
    std::vector<std::uint32_t> whole_pixels_;
};

class PartialRedrawTest : public RenderTest {
protected:
    void SetUp() override {
        stand_in = std::make_shared<varnolet::AdStandIn>();
        overlay.add_layer(stand_in);
        pictures.resize(360, 640);
        ASSERT_TRUE(pictures.ready()) << "no software renderer";
    }

    // One frame, drawn both ways; stops the test at the first difference.
    void frame() {
        game.frames(1, step);
        overlay.update(game.engine.unscaled_time());
        SDL_Point first{};
        const int differing = pictures.draw(game.engine, overlay, first);
        ++frames_drawn;
        if (differing != 0) {
            if (const char* directory = std::getenv("VARNOLET_SCREENSHOT_DIR")) {
                pictures.save(std::string(directory) + "/partial_redraw");
            }
            FAIL() << differing << " pixels differ in frame " << frames_drawn << ", the first at ("
                   << first.x << ", " << first.y << ")";
        }
    }
    void frames(int count) {
        for (int i = 0; i < count && !HasFatalFailure(); ++i) {
            frame();
        }
    }
    // Presses the button as a touch does, in one of the frames drawn.
    void tap(std::string_view handler, std::optional<int> argument = std::nullopt) {
        const std::optional<engine::Vec2> centre = button_centre(handler, argument);
        ASSERT_TRUE(centre) << "no active button for " << handler;
        game.engine.begin_touch(*centre);
        frame();
    }
    void menus_to_a_four_seat_match() {
        frames(45);
        for (const auto& [handler, argument] :
             {std::pair<const char*, std::optional<int>>{"PlayClick", std::nullopt},
              {"playWithAI", std::nullopt},
              {"onPlayerNo", 4},
              {"onSelectColor", 0}}) {
            tap(handler, argument);
            frames(30);
        }
    }
    // The leave-game panel opens over the match, pops in, and closes again.
    void open_and_close_the_leave_panel() {
        tap("OnBackClick");
        frames(30);
        tap("GameleftNo");
        frames(10);
    }

    // Seconds per frame: the games play the same at any step, and a match runs to its events in
    // fewer frames at a longer one.
    double step = 1.0 / 30;
    std::shared_ptr<varnolet::AdStandIn> stand_in;
    engine::sdl::DesktopOverlay overlay;
    TwoPictures pictures;
    int frames_drawn = 0;
};

// A window of another shape than the game's shows the scene's backdrop around the letterboxed
// screen, beside it and above and below it, as a phone's screen does: the bars next to the
// screen's edges have about the colours just inside them, not the slate of empty bars.
TEST_F(PartialRedrawTest, TheBackdropFillsTheBarsOfAWindowOfAnotherShape) {
    load(0);
    frames(2);
    const Rgb slate{0x12, 0x14, 0x1b};
    pictures.resize(1000, 1280); // bars left and right
    frames(2);
    for (const int y : {100, 640, 1200}) {
        const Rgb bar = pictures.whole_pixel(20, y);
        EXPECT_FALSE(near(bar, slate, 30)) << "left bar at " << y;
        EXPECT_TRUE(near(bar, pictures.whole_pixel(142, y), 60)) << "left bar at " << y;
        EXPECT_TRUE(near(pictures.whole_pixel(980, y), pictures.whole_pixel(858, y), 60)) << y;
    }
    pictures.resize(720, 1600); // bars above and below
    frames(2);
    for (const int x : {40, 360, 680}) {
        EXPECT_FALSE(near(pictures.whole_pixel(x, 20), slate, 30)) << "top bar at " << x;
        EXPECT_TRUE(near(pictures.whole_pixel(x, 1590), pictures.whole_pixel(x, 1435), 60)) << x;
    }
}

// The match's seats all play by themselves, the person's too.
void computers_only(engine::Engine& engine) {
    varnolet::player_sc* turns = find_behaviour<varnolet::player_sc>(engine);
    ASSERT_NE(turns, nullptr);
    varnolet::MyPlayer* person = turns->Players[0].get();
    ASSERT_NE(person, nullptr);
    person->state()->person = false;
}

TEST_F(PartialRedrawTest, ALudoMatchUnderMenusPanelsAdsNoticesAndResizes) {
    load(0);
    // The decorative dice spins on a touch anywhere.
    game.engine.begin_touch({600, 900});
    frame();
    stand_in->set_banner_visible(true);
    menus_to_a_four_seat_match();
    ASSERT_FALSE(HasFatalFailure());
    computers_only(game.engine);
    ASSERT_FALSE(HasFatalFailure());
    step = 0.1;
    for (int i = 0; i < 1000 && !HasFatalFailure(); ++i) {
        frame();
        switch (i) {
        case 200:
            open_and_close_the_leave_panel();
            break;
        case 400:
            // Wider than the screen: bars left and right.
            pictures.resize(480, 640);
            break;
        case 600:
            stand_in->open_ad(varnolet::AdStandIn::FullScreenAd::interstitial, 0);
            break;
        case 640:
            stand_in->handle_key("escape");
            break;
        case 800:
            tap("OnClicksetting"); // the sound and music buttons show
            break;
        case 900:
            pictures.resize(360, 640);
            overlay.show_notice("A notice over the match", game.engine.unscaled_time(), 2);
            break;
        default:
            break;
        }
    }
    ASSERT_FALSE(HasFatalFailure());
    // Leaving reloads the scene: everything changes at once.
    tap("OnBackClick");
    frames(20);
    tap("GameleftYes");
    frames(40);
    // Most frames of a match change something, but not all.
    EXPECT_LT(pictures.changed_frames(), frames_drawn);
}

// Captures and tokens flying home, at a longer step so that the match gets there in fewer frames.
TEST_F(PartialRedrawTest, ALudoMatchOfComputersToACaptureAndATokenHome) {
    load(0);
    menus_to_a_four_seat_match();
    ASSERT_FALSE(HasFatalFailure());
    computers_only(game.engine);
    ASSERT_FALSE(HasFatalFailure());
    step = 0.25;
    bool captured = false;
    bool home = false;
    const auto watch = [&] {
        game.engine.for_each_object([&](engine::SceneObject& object) {
            if (const varnolet::puck* token = object.get<varnolet::puck>()) {
                captured = captured || token->isReset;
                home = home || token->isIn;
            }
        });
    };
    for (int i = 0; i < 4000 && !(captured && home) && !HasFatalFailure(); ++i) {
        frame();
        watch();
    }
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(captured) << "no capture in " << frames_drawn << " frames";
    EXPECT_TRUE(home) << "no token home in " << frames_drawn << " frames";
}

TEST_F(PartialRedrawTest, ASnakesMatchOfComputersWithItsWin) {
    load(1);
    menus_to_a_four_seat_match();
    ASSERT_FALSE(HasFatalFailure());
    varnolet::S_player_sc* turns = find_behaviour<varnolet::S_player_sc>(game.engine);
    ASSERT_NE(turns, nullptr);
    varnolet::S_MyPlayer* person = turns->Players[0].get();
    ASSERT_NE(person, nullptr);
    person->state()->person = false;

    const auto jumps = [&](int slot) {
        int count = 0;
        for (const engine::headless::Event& event : game.recorder->events()) {
            count +=
                event.kind == engine::headless::Event::Kind::audio && event.clip_id == slot ? 1 : 0;
        }
        return count;
    };
    constexpr int ladder = 3;
    constexpr int snake = 4;
    for (int i = 0; i < 3000 && !(jumps(ladder) > 0 && jumps(snake) > 0) && !HasFatalFailure();
         ++i) {
        frame();
        if (i == 300) {
            open_and_close_the_leave_panel();
        }
    }
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(jumps(ladder), 0) << "no ladder in " << frames_drawn << " frames";
    EXPECT_GT(jumps(snake), 0) << "no snake in " << frames_drawn << " frames";
    // The win panel over the match.
    varnolet::S_UI_Manager* ui = find_behaviour<varnolet::S_UI_Manager>(game.engine);
    ASSERT_NE(ui, nullptr);
    varnolet::S_MyPlayer* winner = turns->Players[static_cast<std::size_t>(turns->passindex)].get();
    ASSERT_NE(winner, nullptr);
    winner->state()->square = 100;
    ui->winPlayer();
    frames(40);
}

} // namespace
} // namespace render_testing

#endif
