// App configuration: defaults, environment and an optional `key = value` file.
#include "game/app_config.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <utility>

namespace varnolet {
namespace {

std::mutex config_mutex;
AppConfig& config_storage() {
    static AppConfig config;
    return config;
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool apply(AppConfig& config, const std::string& key, const std::string& value) {
    if (key == "store_host") {
        config.store_host = value;
    } else if (key == "package_id") {
        config.package_id = value;
    } else if (key == "ad_app_id") {
        config.ad_app_id = value;
    } else if (key == "ad_banner_id") {
        config.ad_banner_id = value;
    } else if (key == "ad_interstitial_id") {
        config.ad_interstitial_id = value;
    } else if (key == "ad_rewarded_id") {
        config.ad_rewarded_id = value;
    } else if (key == "ads") {
        config.ads_enabled = !(value == "0" || value == "off" || value == "false");
    } else {
        return false;
    }
    return true;
}

// Keeps characters that are safe inside a URL query value; the package id is configuration,
// so it must not be able to add parameters or change the address.
std::string query_escape(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '_' || c == '-' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4U]);
            out.push_back(hex[c & 15U]);
        }
    }
    return out;
}

} // namespace

std::string AppConfig::store_listing_url() const {
    std::string host = store_host;
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    return host + "/store/apps/details?id=" + query_escape(package_id) + "&hl=en";
}

const AppConfig& app_config() {
    const std::lock_guard lock(config_mutex);
    return config_storage();
}

void set_app_config(AppConfig config) {
    const std::lock_guard lock(config_mutex);
    config_storage() = std::move(config);
}

AppConfig load_app_config(AppConfig base, const std::string& path) {
    const std::pair<const char*, const char*> variables[] = {
        {"VARNOLET_STORE_HOST", "store_host"},
        {"VARNOLET_PACKAGE_ID", "package_id"},
        {"VARNOLET_AD_APP_ID", "ad_app_id"},
        {"VARNOLET_AD_BANNER_ID", "ad_banner_id"},
        {"VARNOLET_AD_INTERSTITIAL_ID", "ad_interstitial_id"},
        {"VARNOLET_AD_REWARDED_ID", "ad_rewarded_id"},
        {"VARNOLET_ADS", "ads"},
    };
    for (const auto& [variable, key] : variables) {
        if (const char* value =
                std::getenv(variable)) { // NOLINT(concurrency-mt-unsafe): start-up only
            apply(base, key, value);
        }
    }
    if (path.empty()) {
        return base;
    }
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        const std::string trimmed = trim(line);
        if (trimmed.empty() || trimmed.front() == '#') {
            continue;
        }
        const auto equals = trimmed.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        apply(base, trim(trimmed.substr(0, equals)), trim(trimmed.substr(equals + 1)));
    }
    return base;
}

} // namespace varnolet
