// Entry point: the window app by default, the headless driver with --headless.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::fputs("varnolet: not built yet\n", stderr);
    return 1;
}
