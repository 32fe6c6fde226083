// The accessibility description sent to the page, and the page's presses, focus moves and keys.
#include "app/web/access_bridge.h"

#include "access/spoken.h"
#include "ads/sdl/desktop_ads.h"
#include "app/access_state.h"
#include "engine/accessibility.h"
#include "engine/engine.h"
#include "engine/sdl/desktop_overlay.h"
#include "engine/web/browser_app.h"

#include <emscripten.h>
#include <string_view>

// NOLINTBEGIN: the page's script, in the form emscripten takes it.
// clang-format off
// Hands the page's accessibility layer the description, as JSON text.
EM_JS(void, web_accessibility, (const char* description), {
    if (typeof Module["onAccessibility"] === "function") {
        Module["onAccessibility"](UTF8ToString(description));
    }
});
// clang-format on
// NOLINTEND

namespace varnolet {
namespace {

// The one page's game, for the script's calls.
engine::Engine* page_engine = nullptr;

constexpr std::string_view close_ad_id = "close-ad";

bool ad_open(const DesktopAds* ads) {
    return ads != nullptr && ads->stand_in().open_ad() != AdStandIn::FullScreenAd::none;
}

const DesktopAds* page_ads = nullptr;

} // namespace

void AccessBridge::after_frame(engine::Engine& engine) {
    page_engine = &engine;
    page_ads = ads_;
    // The overlay's own notices ("copied to the clipboard") are said as the game's are.
    if (overlay_ != nullptr && overlay_->notice() != notice_) {
        notice_ = overlay_->notice();
        engine.accessibility().say(notice_);
    }
    nlohmann::ordered_json description = access_state(engine, said_, true);
    if (ad_open(ads_)) {
        // The ad takes every touch and key until it is closed.
        description["view"] = spoken::advertisement().shown();
        description["controls"] = nlohmann::ordered_json::array(
            {{{"id", close_ad_id}, {"name", spoken::close_the_ad().shown()}}});
        description["focus"] = nullptr;
    }
    nlohmann::ordered_json said = std::move(description["said"]);
    description.erase("said");
    std::string standing =
        description.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (standing == sent_ && said.empty()) {
        return;
    }
    sent_ = std::move(standing);
    description["said"] = std::move(said);
    web_accessibility(
        description.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

} // namespace varnolet

// Called by the page's script: a press of the control `id` (a click on its button, Enter or
// Space on it, a screen reader's own action).
extern "C" EMSCRIPTEN_KEEPALIVE void varnolet_access_press(const char* id) {
    if (id == nullptr || varnolet::page_engine == nullptr) {
        return;
    }
    if (id == varnolet::close_ad_id) {
        if (varnolet::ad_open(varnolet::page_ads)) {
            engine::web::press_key("escape");
        }
        return;
    }
    varnolet::page_engine->accessibility().press(id);
    engine::web::request_frame();
}

// Called by the page's script: its focus went to the button of control `id`.
extern "C" EMSCRIPTEN_KEEPALIVE void varnolet_access_focus(const char* id) {
    if (id == nullptr || varnolet::page_engine == nullptr || id == varnolet::close_ad_id) {
        return;
    }
    varnolet::page_engine->accessibility().focus(id);
    engine::web::request_frame();
}

// Called by the page's script: a key pressed on one of its buttons that the button does not
// take itself (the arrows, the token numbers, Escape).
extern "C" EMSCRIPTEN_KEEPALIVE void varnolet_access_key(const char* name) {
    if (name != nullptr) {
        engine::web::press_key(name);
    }
}
