// Entry point: the window app by default, the headless driver with --headless, computer-only
// matches with `simulate`.
#include "app/driver.h"
#include "app/simulate.h"
#include "app/window_app.h"

#include <string_view>

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "simulate") {
        return varnolet::simulate::run_command(argc, argv);
    }
    if (varnolet::driver::wants_headless(argc, argv)) {
        return varnolet::driver::driver_main(argc, argv);
    }
    return run_window_app(argc, argv);
}
