// Sinkhole on the desktop: plays the game in a window, or headless for tests, demos and
// benchmarks. The browser's entry is web/WebMain.cpp; both drive the same GameRun.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "GameRun.h"

// Anything that escapes the game (a wiring mistake, a dead reference, a failed allocation) ends
// in one line and exit code 1. The frame it interrupted is not committed: the save keeps the last
// whole frame rather than half of one.
int main(int argc, char** argv) {
    try {
        GameRun run(std::vector<std::string>(argv + 1, argv + argc), argv[0]);
        if (auto code = run.Start()) return *code;
        while (run.Frame()) run.Pace();
        return run.Finish();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sinkhole: stopped by an internal error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "sinkhole: stopped by an internal error of unknown kind\n");
    }
    return 1;
}
