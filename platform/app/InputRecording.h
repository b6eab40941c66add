#pragma once
// The --record / --replay text format: one header line, then one line per frame.
//
//   sinkhole-input 1 540x960
//   1 0.016666666666666666 ---- 270 480 - -
//   2 0.016666666666666666 DH-- 270 480 - -
//   3 0.0171 -H-- 281.5 470.25 W W
//   4 0.0162 --U- 281.5 470.25 - W,Space
//
// Header: the magic word, the format version (kInputRecordingVersion) and the screen size in
// pixels the positions refer to (at most kMaxScreenSide a side, as for --size). Each frame line has seven fields:
//   1. the frame number: 1, 2, 3 ... without gaps;
//   2. the frame's real duration in seconds, as Engine::Step got it (a replay steps the same
//      times, so a recording made in a window replays headless to the same state); above 0
//      and below 1;
//   3. the pointer flags, four characters in this order: D went down, H held, U went up, Q the
//      window was closed; '-' for each one that is off; a fifth character F (written only then)
//      when the window lost the focus or went out of sight in that frame;
//   4-5. the pointer x and y in pixels, origin bottom left;
//   6-7. the keys that went down this frame and the keys held: comma-separated key names
//      (KeyName) or '-' for none.
// Numbers are written in the shortest form that reads back to the same value. Fields are
// separated by spaces or tabs; empty lines and lines starting with '#' are skipped. Nothing
// else is accepted: a parse error names the file and the line.
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Input.h"

namespace engine {

inline constexpr int kInputRecordingVersion = 1;
// The largest replay file read: about ten hours of frames at 60 a second.
inline constexpr size_t kMaxRecordingBytes = size_t{128} << 20;

struct RecordedFrame {
    double seconds = 0.0;  // the real frame time Engine::Step got
    InputFrame input;
    bool operator==(const RecordedFrame&) const = default;
};

struct InputRecording {
    glm::ivec2 screenSize{0};
    std::vector<RecordedFrame> frames;  // frames[0] is frame 1
};

struct InputRecordingError {
    int line = 0;             // 1-based line in the file; 0 when the file could not be read
    std::string message;      // one line: "<file>:<line>: <what is wrong>"
};

// Text of the header line and of one frame line (without the newline).
std::string FormatRecordingHeader(glm::ivec2 screenSize);
std::string FormatRecordedFrame(int64_t frameNumber, const RecordedFrame& frame);

// Parses a whole recording. `fileName` only names the source in error messages.
std::variant<InputRecording, InputRecordingError> ParseInputRecording(std::string_view text,
                                                                     std::string_view fileName);
// Reads and parses the file at `path` (a missing or unreadable file, a folder, anything but a
// regular file, and a file larger than kMaxRecordingBytes are errors at line 0).
std::variant<InputRecording, InputRecordingError> LoadInputRecording(const std::string& path);

// Feeds a recording back, one frame per Poll. Once it has run out, the input is idle: the
// pointer stays where it was, nothing is held, and a pointer still held at the end gets one
// release (pointerUp) on the first frame past the recording so the game sees it let go.
class ReplayInput : public InputSource {
public:
    explicit ReplayInput(InputRecording recording);
    InputFrame Poll() override;

    // The recorded time of the frame the next Poll returns; nullopt past the end.
    std::optional<double> NextFrameSeconds() const;
    size_t framesLeft() const { return frames_.size() - next_; }
    size_t frameCount() const { return frames_.size(); }
    glm::ivec2 screenSize() const { return screenSize_; }

private:
    std::vector<RecordedFrame> frames_;
    glm::ivec2 screenSize_{0};
    size_t next_ = 0;
    InputFrame last_;
};

// Writes every frame that passes through it: Poll asks the wrapped source (none: idle input),
// appends the frame's line, with the time set by SetFrameSeconds, to the file and returns the
// frame unchanged.
class RecordingInput : public InputSource {
public:
    // Opens (truncates) `path` and writes the header. ok() is false, with error() set, when the
    // file cannot be created.
    RecordingInput(const std::string& path, glm::ivec2 screenSize, InputSource* inner);
    ~RecordingInput() override;

    InputFrame Poll() override;
    void SetInner(InputSource* inner) { inner_ = inner; }
    // The real time of the frame about to be stepped (the loop sets it before Engine::Step).
    void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Flushes what was written; false (with error() set) when the disk refused it.
    bool Flush();

private:
    std::string path_;
    std::ofstream out_;
    InputSource* inner_ = nullptr;
    InputFrame lastIdle_;
    double frameSeconds_ = 1.0 / 60.0;
    int64_t frameNumber_ = 0;
    std::string error_;
};

}  // namespace engine
