// The app's two persisted switches (sound effects, music), the language chosen on the settings
// panel and the reserved login token, read from and written to the engine's preferences store at
// every call.
#pragma once

#include <string>

namespace varnolet {

class prefrence_sc {
public:
    prefrence_sc() = delete;

    // 0 = on; a missing key reads 0; any other value counts as off.
    static int Getsound();
    static void Setsound(int soundtoken);
    static int GetMusic();
    static void SetMusic(int musictoken);
    // Empty when never written. Never logged or printed anywhere.
    static std::string getfbtoken();
    static void setfbtoken(const std::string& fbtoken);

    // The code of the language chosen on the settings panel ("pt-BR"); empty when none was
    // chosen, and the system's language is followed.
    static constexpr const char* language_key = "language";
    static std::string GetLanguage();
    static void SetLanguage(const std::string& code);
};

} // namespace varnolet
