// The fonts: DejaVu in the module's data; the faces of Devanagari and Arabic beside the module,
// fetched into the module's file system when a text first needs one.
#include "app/web/page_assets.h"

#include "engine/web/browser_app.h"

#include <emscripten.h>
#include <string>

// NOLINTBEGIN: the page's script, in the form emscripten takes it.
// clang-format off
// Whether the font file is in the module's files; the first ask for one that is not starts its
// fetch from the site's fonts/ folder, which ends in varnolet_font_arrived. A fetch that failed
// (offline before the face was ever kept) answers 1: opening it fails, and the base font draws.
EM_JS(int, web_font_available, (const char* path), {
    const file = UTF8ToString(path);
    if (FS.analyzePath(file).exists) {
        return 1;
    }
    const requests = Module["fontRequests"] = Module["fontRequests"] || {};
    if (requests[file] === "failed") {
        return 1;
    }
    if (requests[file] === undefined) {
        requests[file] = "pending";
        fetch("fonts/" + file.split("/").pop())
            .then((response) => {
                if (!response.ok) {
                    throw new Error("HTTP " + response.status);
                }
                return response.arrayBuffer();
            })
            .then((bytes) => {
                FS.writeFile(file, new Uint8Array(bytes));
                delete requests[file];
            })
            .catch((error) => {
                console.warn("varnolet: the font " + file + " could not be fetched: " + error);
                requests[file] = "failed";
            })
            .finally(() => _varnolet_font_arrived());
    }
    return 0;
});
// clang-format on
// NOLINTEND

// A fetched face arrived (or failed): the texts that waited for it are drawn in the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void varnolet_font_arrived() {
    engine::web::request_frame();
}

namespace varnolet {

engine::sdl::FontFiles font_files() {
    engine::sdl::FontFiles fonts;
    fonts.regular = "/fonts/DejaVuSans.ttf";
    fonts.bold = "/fonts/DejaVuSans-Bold.ttf";
    fonts.devanagari = {"/fonts/NotoSansDevanagariUI-Regular.ttf",
                        "/fonts/NotoSansDevanagariUI-Bold.ttf"};
    fonts.arabic = {"/fonts/NotoSansArabicUI-Regular.ttf", "/fonts/NotoSansArabicUI-Bold.ttf"};
    fonts.available = [](const std::string& path) {
        return web_font_available(path.c_str()) != 0;
    };
    return fonts;
}

} // namespace varnolet
