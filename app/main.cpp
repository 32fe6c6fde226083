// Entry point: the window app by default, the headless driver with --headless.
#include "app/driver.h"

#ifdef VARNOLET_HAS_WINDOW
#include "app/window_app.h"
#endif

#include <cstdio>

int main(int argc, char** argv) {
    if (varnolet::driver::wants_headless(argc, argv)) {
        return varnolet::driver::driver_main(argc, argv);
    }
#ifdef VARNOLET_HAS_WINDOW
    return run_window_app(argc, argv);
#else
    std::fputs("varnolet: the window is not available in this build; run with --headless\n",
               stderr);
    return 1;
#endif
}
