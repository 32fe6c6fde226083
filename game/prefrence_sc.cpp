// Settings over the current engine's preferences store; every write is saved at once.
#include "game/prefrence_sc.h"

#include "engine/engine.h"
#include "engine/services.h"

namespace varnolet {
namespace {

// Reads and writes single settings in the current engine's preferences store. Every call looks the
// engine up again through store(), so no pointer or value is kept here between calls. With no
// current engine, reads give 0 or an empty string, and writes return false with nothing stored.
engine::PreferencesStore* store() {
    engine::Engine* current = engine::Engine::current_or_null();
    return current != nullptr ? &current->preferences() : nullptr;
}

int read_int(const char* key) {
    engine::PreferencesStore* preferences = store();
    // A missing key and a missing engine both read 0, which the sound and music switches take as
    // on.
    return preferences != nullptr ? preferences->get_int(key).value_or(0) : 0;
}

bool write_int(const char* key, int value) {
    engine::PreferencesStore* preferences = store();
    if (preferences == nullptr) {
        return false;
    }
    preferences->set_int(key, value);
    // Saving comes after the set so that it includes the new value; a failed save does not put the
    // old value back.
    return preferences->save();
}

std::string read_string(const char* key) {
    engine::PreferencesStore* preferences = store();
    return preferences != nullptr ? preferences->get_string(key).value_or("") : "";
}

bool write_string(const char* key, const std::string& value) {
    engine::PreferencesStore* preferences = store();
    if (preferences == nullptr) {
        return false;
    }
    preferences->set_string(key, value);
    return preferences->save();
}

} // namespace

int prefrence_sc::Getsound() {
    return read_int("soundtoken");
}
bool prefrence_sc::Setsound(int soundtoken) {
    return write_int("soundtoken", soundtoken);
}
int prefrence_sc::GetMusic() {
    return read_int("musictoken");
}
bool prefrence_sc::SetMusic(int musictoken) {
    return write_int("musictoken", musictoken);
}

std::string prefrence_sc::getfbtoken() {
    return read_string("fbtoken");
}
bool prefrence_sc::setfbtoken(const std::string& fbtoken) {
    return write_string("fbtoken", fbtoken);
}

std::string prefrence_sc::GetLanguage() {
    // start_language() reads this same key straight from its engine's store, so both must keep
    // using language_key.
    return read_string(language_key);
}
bool prefrence_sc::SetLanguage(const std::string& code) {
    return write_string(language_key, code);
}

std::string prefrence_sc::GetLevel() {
    return read_string(level_key);
}
bool prefrence_sc::SetLevel(const std::string& level) {
    return write_string(level_key, level);
}

} // namespace varnolet
