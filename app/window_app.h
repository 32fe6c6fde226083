// The desktop window app (SDL2): what main() runs when it was asked for neither --headless nor
// simulate. The window host implements it in app/window/; a build without the window backend
// links the stand-in in app/windowless/, which says the window is missing.
#pragma once

// Runs the game in a window until the player quits; returns the process exit status. Receives
// main()'s arguments unchanged.
int run_window_app(int argc, char** argv);
