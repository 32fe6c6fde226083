// The Hard computer's decisions timed in the browser build: a module of the match core alone,
// built with the page's toolchain and flags, that bench/web_bench.mjs runs in headless Chromium.
// It prints one line per seat count and one for crowded boards, which the benchmark reads from the
// console.
#include "bench/hard_decisions.h"

#include <cstdio>

int main() {
    for (const int seats : {2, 4}) {
        const varnolet::bench::DecisionTimes times =
            varnolet::bench::time_hard_decisions(seats, 200, 1);
        std::printf("hard decision, %d seats: %llu decisions, mean %.3f ms, worst %.3f ms\n", seats,
                    static_cast<unsigned long long>(times.decisions), times.mean_ms(),
                    times.worst_ms);
    }
    const varnolet::bench::DecisionTimes crowded = varnolet::bench::time_crowded_decisions(5000, 1);
    std::printf("hard decision, crowded boards: %llu decisions, mean %.3f ms, worst %.3f ms\n",
                static_cast<unsigned long long>(crowded.decisions), crowded.mean_ms(),
                crowded.worst_ms);
    return 0;
}
