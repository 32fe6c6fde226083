// Entry point: the window app by default, the headless driver with --headless, computer-only
// matches with `simulate`.
#include "app/driver.h"
#include "app/simulate.h"
#include "app/window_app.h"

#include <cstring>
#include <string_view>

#if defined(__GLIBC__)
namespace {

// Ctrl-C while `simulate` starts up is caught as well: the executable's pre-initialisation
// functions run before the constructors of every library and of this program, earlier than main.
void catch_interrupts_first(int argc, char** argv, char** /*environment*/) {
    if (argc > 1 && std::strcmp(argv[1], "simulate") == 0) {
        varnolet::simulate::catch_interrupts();
    }
}

[[gnu::section(".preinit_array"),
  gnu::used]] void (*const catch_interrupts_entry)(int, char**, char**) = catch_interrupts_first;

} // namespace
#endif

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "simulate") {
        return varnolet::simulate::run_command(argc, argv);
    }
    if (varnolet::driver::wants_headless(argc, argv)) {
        return varnolet::driver::driver_main(argc, argv);
    }
    return run_window_app(argc, argv);
}
