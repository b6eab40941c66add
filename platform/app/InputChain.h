#pragma once
// The input a run feeds the engine, built once before the first frame:
//
//   game input  = the --replay file, else the source the caller set on the engine (a bot, a
//                 script), else the window's SDL input (headless: none at all);
//   window      = with a window, its events are drained every frame and its close button is
//                 merged into the game input, so a replay or a bot can still be closed;
//   screen      = the pointer is held inside the screen (0..width, 0..height), whatever the
//                 source says: a drag can never span more than the screen;
//   recorder    = with --record, every frame that reaches the engine is written to the file,
//                 with the frame time the loop hands to SetFrameSeconds.
//
// While the chain lives the engine samples it; when the chain goes, the engine gets back the
// source it had before.
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/app/InputRecording.h"

struct SDL_Window;

namespace engine {

class Engine;
class SdlInputSource;

class InputChain {
public:
    // `window` is null headless. `recordPath` empty: nothing is recorded; otherwise the file is
    // created now (see error()) and its header holds `screenSize`.
    InputChain(Engine& engine, std::optional<InputRecording> replay, SDL_Window* window,
               const std::string& recordPath, glm::ivec2 screenSize);
    ~InputChain();
    InputChain(const InputChain&) = delete;
    InputChain& operator=(const InputChain&) = delete;

    // Empty, or the one-line reason the record file could not be created.
    const std::string& error() const;

    // The time the frame about to run is stepped with: in a replay the recorded time of that
    // frame (past its end, `measured`), otherwise `measured`. The recorder writes the same.
    double FrameSeconds(double measured);
    // Frames in the replay; nullopt without one.
    std::optional<size_t> replayFrames() const;
    // Writes out what was recorded; false with the reason in error() when the disk refused it.
    bool FlushRecording();
    // True once after the window asked to be drawn again (SdlInputSource::TakeExposed); false
    // headless.
    bool TakeWindowExposed();

private:
    class WindowQuitMerge;
    class ScreenClamp;

    Engine& engine_;
    InputSource* previous_ = nullptr;
    std::unique_ptr<ReplayInput> replay_;
    std::unique_ptr<SdlInputSource> window_;
    std::unique_ptr<WindowQuitMerge> merged_;
    std::unique_ptr<ScreenClamp> clamp_;
    std::unique_ptr<RecordingInput> recorder_;
    std::string error_;
};

}  // namespace engine
