// The desktop window app (SDL2). main() calls this when it was not asked for --headless and the
// build has a window (VARNOLET_HAS_WINDOW); the window backend implements it in
// app/window_app.cpp.
#pragma once

// Runs the game in a window until the player quits; returns the process exit status. Receives
// main()'s arguments unchanged.
int run_window_app(int argc, char** argv);
