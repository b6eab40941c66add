/*
 * Builds the engine's input source by wrapping one source in another, and installs the outermost
 * for as long as the InputChain lives. The constructor picks the innermost source and adds the
 * wrappers, and the destructor puts the earlier source back. FrameSeconds works alongside,
 * choosing each frame's time and passing it to the recorder.
 */
#include "platform/app/InputChain.h"

#include "platform/app/SdlInputSource.h"
#include "platform/core/Engine.h"

namespace engine {

// The game's input with the window's close button merged in: the window's events are still
// drained every frame so the window stays responsive and can be closed.
class InputChain::WindowQuitMerge : public InputSource {
public:
    WindowQuitMerge(InputSource& game, InputSource& window) : game_(game), window_(window) {}
    InputFrame Poll() override {
        InputFrame frame = game_.Poll();
        // The flag is only raised, so a quit that came from the game's own source is kept.
        if (window_.Poll().quitRequested) frame.quitRequested = true;
        return frame;
    }

private:
    InputSource& game_;
    InputSource& window_;
};

InputChain::InputChain(Engine& engine, std::optional<InputRecording> replay, SDL_Window* window,
                       const std::string& recordPath, glm::ivec2 screenSize)
    : engine_(engine), previous_(engine.inputSource()) {
    InputSource* game = previous_;
    if (replay) {
        replay_ = std::make_unique<ReplayInput>(std::move(*replay));
        game = replay_.get();
    }
    InputSource* source = game;
    if (window) {
        window_ = std::make_unique<SdlInputSource>(window);
        if (game) {
            merged_ = std::make_unique<WindowQuitMerge>(*game, *window_);
            source = merged_.get();
        } else {
            source = window_.get();
        }
    }
    if (!recordPath.empty()) {
        recorder_ = std::make_unique<RecordingInput>(recordPath, screenSize, source);
        // The failure is only noted and the chain is installed all the same, so the caller has to
        // look at error().
        if (!recorder_->ok()) error_ = recorder_->error();
        source = recorder_.get();
    }
    engine_.SetInputSource(source);
}

// Runs before the members are destroyed, so the engine is not left pointing at a freed wrapper.
// The engine must still be alive here.
InputChain::~InputChain() { engine_.SetInputSource(previous_); }

const std::string& InputChain::error() const { return error_; }

double InputChain::FrameSeconds(double measured) {
    double seconds = measured;
    // A replay steps the times it recorded, so it ends where the recorded run did.
    if (replay_)
        if (auto recorded = replay_->NextFrameSeconds()) seconds = *recorded;
    // The recorder gets the time finally chosen, not the measured one.
    if (recorder_) recorder_->SetFrameSeconds(seconds);
    return seconds;
}

std::optional<size_t> InputChain::replayFrames() const {
    if (!replay_) return std::nullopt;
    return replay_->frameCount();
}

bool InputChain::FlushRecording() {
    if (!recorder_) return true;
    if (recorder_->Flush()) return true;
    error_ = recorder_->error();
    return false;
}

bool InputChain::TakeWindowExposed() { return window_ && window_->TakeExposed(); }

}  // namespace engine
