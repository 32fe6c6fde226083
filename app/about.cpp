// The help and version texts. The version comes from the build (the project's version).
#include "app/about.h"

#include <cstdio>

namespace varnolet::about {

namespace {

// Holds the program's help and version texts and prints the one asked for. A host passes an option
// to request_for, and if that names a request, hands it to answer, whose result becomes the exit
// status. The two texts are constants, so nothing has to be set up before either call. The help is
// plain prose, not built from the option tables, so a changed option or default has to be changed
// here too.
constexpr std::string_view help =
    R"(usage: varnolet [--scene N] [--seed N] [--prefs PATH] [--lang CODE] [--frames N]
                [--stats] [--pace N] [--idle-report FILE]
       varnolet --headless [--scene N] [--seed N] [--prefs PATH] [--lang CODE]
                [--dt S] [--screen WxH] [--ad-latency S]
       varnolet simulate --game ludo|snakes --matches M [--seats 2..4]
                [--seed S] [--jobs J] [--dt S] [--scene] [--levels L,...]
                [--rotate] [--json]
       varnolet --help | --version

Ludo and Snakes and Ladders for two to four players on one screen.

The window (the default):
  --scene N          the scene to open: 0 Ludo, 1 Snakes and Ladders (default 0)
  --seed N           seed of the random numbers (default: from the clock)
  --prefs PATH       the preferences file read and written (default: the user's)
  --lang CODE        the language: en, hi, es, pt-BR, fr, id or ar (default: the
                     one chosen in the settings, else the system's, else English)
  --frames N         stop after N frames (default: run until quit)
  --stats            on exit, print timings and memory figures to standard error
  --pace N           run the game N times as fast, 1 to 50, frame for frame
                     (tests and demos; default 1)
  --idle-report FILE each time the game comes to wait for a player, append its
                     state (the driver's state object) as one line to FILE

The headless driver (--headless) reads commands on standard input and answers
with one JSON object a line; --scene, --seed, --prefs and --lang as for the
window (but the language is English unless --lang says otherwise), and:
  --dt S             unscaled seconds per frame (default 1/60)
  --screen WxH       screen size in pixels (default 720x1280)
  --ad-latency S     seconds from an ad request until the ad is loaded;
                     negative: never (default 1)

simulate plays computer-only matches on every core and reports their statistics:
  --game ludo|snakes which game (required)
  --matches M        how many matches (required)
  --seats 2..4       seats in a match, all computers (default 4)
  --seed S           seed of the run (default: from the clock)
  --jobs J           threads (default: all cores)
  --dt S             seconds per frame (default 4; any other plays the scene's
                     frames)
  --scene            play the scene's frames also at the default step
  --levels L,...     Ludo: the computer's level of each seat in the order they
                     play, easy, classic or hard (default: classic); wins are
                     reported by level too, with 95 % confidence intervals
  --rotate           give the levels to the seats one place further each match
  --json             print one JSON object instead of text

  --help             print this help and exit
  --version          print the version and exit

A bad option prints one line on standard error and ends with exit status 2.
See varnolet(6) for the driver's commands, the files and the environment.
)";

// The pieces are joined at compile time, so VARNOLET_VERSION must be defined as a string literal.
// With "1.0" the text would read "varnolet 1.0" and a line end.
constexpr std::string_view version = "varnolet " VARNOLET_VERSION "\n";

} // namespace

// Compares the whole argument, so "--help=x" or "-h" gives nothing and is left to the host's own
// option reading.
std::optional<Request> request_for(std::string_view option) {
    if (option == "--help") {
        return Request::help;
    }
    if (option == "--version") {
        return Request::version;
    }
    return std::nullopt;
}

// Picks the text, writes it in one call and turns the outcome into an exit status.
int answer(Request request) {
    const std::string_view text = request == Request::help ? help : version;
    // A short write returns fewer bytes than the text holds, so comparing the counts catches
    // partial output as well as none.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // Standard output may be buffered, so a full disk or closed pipe can show up only at the
    // flush. Without it, fwrite alone could report success for text that never arrived.
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace varnolet::about
