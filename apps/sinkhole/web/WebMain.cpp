// Sinkhole in the browser: the page (web/shell.html, web/page.js) has restored the save folder
// from the browser's storage and set the game's folders before this runs. The browser owns the
// loop: one game frame per animation frame in a window; headless (--headless, for the autoplay
// checks) as many fixed frames as fit in a slice of time between the page's own tasks.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

GameRun* g_run = nullptr;
bool g_hidden = false;

// Headless frames run for this long in one go, then the page gets its turn.
constexpr double kHeadlessSliceMs = 12.0;

// Tells the page the run is over (its exit code), or stopped by an internal error.
void TellPageEnded(int code) {
    EM_ASM({ if (Module.onGameEnded) Module.onGameEnded($0); }, code);
}

void EndRun() {
    emscripten_cancel_main_loop();
    int code = 1;
    try {
        code = g_run->Finish();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sinkhole: stopped by an internal error: %s\n", e.what());
    }
    TellPageEnded(code);
}

void FailRun(const char* what) {
    std::fprintf(stderr, "sinkhole: stopped by an internal error: %s\n", what);
    emscripten_cancel_main_loop();
    TellPageEnded(1);
}

void StepFrames() {
    if (g_hidden) return;
    try {
        if (!g_run->headless()) {
            if (!g_run->Frame()) EndRun();
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        do {
            if (!g_run->Frame()) {
                EndRun();
                return;
            }
        } while (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() <
                 kHeadlessSliceMs);
    } catch (const std::exception& e) {
        FailRun(e.what());
    } catch (...) {
        FailRun("of unknown kind");
    }
}

}  // namespace

// The page calls this when it is hidden (another tab, the phone's home screen) and shown again:
// nothing runs while it is hidden, and the frame after it counts at most the longest frame the
// game allows, so the time away is not played.
extern "C" EMSCRIPTEN_KEEPALIVE void sinkhole_page_visible(int visible) {
    if (!g_run) return;
    g_hidden = !visible;
    if (g_hidden) emscripten_pause_main_loop();
    else emscripten_resume_main_loop();
}

// The game's state summary as JSON, for the page's checks (the string lives until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* sinkhole_state() {
    static std::string text;
    text = g_run ? g_run->StateJson() : std::string("null");
    return text.c_str();
}

// The button a player would press now (GameRun::NextButtonJson), for the page's checks.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sinkhole_next_button() {
    static std::string text;
    text = g_run ? g_run->NextButtonJson() : std::string("null");
    return text.c_str();
}

int main(int argc, char** argv) {
    static std::unique_ptr<GameRun> run;
    try {
        run = std::make_unique<GameRun>(std::vector<std::string>(argv + 1, argv + argc), "/sinkhole");
        // A commit that wrote to the save is copied to the browser's storage right away, so a
        // purchase survives a tab closed a moment later.
        run->onSaveWritten = [] { EM_ASM({ if (Module.persistSave) Module.persistSave(); }); };
        run->onFirstFrameDrawn = [] { EM_ASM({ if (Module.onFirstFrameDrawn) Module.onFirstFrameDrawn(); }); };
        if (auto code = run->Start()) {
            TellPageEnded(*code);
            return *code;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sinkhole: stopped by an internal error: %s\n", e.what());
        TellPageEnded(1);
        return 1;
    }
    g_run = run.get();
    emscripten_set_main_loop(StepFrames, 0, false);
    // Headless frames need no animation frame: run them as soon as the page is free.
    if (g_run->headless()) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    EM_ASM({ if (Module.onGameStarted) Module.onGameStarted(); });
    return 0;
}
