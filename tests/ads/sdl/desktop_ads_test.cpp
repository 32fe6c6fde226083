// The desktop ad stand-in: ads load after a delay, a shown ad is used up, switched off nothing
// loads, and its placeholders (the banner strip, full-screen ads that take every touch and key
// until closed, Escape closing them) are drawn as a layer of the overlay, with notices over the
// middle.
#include "ads/sdl/desktop_ads.h"
#include "engine/sdl/desktop_overlay.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/scene_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

namespace {

using engine::sdl::DesktopOverlay;
using engine::sdl::Letterbox;
using varnolet::AdStandIn;
using varnolet::DesktopAds;

class AdStandInTest : public ::testing::Test {
protected:
    DesktopOverlay overlay;
    Letterbox box = Letterbox::fit(720, 1280, 720, 1280);
};

TEST_F(AdStandInTest, AdsLoadAfterTheDelayAndAShownAdIsUsedUp) {
    DesktopAds ads(overlay, true, 2);
    const AdStandIn& stand_in = ads.stand_in();
    ads.begin_frame(0);
    auto banner = ads.create_banner("banner", varnolet::BannerPosition::bottom);
    auto interstitial = ads.create_interstitial("interstitial");
    banner->load();
    interstitial->load();
    banner.reset(); // the game need not keep the banner view: it stays on screen
    interstitial->show();
    EXPECT_EQ(stand_in.open_ad(), AdStandIn::FullScreenAd::none) << "shown before loading";
    ads.begin_frame(1.9);
    EXPECT_FALSE(interstitial->is_loaded());
    EXPECT_FALSE(stand_in.banner_visible());
    ads.begin_frame(2.0);
    EXPECT_TRUE(interstitial->is_loaded());
    EXPECT_TRUE(stand_in.banner_visible());
    interstitial->show();
    EXPECT_EQ(stand_in.open_ad(), AdStandIn::FullScreenAd::interstitial);
    EXPECT_FALSE(interstitial->is_loaded()) << "a shown ad must be loaded again";

    // The open ad takes every touch; only its close button closes it.
    EXPECT_TRUE(overlay.handle_touch({360, 640}, box));
    EXPECT_EQ(stand_in.open_ad(), AdStandIn::FullScreenAd::interstitial);
    EXPECT_TRUE(overlay.handle_touch(stand_in.close_button_centre(box), box));
    EXPECT_EQ(stand_in.open_ad(), AdStandIn::FullScreenAd::none);
    EXPECT_FALSE(overlay.handle_touch({360, 640}, box)) << "closed: touches reach the game";

    const auto rewarded = ads.rewarded_video();
    ASSERT_EQ(rewarded, ads.rewarded_video()) << "one shared rewarded-video object";
    rewarded->load("rewarded");
    ads.begin_frame(4.5);
    rewarded->show();
    EXPECT_EQ(stand_in.open_ad(), AdStandIn::FullScreenAd::rewarded);
    // The open ad takes every key, the game's too; Escape (Back) closes it. With none open, keys
    // belong to the game.
    for (const char* key : {"space", "return", "1", "4"}) {
        EXPECT_TRUE(overlay.handle_key(key)) << key;
        EXPECT_EQ(stand_in.open_ad(), AdStandIn::FullScreenAd::rewarded) << key;
    }
    EXPECT_TRUE(overlay.handle_key("escape"));
    EXPECT_EQ(stand_in.open_ad(), AdStandIn::FullScreenAd::none);
    EXPECT_FALSE(overlay.handle_key("escape"));
    EXPECT_FALSE(overlay.handle_key("space"));
}

TEST_F(AdStandInTest, SwitchedOffNothingLoadsOrShows) {
    DesktopAds ads(overlay, false, 2);
    auto banner = ads.create_banner("banner", varnolet::BannerPosition::bottom);
    auto interstitial = ads.create_interstitial("interstitial");
    banner->load();
    interstitial->load();
    ads.begin_frame(1000);
    EXPECT_FALSE(interstitial->is_loaded());
    interstitial->show();
    EXPECT_EQ(ads.stand_in().open_ad(), AdStandIn::FullScreenAd::none);
    EXPECT_FALSE(ads.stand_in().banner_visible());
}

// Draws the overlay on magenta, every picture a solid grey, and reads pixels back.
class OverlayPicture {
public:
    OverlayPicture()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
    ~OverlayPicture() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    OverlayPicture(const OverlayPicture&) = delete;
    OverlayPicture& operator=(const OverlayPicture&) = delete;

    bool draw(const DesktopOverlay& overlay, const Letterbox& box) {
        if (renderer_ == nullptr) {
            return false;
        }
        engine::sdl::SceneRenderer scene(renderer_, [](std::string_view, int width, int height) {
            return engine::sdl::RgbaImage{
                width, height,
                std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0xFF808080U)};
        });
        SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 255);
        SDL_RenderClear(renderer_);
        overlay.draw(scene, box);
        scene.render_all();
        SDL_RenderPresent(renderer_);
        return true;
    }
    bool magenta(int x, int y_from_bottom) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                          static_cast<std::ptrdiff_t>(1279 - y_from_bottom) * surface_->pitch;
        return std::array<int, 3>{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]} ==
               std::array<int, 3>{255, 0, 255};
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

TEST_F(AdStandInTest, TheBannerStripIsDrawnInsideTheBottomHundredPixelsAndNoticesOverTheMiddle) {
    auto stand_in = std::make_shared<AdStandIn>();
    overlay.add_layer(stand_in);
    stand_in->set_banner_visible(true);
    OverlayPicture picture;
    ASSERT_TRUE(picture.draw(overlay, box));
    EXPECT_FALSE(picture.magenta(700, 10)) << "no strip at the bottom";
    EXPECT_FALSE(picture.magenta(10, 80));
    EXPECT_TRUE(picture.magenta(360, 100)) << "the strip reaches above the bottom 100 px";
    EXPECT_TRUE(picture.magenta(360, 640));

    // A notice stands where the game's own notices do, a little above the middle and clear of
    // the strip, banner or not.
    overlay.show_notice("Copied", 0);
    for (const bool banner : {true, false}) {
        stand_in->set_banner_visible(banner);
        ASSERT_TRUE(picture.draw(overlay, box));
        EXPECT_FALSE(picture.magenta(360, 640 + 30)) << banner;
        EXPECT_FALSE(picture.magenta(360 - 280, 640 + 30)) << banner;
        EXPECT_TRUE(picture.magenta(360, 640 + 30 + 70)) << banner;
        EXPECT_EQ(picture.magenta(10, 80), !banner);
    }
}

} // namespace
