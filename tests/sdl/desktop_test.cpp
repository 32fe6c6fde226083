// The desktop backend's pieces that need no window: the letterbox that maps the logical screen
// into any window, and the ad stand-in with its overlay (loading after a delay, the banner strip,
// full-screen placeholders that take every touch until closed).
// Built only with the desktop backend (VARNOLET_WINDOW).
#if VARNOLET_HAS_WINDOW
#include "app/desktop_assets.h"
#include "engine/sdl/desktop_overlay.h"
#include "engine/sdl/desktop_services.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/scene_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using engine::sdl::DesktopAds;
using engine::sdl::DesktopOverlay;
using engine::sdl::Letterbox;

TEST(LetterboxTest, FitsTheLogicalScreenAndMapsPointsBothWays) {
    struct Case {
        int width;
        int height;
        float scale;
        float offset_x;
        float offset_y;
    };
    const Case cases[] = {
        {720, 1280, 1, 0, 0},      // the design size
        {1440, 2560, 2, 0, 0},     // a high-DPI output
        {1000, 1280, 1, 140, 0},   // bars left and right
        {720, 1600, 1, 0, 160},    // bars above and below
        {360, 1280, 0.5F, 0, 320}, // narrower: scaled down, bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Letterbox box = Letterbox::fit(c.width, c.height, 720, 1280);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_FLOAT_EQ(box.offset_x, c.offset_x);
        EXPECT_FLOAT_EQ(box.offset_y, c.offset_y);
        // The logical origin is the bottom left corner of the picture.
        const Vec2 origin = box.to_output({0, 0});
        EXPECT_FLOAT_EQ(origin.x, c.offset_x);
        EXPECT_FLOAT_EQ(origin.y, c.offset_y + 1280 * c.scale);
        const std::optional<Vec2> back = box.to_logical(box.to_output({100, 200}));
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, 100, 1e-3);
        EXPECT_NEAR(back->y, 200, 1e-3);
    }
    const Letterbox wide = Letterbox::fit(1000, 1280, 720, 1280);
    EXPECT_FALSE(wide.to_logical({50, 600})) << "a click on the bar is no touch";
    EXPECT_FALSE(Letterbox::fit(0, 0, 720, 1280).to_logical({-1, -1}));
}

class AdStandInTest : public ::testing::Test {
protected:
    std::shared_ptr<DesktopOverlay> overlay = std::make_shared<DesktopOverlay>();
    Letterbox box = Letterbox::fit(720, 1280, 720, 1280);
};

TEST_F(AdStandInTest, AdsLoadAfterTheDelayAndAShownAdIsUsedUp) {
    DesktopAds ads(overlay, true, 2);
    ads.update(0);
    auto banner = ads.create_banner("banner", engine::BannerPosition::bottom);
    auto interstitial = ads.create_interstitial("interstitial");
    banner->load();
    interstitial->load();
    banner.reset(); // the game need not keep the banner view: it stays on screen
    interstitial->show();
    EXPECT_EQ(overlay->open_ad(), DesktopOverlay::FullScreenAd::none) << "shown before loading";
    ads.update(1.9);
    EXPECT_FALSE(interstitial->is_loaded());
    EXPECT_FALSE(overlay->banner_visible());
    ads.update(2.0);
    EXPECT_TRUE(interstitial->is_loaded());
    EXPECT_TRUE(overlay->banner_visible());
    interstitial->show();
    EXPECT_EQ(overlay->open_ad(), DesktopOverlay::FullScreenAd::interstitial);
    EXPECT_FALSE(interstitial->is_loaded()) << "a shown ad must be loaded again";

    // The open ad takes every touch; only its close button closes it.
    EXPECT_TRUE(overlay->handle_touch({360, 640}, box));
    EXPECT_EQ(overlay->open_ad(), DesktopOverlay::FullScreenAd::interstitial);
    EXPECT_TRUE(overlay->handle_touch(overlay->close_button_centre(box), box));
    EXPECT_EQ(overlay->open_ad(), DesktopOverlay::FullScreenAd::none);
    EXPECT_FALSE(overlay->handle_touch({360, 640}, box)) << "closed: touches reach the game";

    const auto rewarded = ads.rewarded_video();
    ASSERT_EQ(rewarded, ads.rewarded_video()) << "one shared rewarded-video object";
    rewarded->load("rewarded");
    ads.update(4.5);
    rewarded->show();
    EXPECT_EQ(overlay->open_ad(), DesktopOverlay::FullScreenAd::rewarded);
}

TEST_F(AdStandInTest, SwitchedOffNothingLoadsOrShows) {
    DesktopAds ads(overlay, false, 2);
    auto banner = ads.create_banner("banner", engine::BannerPosition::bottom);
    auto interstitial = ads.create_interstitial("interstitial");
    banner->load();
    interstitial->load();
    ads.update(1000);
    EXPECT_FALSE(interstitial->is_loaded());
    interstitial->show();
    EXPECT_EQ(overlay->open_ad(), DesktopOverlay::FullScreenAd::none);
    EXPECT_FALSE(overlay->banner_visible());
}

TEST_F(AdStandInTest, TheBannerStripIsDrawnInsideTheBottomHundredPixels) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        engine::sdl::SceneRenderer scene(renderer, varnolet::art_rasterizer());
        SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
        SDL_RenderClear(renderer);
        overlay->set_banner_visible(true);
        overlay->draw(scene, box);
        SDL_RenderPresent(renderer);
    }
    const auto pixel = [surface](int x, int y_from_bottom) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::ptrdiff_t>(1279 - y_from_bottom) * surface->pitch;
        return std::array<int, 3>{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    };
    const std::array<int, 3> magenta{255, 0, 255};
    EXPECT_NE(pixel(700, 10), magenta) << "no strip at the bottom";
    EXPECT_NE(pixel(10, 80), magenta);
    EXPECT_EQ(pixel(360, 100), magenta) << "the strip reaches above the bottom 100 px";
    EXPECT_EQ(pixel(360, 640), magenta);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace

#endif
