// The desktop window app (SDL2): what main() runs when it was asked for neither --headless nor
// simulate. The window host implements it in app/window/; a build without the window backend
// links the stand-in in app/windowless/, which says the window is missing.
#pragma once

#include <string_view>

// The window's options: those that stand alone and those followed by a value. The stand-in
// without a window reads them too, to answer --help and --version.
inline constexpr std::string_view window_flag_options[] = {"--stats", "--help", "--version"};
inline constexpr std::string_view window_value_options[] = {
    "--scene", "--seed", "--prefs", "--lang", "--frames", "--pace", "--idle-report"};

// Runs the game in a window until the player quits; returns the process exit status. Receives
// main()'s arguments unchanged.
int run_window_app(int argc, char** argv);
