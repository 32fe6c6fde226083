// The browser's platform services: addresses open in a new tab, sharing goes to the browser's
// share sheet or else to the clipboard (with the desktop's notice), and exit, which a page cannot
// do, shows a notice instead; the preferences live in the page's local storage.
#pragma once

#include "engine/services.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine::sdl {
class DesktopOverlay;
}

namespace engine::web {

// Reads the clock the overlay's notices run on (unscaled seconds since start).
using Clock = std::function<double()>;

class BrowserPlatform final : public Platform {
public:
    BrowserPlatform(std::shared_ptr<sdl::DesktopOverlay> overlay, Clock clock)
        : overlay_(std::move(overlay)), clock_(std::move(clock)) {}
    ~BrowserPlatform() override;
    BrowserPlatform(const BrowserPlatform&) = delete;
    BrowserPlatform& operator=(const BrowserPlatform&) = delete;

    // Opens an http or https address in a new tab, with no access back to this page; other
    // addresses (a script's, a file's) are not opened. False when nothing opened (the browser
    // blocked the tab, or the address was not one of those); the browser says so at once.
    bool open_url(std::string_view url, std::function<void()> failed) override;
    // The browser's share sheet where it has one (true); otherwise the text goes to the clipboard
    // and the notice says whether that worked, as on the desktop (false).
    bool share_text(std::string_view subject, std::string_view text) override;
    // A page cannot close its tab: the host shows a notice and stays (quit_requested() until it
    // takes the request with take_quit_request()).
    void quit() override { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    bool take_quit_request() { return std::exchange(quit_requested_, false); }

    // The outcome of a copy to the clipboard, which the browser reports later.
    void copied(bool ok);

private:
    std::shared_ptr<sdl::DesktopOverlay> overlay_;
    Clock clock_;
    bool quit_requested_ = false;
};

// The preferences as one JSON text ({"ints": {...}, "strings": {...}}, the shape of the desktop's
// file) under one key of the page's local storage, read at construction. A save reads the text
// again and writes the keys this page changed over what it holds by then, as the desktop does
// with its file, so two tabs keep each other's changes; it writes the whole text with one call,
// which the browser stores whole or not at all, so a tab closed at any moment leaves the previous
// values or the new ones. Storage that is missing, full or refused (a private window, a blocked
// site) reads as empty and fails to save, with a line to `log`; the values set stay.
class StoragePreferences final : public PreferencesStore {
public:
    using Log = std::function<void(std::string_view line)>;

    explicit StoragePreferences(std::string key, Log log = {});

    std::optional<int> get_int(std::string_view key) const override;
    std::optional<std::string> get_string(std::string_view key) const override;
    void set_int(std::string_view key, int value) override;
    void set_string(std::string_view key, std::string_view value) override;
    bool save() override;

private:
    using Ints = std::map<std::string, int, std::less<>>;
    using Strings = std::map<std::string, std::string, std::less<>>;
    // What the storage holds under the key now; anything but the expected shape reads as empty.
    void read_stored(Ints& ints, Strings& strings) const;

    std::string key_;
    Log log_;
    Ints ints_;
    Strings strings_;
    // Keys set since the last save: only these are written over what the storage holds.
    std::set<std::string, std::less<>> changed_ints_;
    std::set<std::string, std::less<>> changed_strings_;
};

// Lines on the browser's console, as information: the game logs what it does, not faults.
class ConsoleLog final : public LogSink {
public:
    void write(std::string_view line) override;
};

} // namespace engine::web
