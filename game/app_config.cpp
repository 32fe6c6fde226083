// App configuration: defaults, environment and an optional `key = value` file, each value checked
// before it is taken.
#include "game/app_config.h"

#include "engine/file_access.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

namespace varnolet {
namespace {

// Builds the app's configuration by laying environment variables, then the lines of a key = value
// file, over a base the caller passes in, and holds one shared copy for the process. Both sources
// go through apply, which stores a value or refuses it and leaves the field as it was. Loading
// does not publish its result: a caller hands it to set_app_config before app_config can return
// it.
std::mutex config_mutex;
AppConfig& config_storage() {
    static AppConfig config;
    return config;
}

// A carriage return counts as blank, so a file with Windows line ends gives the same values.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string lower_case(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

bool is_host_name_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

// A host name or IPv4 address, or an IPv6 address in brackets, then an optional port.
bool is_authority(std::string_view authority) {
    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        // At least two characters must lie inside the brackets: "[::]" closes at index 3 and
        // passes, "[:]" closes at 2 and does not. For "[::1]:8080" close is 4, rest is ":8080" and
        // port is "8080".
        if (close == std::string_view::npos || close < 3) {
            return false;
        }
        for (const char c : authority.substr(1, close - 1)) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ||
                  c == ':' || c == '.')) {
                return false;
            }
        }
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) {
            return false;
        }
        host = {};
        port = rest.empty() ? rest : rest.substr(1);
        if (rest.starts_with(':') && port.empty()) {
            return false;
        }
    } else {
        if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            // A colon must be followed by a port, so "host:" is refused; with no colon, port stays
            // empty and passes the checks below.
            if (port.empty()) {
                return false;
            }
        }
        if (host.empty() || host.front() == '-' || host.front() == '.') {
            return false;
        }
        // An @ fails here, so an address cannot carry a user name in front of the host.
        for (const char c : host) {
            if (!is_host_name_character(c)) {
                return false;
            }
        }
    }
    if (port.size() > 5) {
        return false;
    }
    for (const char c : port) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

enum class Applied { done, unknown_key, refused };

// Only store_host and ads can be refused; the ids are taken as they come, even empty. A refusal
// returns before the assignment, so the value of an earlier source stays.
Applied apply(AppConfig& config, const std::string& key, const std::string& value) {
    if (key == "store_host") {
        if (!is_store_host(value)) {
            return Applied::refused;
        }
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
        const std::optional<bool> enabled = read_switch(value);
        if (!enabled) {
            return Applied::refused;
        }
        config.ads_enabled = *enabled;
    } else {
        return Applied::unknown_key;
    }
    return Applied::done;
}

// Why a refused value of this key was refused; the value itself is never repeated.
std::string refusal(const std::string& key) {
    // Any key but store_host gets the switch wording, which fits while ads is the only other key
    // apply refuses.
    if (key == "store_host") {
        return "is not an http or https address of a host (visible characters only, no query)";
    }
    return "is none of 0, off, false, no, 1, on, true, yes";
}

// Keeps characters that are safe inside a URL query value; the package id is configuration,
// so it must not be able to add parameters or change the address.
std::string query_escape(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are read as unsigned so that one above 127 still gives an index from 0 to 15 into hex.
    // An & is 0x26: the high half gives 2, the low half 6, and the output is %26.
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

// Case does not matter but blanks do: "ON" is true, " on" is neither. An empty result means no
// known word, which apply refuses instead of taking it as false.
std::optional<bool> read_switch(std::string_view value) {
    const std::string word = lower_case(value);
    for (const char* off : {"0", "off", "false", "no"}) {
        if (word == off) {
            return false;
        }
    }
    for (const char* on : {"1", "on", "true", "yes"}) {
        if (word == on) {
            return true;
        }
    }
    return std::nullopt;
}

std::string AppConfig::store_listing_url() const {
    std::string host = store_host;
    // Trailing slashes go so that the path added below starts with exactly one. A host that passed
    // is_store_host has other characters after its scheme, so the loop stops before the scheme's
    // own slashes.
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

bool is_store_host(std::string_view address) {
    for (const char c : address) {
        if (c < '!' || c > '~' || c == '?' || c == '#') {
            return false; // controls, spaces, anything beyond ASCII; a query or fragment
        }
    }
    const std::string lower = lower_case(address.substr(0, 8));
    std::size_t scheme = 0;
    if (lower.starts_with("https://")) {
        scheme = 8;
    } else if (lower.starts_with("http://")) {
        scheme = 7;
    } else {
        return false;
    }
    const std::string_view rest = address.substr(scheme);
    // Without a slash, find gives npos and substr takes the whole rest. An empty rest fails in
    // is_authority, so a scheme alone is refused.
    return is_authority(rest.substr(0, rest.find('/')));
}

// Later sources win: an accepted value in the file replaces one from the environment, and a key
// given twice keeps its last accepted value.
AppConfig load_app_config(AppConfig base, const std::string& path, const ConfigLog& log) {
    const auto say = [&log](const std::string& line) {
        if (log) {
            log("config: " + line);
        }
    };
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
        // A variable set to nothing still reaches apply: it clears an id but is refused for the
        // host and the switch. Values are not trimmed here, unlike the file's.
        if (const char* value =
                std::getenv(variable)) { // NOLINT(concurrency-mt-unsafe): start-up only
            if (apply(base, key, value) == Applied::refused) {
                say(std::string(variable) + " " + refusal(key) + "; it is ignored");
            }
        }
    }
    if (path.empty()) {
        return base;
    }
    const engine::FileContents file = engine::read_regular_file(path, max_config_file_size);
    switch (file.status) {
    case engine::FileContents::Status::read:
        break;
    // The file is optional, so its absence is not logged, while the failures below are.
    case engine::FileContents::Status::missing:
        return base;
    case engine::FileContents::Status::not_regular:
        say(path + " is not a regular file; it is ignored");
        return base;
    case engine::FileContents::Status::too_large:
        say(path + " is larger than " + std::to_string(max_config_file_size) +
            " bytes; it is ignored");
        return base;
    case engine::FileContents::Status::unreadable:
        say(path + " could not be read (" + std::generic_category().message(file.error) +
            "); it is ignored");
        return base;
    }
    std::istringstream lines(file.bytes);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string trimmed = trim(line);
        if (trimmed.empty() || trimmed.front() == '#') {
            continue;
        }
        // Splits at the first equals sign, so "package_id = a=b" gives the value "a=b".
        const auto equals = trimmed.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string key = trim(trimmed.substr(0, equals));
        // An unknown key is passed over without a message. The key repeated in the message can
        // therefore only be store_host or ads, not arbitrary text from the file.
        if (apply(base, key, trim(trimmed.substr(equals + 1))) == Applied::refused) {
            std::string message = key;
            message += " in ";
            message += path;
            message += ' ';
            message += refusal(key);
            message += "; it is ignored";
            say(message);
        }
    }
    return base;
}

} // namespace varnolet
