// The window host in a build without the window backend: it says so and points to the driver.
#include "app/window_app.h"

#include <cstdio>

int run_window_app(int /*argc*/, char** /*argv*/) {
    std::fputs("varnolet: the window is not available in this build; run with --headless\n",
               stderr);
    return 1;
}
