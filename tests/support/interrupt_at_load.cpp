// Preloaded into the program by a test: Ctrl-C as the libraries start, before main and before the
// program's own constructors.
#include <csignal>

namespace {

[[gnu::constructor]] void interrupt_at_load() {
    std::raise(SIGINT);
}

} // namespace
