// Configuration values of the app: the store listing address and the ad identifiers. Defaults
// are built in; the environment (or a config file the app reads at start-up) overrides them
// without recompiling.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace varnolet {

struct AppConfig {
    std::string store_host = "https://play.google.com";
    std::string package_id = "com.varnolet.dicegames";
    std::string ad_app_id = "ca-app-pub-3940256099942544~3347511713";
    std::string ad_banner_id = "ca-app-pub-3940256099942544/6300978111";
    std::string ad_interstitial_id = "ca-app-pub-3940256099942544/1033173712";
    std::string ad_rewarded_id = "ca-app-pub-3940256099942544/5224354917";
    bool ads_enabled = true; // the desktop stand-in can be switched off

    // The store listing page: host, path /store/apps/details, id = package, hl = en.
    std::string store_listing_url() const;
};

// The configuration in force (defaults until set).
const AppConfig& app_config();
void set_app_config(AppConfig config);

// Whether `address` may serve as the store's web host: an http or https address (any case) of a
// host name, an IPv4 address or a bracketed IPv6 one, with an optional port and path, in visible
// ASCII characters only, with no query or fragment (the listing's own path and query follow it).
bool is_store_host(std::string_view address);

// The ads switch's words: 0, off, false, no, 1, on, true, yes, in any case; nothing for any
// other value.
std::optional<bool> read_switch(std::string_view value);

// Where the configuration reader's diagnostic lines go. They name settings and files, never a
// value.
using ConfigLog = std::function<void(std::string_view line)>;

// The configuration file's size cap: anything larger is not a configuration file of this app.
inline constexpr std::size_t max_config_file_size = 64 * 1024;

// Applies VARNOLET_STORE_HOST, VARNOLET_PACKAGE_ID, VARNOLET_AD_APP_ID, VARNOLET_AD_BANNER_ID,
// VARNOLET_AD_INTERSTITIAL_ID, VARNOLET_AD_REWARDED_ID and VARNOLET_ADS from the environment,
// then `key = value` lines of the file at `path` if it exists (the file wins). Unknown keys and
// malformed lines are ignored. A store host that is not one (is_store_host) and an ads switch
// that is none of 0, off, false, no, 1, on, true, yes (any case) are ignored with a line to
// `log`; so is a file that is not a regular file, is over the size cap or cannot be read.
AppConfig load_app_config(AppConfig base, const std::string& path, const ConfigLog& log = {});

} // namespace varnolet
