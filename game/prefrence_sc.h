// The app's two persisted switches (sound effects, music), the language chosen on the settings
// panel and the reserved login token, read from and written to the engine's preferences store at
// every call.
#pragma once

#include "engine/translation.h"

#include <string>
#include <string_view>

namespace varnolet {

// What the player is told, once a run, when a setting could not be saved: it then holds for this
// session only.
inline constexpr std::string_view settings_unsaved_notice =
    engine::translatable("Settings could not be saved");

class prefrence_sc {
public:
    prefrence_sc() = delete;

    // 0 = on; a missing key reads 0; any other value counts as off. A setter returns whether the
    // store saved the value; when it could not, the value holds for this session.
    static int Getsound();
    static bool Setsound(int soundtoken);
    static int GetMusic();
    static bool SetMusic(int musictoken);
    // Empty when never written. Never logged or printed anywhere.
    static std::string getfbtoken();
    static bool setfbtoken(const std::string& fbtoken);

    // The code of the language chosen on the settings panel ("pt-BR"); empty when none was
    // chosen, and the system's language is followed.
    static constexpr const char* language_key = "language";
    static std::string GetLanguage();
    static bool SetLanguage(const std::string& code);

    // The level of the computer chosen for Ludo matches against it, by its name ("easy",
    // "classic", "hard"); empty when none was chosen (Classic).
    static constexpr const char* level_key = "level";
    static std::string GetLevel();
    static bool SetLevel(const std::string& level);
};

} // namespace varnolet
