// Configuration values of the app: the store listing address and the ad identifiers. Defaults
// are built in; the environment (or a config file the app reads at start-up) overrides them
// without recompiling.
#pragma once

#include <string>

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

// Applies VARNOLET_STORE_HOST, VARNOLET_PACKAGE_ID, VARNOLET_AD_APP_ID, VARNOLET_AD_BANNER_ID,
// VARNOLET_AD_INTERSTITIAL_ID, VARNOLET_AD_REWARDED_ID and VARNOLET_ADS (0/off disables) from the
// environment, then `key = value` lines of the file at `path` if it exists (the file wins).
// Unknown keys and malformed lines are ignored.
AppConfig load_app_config(AppConfig base, const std::string& path);

} // namespace varnolet
