// Layout drawn headless by the real renderer: the win panels' buttons inside their cards, the
// rules' paragraphs evenly apart, and a notice of the platform's (a copied share text) drawn
// exactly as the game's own notice. Built only with the desktop
// backend (VARNOLET_WINDOW).
#if VARNOLET_HAS_WINDOW
#include "app/sdl/generated_assets.h"
#include "app/window/desktop_assets.h"
#include "assets/art.h"
#include "effects/toast.h"
#include "engine/camera.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sdl/desktop_overlay.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/translation.h"
#include "engine/ui_lookup.h"
#include "menus/S_UI_Manager.h"
#include "menus/menu_controller.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"
#include "tests/render/render_fixture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace render_testing {
namespace {

using LayoutTest = RenderTest;

engine::SceneObject* named(engine::Engine& engine, const std::string& name) {
    engine::SceneObject* found = nullptr;
    engine.for_each_object([&](engine::SceneObject& object) {
        if (found == nullptr && object.name() == name) {
            found = &object;
        }
    });
    return found;
}

// The win panel is up; each of its buttons stands inside the card: below a button's middle, the
// white card shows again above the card's bottom edge.
void expect_buttons_inside_the_card(engine::Engine& engine, const varnolet::Screenshot& picture) {
    const engine::SceneObject* panel = named(engine, "winpanel");
    ASSERT_NE(panel, nullptr);
    engine::Vec2 low;
    engine::Vec2 high;
    ASSERT_TRUE(engine::ui_bounds(*panel, low, high));
    const float card_bottom =
        low.y + varnolet::assets::panel_bottom_margin(high.x - low.x, high.y - low.y);
    for (const char* handler : {"PlayAgainClick", "HomeClick"}) {
        const engine::SceneObject* button = engine::bound_button(engine, handler, std::nullopt);
        ASSERT_NE(button, nullptr) << handler;
        // Left of the label, on the button's own colour.
        engine::Vec2 centre = *engine::ui_centre(*button);
        centre.x -= 100;
        EXPECT_FALSE(near(rgb_of(picture.at(centre.x, centre.y)), {255, 255, 255}, 30)) << handler;
        bool card = false;
        for (float y = card_bottom + 3; y < centre.y && !card; y += 1) {
            card = near(rgb_of(picture.at(centre.x, y)), {255, 255, 255}, 20);
        }
        EXPECT_TRUE(card) << handler << " hangs over the card's bottom edge";
    }
}

TEST_F(LayoutTest, TheWinPanelsButtonsStandInsideTheirCards) {
    play_against_the_computer(0, 2);
    engine::SceneObject* panel = named(game.engine, "winpanel");
    ASSERT_NE(panel, nullptr);
    panel->set_active(true);
    find_behaviour<varnolet::MenuController>(game.engine)->match_over();
    game.seconds(1);
    expect_buttons_inside_the_card(game.engine, shot("40_ludo_win_buttons"));
}

TEST_F(LayoutTest, TheSnakesWinPanelsButtonsStandInsideItsCard) {
    play_against_the_computer(1, 2);
    varnolet::S_UI_Manager* ui = find_behaviour<varnolet::S_UI_Manager>(game.engine);
    ASSERT_NE(ui, nullptr);
    varnolet::S_player_sc* turns = ui->gmplayersc.get();
    ASSERT_NE(turns, nullptr);
    turns->Players[static_cast<std::size_t>(turns->passindex)]->state()->square = 100;
    ui->winPlayer();
    game.seconds(1);
    expect_buttons_inside_the_card(game.engine, shot("42_snakes_win_buttons"));
}

// A line of text in a picture: its top row and its baseline (screen points, y up).
struct TextLine {
    float top = 0;
    float baseline = 0;
};

// The lines of dark text in the picture between `top` and `bottom` and between `left` and
// `right`, from top to bottom. A line's baseline is its lowest row of dense ink, so that a
// descender (y, g) does not count.
std::vector<TextLine> text_lines(const varnolet::Screenshot& picture, float left, float right,
                                 float top, float bottom) {
    std::vector<std::pair<float, int>> rows; // each row and its ink
    for (float y = top; y >= bottom; y -= 1) {
        int ink = 0;
        for (float x = left; x <= right; x += 1) {
            const Rgb colour = rgb_of(picture.at(x, y));
            ink += colour.r + colour.g + colour.b < 400 ? 1 : 0;
        }
        rows.emplace_back(y, ink);
    }
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (start < rows.size()) {
        if (rows[start].second == 0) {
            ++start;
            continue;
        }
        // A gap of a few rows (between an i's dot and its stem) is within one line.
        std::size_t end = start;
        for (std::size_t blank = 0; end + 1 < rows.size() && blank <= 4; ++end) {
            blank = rows[end + 1].second == 0 ? blank + 1 : 0;
        }
        int densest = 0;
        for (std::size_t i = start; i <= end; ++i) {
            densest = std::max(densest, rows[i].second);
        }
        TextLine line{rows[start].first, rows[start].first};
        for (std::size_t i = start; i <= end; ++i) {
            if (rows[i].second * 5 >= densest * 2) {
                line.baseline = rows[i].first;
            }
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

TEST_F(LayoutTest, TheRulesParagraphsStandEvenlyApart) {
    for (const int scene : {0, 1}) {
        load(scene);
        game.seconds(1.5);
        press("PlayClick");
        press("HowToPlayClick");
        const varnolet::Screenshot card = shot("43_rules_" + std::to_string(scene));
        // Between the title and the button, inside the card.
        const std::vector<TextLine> lines = text_lines(card, 90, 630, 985, 390);
        ASSERT_GE(lines.size(), 8U) << scene;
        // A paragraph ends where the next line's top stands much further down than a line's
        // pitch; the gap from its last baseline to the next paragraph's top (a capital) is the
        // same after every paragraph.
        std::vector<float> pitches;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            pitches.push_back(lines[i - 1].top - lines[i].top);
        }
        std::vector<float> sorted = pitches;
        std::sort(sorted.begin(), sorted.end());
        const float line_pitch = sorted[sorted.size() / 2];
        std::vector<float> gaps;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (pitches[i - 1] > 1.5F * line_pitch) {
                gaps.push_back(lines[i - 1].baseline - lines[i].top);
            }
        }
        // Seven rules in Ludo, four in Snakes and Ladders.
        ASSERT_EQ(gaps.size(), scene == 0 ? 6U : 3U) << scene;
        const auto [fewest, most] = std::minmax_element(gaps.begin(), gaps.end());
        EXPECT_LE(*most - *fewest, 2) << "paragraph gaps from " << *fewest << " to " << *most;
        press("HowToPlayClose");
    }
}

// Draws the engine's frame with what the overlay adds, as the window does.
class WindowPicture {
public:
    WindowPicture()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888)),
          renderer_(surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr),
          scene_(renderer_, varnolet::art_rasterizer(), varnolet::font_files()) {}
    ~WindowPicture() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    std::vector<std::uint32_t> draw(engine::Engine& engine,
                                    const engine::sdl::DesktopOverlay& overlay) {
        const engine::sdl::Letterbox box = engine::sdl::Letterbox::fit(720, 1280, 720, 1280);
        // A few frames, so that every picture has been rasterised at its size.
        for (int pass = 0; pass < 8; ++pass) {
            scene_.record(engine, box);
            overlay.draw(scene_, box);
            scene_.render_all();
            SDL_RenderPresent(renderer_);
            scene_.end_frame();
        }
        const auto* pixels = static_cast<const std::uint32_t*>(surface_->pixels);
        return {pixels, pixels + 720 * 1280};
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    engine::sdl::SceneRenderer scene_;
};

// Also when its words wrap to a second line (a longer language): its plate grows to hold both.
TEST_F(LayoutTest, APlatformNoticeLooksAndStandsAsTheGamesOwn) {
    load(0);
    game.seconds(1.5);
    WindowPicture window;
    engine::SceneObject* toast = find_behaviour<varnolet::MenuController>(game.engine)->toast.get();
    ASSERT_NE(toast, nullptr);
    const engine::Vec2 centre = *engine::ui_centre(*toast);
    // How far the plate reaches above the notice's middle, at its left end (clear of the text).
    const auto reach = [&](const std::vector<std::uint32_t>& picture) {
        int rows = 0;
        for (auto row = static_cast<std::size_t>(1280 - centre.y); row > 0; --row, ++rows) {
            const Rgb colour = rgb_of(picture[row * 720 + 50]);
            if (colour.r + colour.g + colour.b >= 150) {
                break;
            }
        }
        return rows;
    };
    std::vector<int> reaches;
    for (const std::string text : {"Copied to the clipboard, ready to share",
                                   "Copied to the clipboard, ready to share with the other "
                                   "people who play"}) {
        engine::sdl::DesktopOverlay overlay;
        overlay.show_notice(text, 0);
        const std::vector<std::uint32_t> platform = window.draw(game.engine, overlay);

        engine::sdl::DesktopOverlay nothing;
        toast->get<varnolet::Toast>()->show(engine::Message(text));
        game.frames(1);
        const std::vector<std::uint32_t> own = window.draw(game.engine, nothing);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < own.size(); ++i) {
            differing += (own[i] & 0xffffffU) != (platform[i] & 0xffffffU) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0U) << text;
        reaches.push_back(reach(own));
        toast->set_active(false);
        game.frames(1);
    }
    EXPECT_GE(reaches[0], 20) << "a plate of one line";
    EXPECT_GE(reaches[1], reaches[0] + 5) << "the plate holds the second line";
}

} // namespace
} // namespace render_testing
#endif
