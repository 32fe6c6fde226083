// Tabs, share sheet, clipboard, local storage and console of the browser, reached through small
// pieces of the page's script.
#include "engine/web/browser_services.h"

#include "engine/sdl/desktop_overlay.h"
#include "engine/translation.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <emscripten.h>
#include <limits>
#include <string>

namespace {

// The platform the browser reports clipboard outcomes to (one page, one game).
engine::web::BrowserPlatform* live_platform = nullptr;

} // namespace

// NOLINTBEGIN: the page's script, in the form emscripten takes it.
// clang-format off
// 1 when a tab opened. With "noopener" the browser hands back no window, so a blocked tab is told
// apart by opening it without and cutting the link back at once.
EM_JS(int, web_open_tab, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank");
    if (!opened) {
        return 0;
    }
    opened.opener = null;
    return 1;
});

// 1: handed to the share sheet; 0: the caller copies instead.
EM_JS(int, web_share, (const char* subject, const char* text), {
    if (typeof navigator.share !== "function") {
        return 0;
    }
    const data = {title : UTF8ToString(subject), text : UTF8ToString(text)};
    if (typeof navigator.canShare === "function" && !navigator.canShare(data)) {
        return 0;
    }
    // A share the person cancels is no fault.
    navigator.share(data).catch(() => {});
    return 1;
});

EM_JS(void, web_copy, (const char* text), {
    const report = (ok) => Module["_varnolet_web_copied"](ok ? 1 : 0);
    const value = UTF8ToString(text);
    if (navigator.clipboard && typeof navigator.clipboard.writeText === "function") {
        navigator.clipboard.writeText(value).then(() => report(true), () => report(false));
        return;
    }
    // Pages served without a secure context have no clipboard object: the older copy command.
    let ok = false;
    try {
        const area = document.createElement("textarea");
        area.value = value;
        area.setAttribute("readonly", "");
        area.style.position = "fixed";
        area.style.opacity = "0";
        document.body.appendChild(area);
        area.select();
        ok = document.execCommand("copy");
        area.remove();
    } catch (error) {
        ok = false;
    }
    report(ok);
});

// The stored text, in memory the caller frees; null when there is none or storage is refused.
EM_JS(char*, web_storage_read, (const char* key), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key));
        return value === null ? 0 : allocateUTF8(value);
    } catch (error) {
        return 0;
    }
});

EM_JS(int, web_storage_write, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (error) {
        return 0;
    }
});

EM_JS(void, web_console_log, (const char* line), { console.log(UTF8ToString(line)); });
// clang-format on
// NOLINTEND

extern "C" EMSCRIPTEN_KEEPALIVE void varnolet_web_copied(int ok) {
    if (live_platform != nullptr) {
        live_platform->copied(ok != 0);
    }
}

namespace engine::web {

BrowserPlatform::~BrowserPlatform() {
    if (live_platform == this) {
        live_platform = nullptr;
    }
}

bool BrowserPlatform::open_url(std::string_view url, std::function<void()> /*failed*/) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        return false;
    }
    const std::string address(url);
    return web_open_tab(address.c_str()) != 0;
}

bool BrowserPlatform::share_text(std::string_view subject, std::string_view text) {
    const std::string title(subject);
    const std::string body(text);
    if (web_share(title.c_str(), body.c_str()) != 0) {
        return true;
    }
    live_platform = this;
    web_copy(body.c_str());
    return false;
}

void BrowserPlatform::copied(bool ok) {
    if (overlay_) {
        overlay_->show_notice(ok ? translatable("Copied to the clipboard, ready to share")
                                 : translatable("Could not copy to the clipboard"),
                              clock_ ? clock_() : 0);
    }
}

StoragePreferences::StoragePreferences(std::string key, Log log)
    : key_(std::move(key)), log_(std::move(log)) {
    read_stored(ints_, strings_);
}

void StoragePreferences::read_stored(Ints& ints, Strings& strings) const {
    ints.clear();
    strings.clear();
    char* stored = web_storage_read(key_.c_str());
    if (stored == nullptr) {
        return;
    }
    const nlohmann::json values = nlohmann::json::parse(stored, nullptr, false);
    std::free(stored);
    if (!values.is_object()) {
        return;
    }
    if (const auto found = values.find("ints"); found != values.end() && found->is_object()) {
        for (const auto& [name, value] : found->items()) {
            if (value.is_number_integer()) {
                const auto number = value.get<long long>();
                if (number >= std::numeric_limits<int>::min() &&
                    number <= std::numeric_limits<int>::max()) {
                    ints[name] = static_cast<int>(number);
                }
            }
        }
    }
    if (const auto found = values.find("strings"); found != values.end() && found->is_object()) {
        for (const auto& [name, value] : found->items()) {
            if (value.is_string()) {
                strings[name] = value.get<std::string>();
            }
        }
    }
}

std::optional<int> StoragePreferences::get_int(std::string_view key) const {
    const auto found = ints_.find(key);
    return found != ints_.end() ? std::optional<int>(found->second) : std::nullopt;
}

std::optional<std::string> StoragePreferences::get_string(std::string_view key) const {
    const auto found = strings_.find(key);
    return found != strings_.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

void StoragePreferences::set_int(std::string_view key, int value) {
    ints_[std::string(key)] = value;
    changed_ints_.emplace(key);
}

void StoragePreferences::set_string(std::string_view key, std::string_view value) {
    strings_[std::string(key)] = std::string(value);
    changed_strings_.emplace(key);
}

bool StoragePreferences::save() {
    // What another tab saved since is the base; this page's changes go over it.
    Ints ints;
    Strings strings;
    read_stored(ints, strings);
    for (const std::string& name : changed_ints_) {
        ints.insert_or_assign(name, ints_.at(name));
    }
    for (const std::string& name : changed_strings_) {
        strings.insert_or_assign(name, strings_.at(name));
    }
    nlohmann::json values{{"ints", nlohmann::json::object()},
                          {"strings", nlohmann::json::object()}};
    for (const auto& [name, value] : ints) {
        values["ints"][name] = value;
    }
    for (const auto& [name, value] : strings) {
        values["strings"][name] = value;
    }
    const std::string text = values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (web_storage_write(key_.c_str(), text.c_str()) == 0) {
        if (log_) {
            log_("preferences: could not save them in the page's storage under " + key_ +
                 " (it is full or refused); the settings hold for this session only");
        }
        return false;
    }
    ints_ = std::move(ints);
    strings_ = std::move(strings);
    changed_ints_.clear();
    changed_strings_.clear();
    return true;
}

void ConsoleLog::write(std::string_view line) {
    const std::string text(line);
    web_console_log(text.c_str());
}

} // namespace engine::web
